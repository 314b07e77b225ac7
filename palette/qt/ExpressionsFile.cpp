#include "ExpressionsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace palette {
namespace {

// Far more than a teacher's expressions take (each at most 2,000
// characters); a bigger file is not read into memory, nor replaced.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

} // namespace

ExpressionsFile::ExpressionsFile()
    : ExpressionsFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                      + QStringLiteral("/glyphboard/expressions.tsv"))
{
}

ExpressionsFile::ExpressionsFile(QString path) : path_(std::move(path)) { }

std::optional<std::string> ExpressionsFile::Read() const
{
    if (!QFileInfo::exists(path_))
        return std::string();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile)
        return std::nullopt;
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile)
        return std::nullopt;
    return bytes.toStdString();
}

bool ExpressionsFile::Write(std::string_view text)
{
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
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
