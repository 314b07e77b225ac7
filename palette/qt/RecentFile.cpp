#include "RecentFile.h"

#include "SettingsFiles.h"

namespace palette {
namespace {

// A list of fourteen short lines is far smaller; anything bigger is not
// ours and is not read into memory.
constexpr qint64 kLargestList = 4096;

} // namespace

RecentFile::RecentFile() : RecentFile(SettingsFilePath(QStringLiteral("recent-symbols"))) { }

RecentFile::RecentFile(QString path) : path_(std::move(path)) { }

std::optional<std::string> RecentFile::Read() const
{
    return ReadSettingsFile(path_, kLargestList);
}

bool RecentFile::Write(std::string_view text)
{
    return WriteSettingsFile(path_, text);
}

} // namespace palette
