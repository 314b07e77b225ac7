#include "ExpressionsFile.h"

#include "SettingsFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace palette {

ExpressionsFile::ExpressionsFile() : ExpressionsFile(SettingsFilePath(QStringLiteral("expressions.tsv"))) { }

ExpressionsFile::ExpressionsFile(QString path) : path_(std::move(path)) { }

FileRead ExpressionsFile::Read() const
{
    return ReadSettingsFile(path_, kLargestExpressionsFile);
}

bool ExpressionsFile::Write(std::string_view text)
{
    return WriteSettingsFile(path_, text);
}

std::u16string ExpressionsFile::Location() const
{
    return path_.toStdU16String();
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
