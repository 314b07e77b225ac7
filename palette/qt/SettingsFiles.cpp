#include "SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace palette {

QString SettingsFilePath(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/glyphboard/")
           + name;
}

namespace {

// Why open(2), stat(2) or read(2) failed, as the palette tells it.
ReadFailure FailureOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return ReadFailure::NoPermission;
    case EISDIR:
    case ENOTDIR: return ReadFailure::NotAFile;
    case EAGAIN:
    case ETXTBSY: return ReadFailure::InUse; // a mandatory lock
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOTCONN:
    case ENETDOWN:
    case ENETUNREACH: return ReadFailure::Unavailable;
    default: return ReadFailure::Other;
    }
}

} // namespace

FileRead ReadSettingsFile(const QString& path, std::uint64_t largest)
{
    FileRead read;
    const QByteArray name = QFile::encodeName(path);
    // What stands at the path is asked first: a pipe or a device would
    // keep open(2) or read(2) waiting.
    struct stat status { };
    if (::stat(name.constData(), &status) != 0) {
        // No file yet: nothing to read, which is no failure.
        if (errno != ENOENT)
            read.failure = FailureOf(errno);
        return read;
    }
    read.size = static_cast<std::uint64_t>(status.st_size);
    if (!S_ISREG(status.st_mode)) {
        read.failure = ReadFailure::NotAFile;
        return read;
    }
    if (read.size > largest) {
        read.failure = ReadFailure::TooLarge;
        return read;
    }
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        read.failure = FailureOf(errno);
        return read;
    }
    // Until it is larger than allowed, whatever the file grew to since its
    // size was read: at most one chunk more is read.
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= largest) {
        const ssize_t now = ::read(file, chunk, sizeof chunk);
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0) {
            read.failure = FailureOf(errno);
            break;
        }
        if (now == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(now));
    }
    ::close(file);
    if (read.Read() && bytes.size() > largest) {
        read.failure = ReadFailure::TooLarge;
        read.size = bytes.size();
    } else if (read.Read()) {
        read.text = std::move(bytes);
    }
    return read;
}

bool WriteSettingsFile(const QString& path, std::string_view text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

} // namespace palette
