#include "RecentFile.h"

#include "SettingsFiles.h"

namespace palette {
namespace {

// A list of fourteen short lines is far smaller; anything bigger is not
// ours and is not read into memory.
constexpr std::uint64_t kLargestList = 4096;

} // namespace

RecentFile::RecentFile() : RecentFile(SettingsFilePath(QStringLiteral("recent-symbols"))) { }

RecentFile::RecentFile(QString path) : path_(std::move(path)) { }

std::optional<std::string> RecentFile::Read() const
{
    FileRead read = ReadSettingsFile(path_, kLargestList);
    // None stored, or none that can be read.
    if (!read.Read() || read.text.empty())
        return std::nullopt;
    return std::move(read.text);
}

bool RecentFile::Write(std::string_view text)
{
    return WriteSettingsFile(path_, text);
}

} // namespace palette
