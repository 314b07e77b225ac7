#include "LinuxFileSystem.h"

#include "WriterProfile.h"

#include <QProcess>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace installer::xdg {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::error_code& error, const fs::path& path)
{
    throw FileError(FailureKindOf(error.value()), path.string() + ": " + error.message());
}

[[noreturn]] void Fail(const fs::filesystem_error& error)
{
    Fail(error.code(), error.path1());
}

std::optional<std::string> Contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Makes the folder and those above it; something else in its place (a
// plain file, a link to nowhere) is no folder.
void MakeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error == std::errc::file_exists)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        Fail(error, folder);
}

} // namespace

LinuxFileSystem::LinuxFileSystem(LinuxPaths paths, FontCacheRefresh refresh, BlockWriter write,
                                 OfficeProbe officeRuns, Unopkg unopkg)
    : paths_(std::move(paths)),
      refresh_(std::move(refresh)),
      write_(std::move(write)),
      officeRuns_(std::move(officeRuns)),
      unopkg_(std::move(unopkg))
{
}

LinuxFileSystem::~LinuxFileSystem()
{
    UnlockInstallation();
}

fs::path LinuxFileSystem::Resolve(const std::u16string& path) const
{
    if (path.empty())
        throw FileError(FailureKind::NotFound, "no path");
    return PathOfText(path);
}

// Every place of a Linux installation is the user's own, whatever the
// item's scope; the system's start menu, Word's options and the list of
// installed programs are not among them.
std::optional<std::u16string> LinuxFileSystem::PlaceFolder(Place place, Scope scope, const InstallationFacts& facts)
{
    static_cast<void>(scope);
    static_cast<void>(facts);
    switch (place) {
    case Place::TemplatesFolder: return PathText(paths_.templatesFolder);
    case Place::FontsFolder: return PathText(paths_.fontsFolder);
    case Place::FontSettingsFolder: return PathText(paths_.fontconfigFolder);
    case Place::ProgramFolder: return PathText(paths_.installFolder);
    case Place::OfficeProfile: return PathText(ProfileFolder());
    case Place::KeptFiles:
        if (paths_.keptFolder.empty())
            break;
        return PathText(paths_.keptFolder);
    case Place::StartMenu:
    case Place::WordOptions:
    case Place::InstalledPrograms:
    case Place::LogonComponents: break;
    }
    return std::nullopt;
}

std::u16string LinuxFileSystem::PathIn(const std::u16string& folder, std::u16string_view name)
{
    return PathText(PathOfText(folder) / NativeName(name));
}

void LinuxFileSystem::Copy(const std::u16string& source, const std::u16string& destination, Placement placement)
{
    const fs::path from = Resolve(source);
    const fs::path to = Resolve(destination);
    // The user's fonts and fontconfig folders are made on first use.
    if (to.parent_path() == paths_.fontsFolder || to.parent_path() == paths_.fontconfigFolder)
        MakeFolder(to.parent_path());
    try {
        CopyAtomically(from, to, placement, write_);
    } catch (const fs::filesystem_error& error) {
        Fail(error);
    }
}

void LinuxFileSystem::RegisterFont(const std::u16string& fontFile)
{
    static_cast<void>(fontFile);
    if (refresh_)
        refresh_(paths_.fontsFolder);
}

void LinuxFileSystem::TestTemplateSettings()
{
    if (officeRuns_ && officeRuns_(ProfileFolder()))
        throw FileError(FailureKind::Permission, "LibreOffice runs on " + ProfileFolder().string());
    TestWriterSettings(ProfileFolder());
}

void LinuxFileSystem::MakeTemplateDefault(const std::u16string& installedTemplate)
{
    // Word starts every new document from Normal.dot in its templates
    // folder; LibreOffice has no such name and must be told.
    SetDefaultWriterTemplate(ProfileFolder(), Resolve(installedTemplate), write_);
}

bool LinuxFileSystem::RestoreTemplateDefault(const std::vector<std::u16string>& ourTemplates)
{
    std::vector<fs::path> ours;
    for (const std::u16string& path : ourTemplates)
        ours.push_back(Resolve(path));
    return RestoreWriterDefaultIfOurs(ProfileFolder(), ours, write_);
}

std::u16string LinuxFileSystem::KeptSettingsFolder()
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(ProfileFolder() / EarlierTemplateSettingName(1), error)))
        return {};
    return QString::fromStdString(ProfileFolder().string()).toStdU16String();
}

void LinuxFileSystem::AddWordProcessorComponent(const std::u16string& mediumFolder)
{
    // unopkg adds the extension through an office running on the profile,
    // which then writes all its settings back over the file; the extension
    // is left for another installation then.
    RegisterWriterExtension(Resolve(mediumFolder), BundledExtensionsFolder(), [&](const QStringList& arguments) {
        if (officeRuns_ && officeRuns_(ProfileFolder()))
            throw FileError(FailureKind::Permission, "LibreOffice runs on " + ProfileFolder().string(),
                            Utf16Name(kWriterExtensionFile));
        return unopkg_ && unopkg_(arguments);
    });
}

void LinuxFileSystem::RemoveWordProcessorComponent()
{
    UnregisterWriterExtension(ProfileFolder(), BundledExtensionsFolder(), [&](const QStringList& arguments) {
        if (officeRuns_ && officeRuns_(ProfileFolder()))
            throw FileError(FailureKind::Permission, "LibreOffice runs on " + ProfileFolder().string(),
                            Utf16Name(kWriterExtensionFile));
        return unopkg_ && unopkg_(arguments);
    });
}

void LinuxFileSystem::CopyFileReplacing(const std::u16string& source, const std::u16string& destination)
{
    Copy(source, destination, Placement::Replace);
}

void LinuxFileSystem::CopyFileNew(const std::u16string& source, const std::u16string& destination)
{
    Copy(source, destination, Placement::New);
}

void LinuxFileSystem::MoveFile(const std::u16string& from, const std::u16string& to)
{
    const fs::path source = Resolve(from);
    const fs::path destination = Resolve(to);
    MakeFolder(destination.parent_path());
    // rename(2) replaces what has the name; a name in use is refused first.
    std::error_code error;
    if (fs::exists(fs::symlink_status(destination, error)))
        Fail(std::make_error_code(std::errc::file_exists), destination);
    fs::rename(source, destination, error);
    if (error)
        Fail(error, source);
}

void LinuxFileSystem::DeleteFile(const std::u16string& path)
{
    const fs::path file = Resolve(path);
    std::error_code error;
    fs::remove(file, error);
    if (error)
        Fail(error, file);
}

bool LinuxFileSystem::RemoveFont(const std::u16string& fontFile)
{
    DeleteFile(fontFile);
    if (refresh_)
        refresh_(paths_.fontsFolder);
    return false;
}

bool LinuxFileSystem::RemoveFolder(const std::u16string& path)
{
    const fs::path folder = Resolve(path);
    if (::rmdir(folder.c_str()) == 0)
        return true;
    if (errno == ENOTEMPTY || errno == EEXIST)
        return false;
    if (errno == ENOENT)
        return true;
    Fail(std::error_code(errno, std::generic_category()), folder);
}

std::vector<std::u16string> LinuxFileSystem::FolderEntries(const std::u16string& folder)
{
    std::vector<std::u16string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Resolve(folder), error))
        names.push_back(Utf16Name(entry.path().filename().native()));
    return names;
}

void LinuxFileSystem::CreateFolder(const std::u16string& path)
{
    const fs::path folder = Resolve(path);
    std::error_code error;
    // The XDG folders above the program folder may not exist yet.
    if (folder == paths_.installFolder)
        MakeFolder(folder.parent_path());
    if (!fs::create_directory(folder, error)) {
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        Fail(error, folder);
    }
}

void LinuxFileSystem::TestFolderExists(const std::u16string& path)
{
    const fs::path folder = Resolve(path);
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    // A LibreOffice profile has no template folder until the user saves a
    // template, and there is no profile at all until LibreOffice first
    // starts: the folders are made. At its first start LibreOffice
    // completes a profile it finds holding only the template and its
    // setting, and keeps them.
    if (folder == paths_.templatesFolder && !fs::exists(fs::symlink_status(folder, error))) {
        fs::create_directories(folder, error);
        if (!error && fs::is_directory(folder))
            return;
    }
    Fail(error ? error : std::make_error_code(std::errc::no_such_file_or_directory), folder);
}

bool LinuxFileSystem::Exists(const std::u16string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(fs::symlink_status(PathOfText(path), error));
}

void LinuxFileSystem::TestReadable(const std::u16string& path)
{
    const fs::path file = Resolve(path);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char byte;
    if (fd < 0 || ::read(fd, &byte, 1) < 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        Fail(std::error_code(error, std::generic_category()), file);
    }
    ::close(fd);
}

bool LinuxFileSystem::SameContents(const std::u16string& first, const std::u16string& second)
{
    if (first.empty() || second.empty())
        return false;
    const std::optional<std::string> contentsA = Contents(PathOfText(first));
    return contentsA && contentsA == Contents(PathOfText(second));
}

bool LinuxFileSystem::LockInstallation()
{
    if (lock_ >= 0)
        return true;
    std::error_code error;
    fs::create_directories(paths_.lockFile.parent_path(), error);
    lock_ = ::open(paths_.lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file (a read-only home) the installation itself will
    // say what it cannot write.
    if (lock_ < 0)
        return true;
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(lock_);
    lock_ = -1;
    return false;
}

void LinuxFileSystem::UnlockInstallation()
{
    if (lock_ >= 0)
        ::close(lock_);
    lock_ = -1;
}

void LinuxFileSystem::RefreshFontCache(const fs::path& fontsFolder)
{
    QProcess::execute(QStringLiteral("fc-cache"), {QString::fromStdString(fontsFolder.string())});
}

} // namespace installer::xdg
