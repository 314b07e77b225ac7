#include "ExpressionsFile.h"

#include "SettingsFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace palette {
namespace {

// Far more than a teacher's expressions take (each at most 2,000
// characters); a bigger file is not read into memory, nor replaced.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

} // namespace

ExpressionsFile::ExpressionsFile() : ExpressionsFile(SettingsFilePath(QStringLiteral("expressions.tsv"))) { }

ExpressionsFile::ExpressionsFile(QString path) : path_(std::move(path)) { }

std::optional<std::string> ExpressionsFile::Read() const
{
    // No file yet: she has saved no expression.
    if (!QFileInfo::exists(path_))
        return std::string();
    return ReadSettingsFile(path_, kLargestFile);
}

bool ExpressionsFile::Write(std::string_view text)
{
    return WriteSettingsFile(path_, text);
}

std::string ExpressionsFile::KeepCopy()
{
    if (!QFileInfo::exists(path_))
        return "(no file)";
    const QString copy = path_ + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    return QFile::copy(path_, copy) ? copy.toStdString() : std::string();
}

} // namespace palette
