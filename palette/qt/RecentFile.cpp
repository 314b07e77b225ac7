#include "RecentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace palette {
namespace {

// A list of fourteen short lines is far smaller; anything bigger is not
// ours and is not read into memory.
constexpr qint64 kLargestList = 4096;

} // namespace

RecentFile::RecentFile()
    : RecentFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/glyphboard/recent-symbols"))
{
}

RecentFile::RecentFile(QString path) : path_(std::move(path)) { }

std::optional<std::string> RecentFile::Read() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestList)
        return std::nullopt;
    const QByteArray bytes = file.read(kLargestList + 1);
    if (bytes.size() > kLargestList)
        return std::nullopt;
    return bytes.toStdString();
}

bool RecentFile::Write(std::string_view text)
{
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

} // namespace palette
