#pragma once

#include "AtomicFile.h"
#include "FileError.h"
#include "PlatformSteps.h"
#include "LinuxPaths.h"
#include "RunningOffice.h"
#include "TextFont.h"
#include "WriterExtension.h"

#include <QStringList>

#include <filesystem>
#include <functional>

namespace installer::xdg {

// The installation's steps on Linux, on the user's XDG folders and
// LibreOffice's profile, which PlaceFolder names; paths are Linux paths as
// UTF-16 texts (PathText). LinuxSteps hands them to the installation.
// Every copy is atomic (a temporary file renamed into place) and gets
// ordinary permissions; a copy does nothing else. The installation's own
// steps do what makes the files work here:
// - TestTemplateSettings: an office running on the user's profile would
//   write its settings back over ours, so it counts as the word processor
//   holding the template (the wizard asks to close it); a settings file that
//   cannot be read or is not whole stops the template part before anything
//   of it is touched;
// - MakeTemplateDefault: the installed template becomes the one new Writer
//   text documents start from, and RestoreTemplateDefault puts the earlier
//   one back;
// - RegisterFont: the font cache is refreshed, so that the palette's fonts
//   can be used without logging in again; RemoveFont refreshes it again;
// - AddWordProcessorComponent and RemoveWordProcessorComponent: the
//   palette's Writer extension is added for the user and taken out again.
// The templates folder is made when LibreOffice's user profile exists but
// has no template folder yet, the user's fonts and fontconfig folders when
// a file is first copied into them.
class LinuxFileSystem {
public:
    using FontCacheRefresh = std::function<void(const std::filesystem::path& fontsFolder)>;

    using OfficeProbe = std::function<bool(const std::filesystem::path& profileFolder)>;
    using Unopkg = std::function<bool(const QStringList& arguments)>;

    explicit LinuxFileSystem(LinuxPaths paths, FontCacheRefresh refresh = RefreshFontCache,
                             BlockWriter write = WriteBlock, OfficeProbe officeRuns = OfficeRunsOnProfile,
                             Unopkg unopkg = RunUnopkg);
    ~LinuxFileSystem();
    LinuxFileSystem(const LinuxFileSystem&) = delete;
    LinuxFileSystem& operator=(const LinuxFileSystem&) = delete;

    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination);
    void CopyFileNew(const std::u16string& source, const std::u16string& destination);
    // Renames the file; the destination's folder is made where missing.
    void MoveFile(const std::u16string& from, const std::u16string& to);
    void CreateFolder(const std::u16string& path);
    void TestFolderExists(const std::u16string& path);
    bool Exists(const std::u16string& path);
    void TestReadable(const std::u16string& path);
    bool SameContents(const std::u16string& first, const std::u16string& second);
    std::vector<std::u16string> FolderEntries(const std::u16string& folder);
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts);
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name);
    void RegisterFont(const std::u16string& fontFile);
    void TestTemplateSettings();
    void MakeTemplateDefault(const std::u16string& installedTemplate);
    // True when the default was one of `ourTemplates` and was put back.
    bool RestoreTemplateDefault(const std::vector<std::u16string>& ourTemplates);
    void AddWordProcessorComponent(const std::u16string& mediumFolder);
    void RemoveWordProcessorComponent();
    // The Writer profile, when an installation kept a setting there.
    std::u16string KeptSettingsFolder();
    void DeleteFile(const std::u16string& path);
    // Deletes the font and refreshes the font cache; never waits for a
    // restart.
    bool RemoveFont(const std::u16string& fontFile);
    // Removes an empty folder; false where it holds something.
    bool RemoveFolder(const std::u16string& path);
    // An advisory lock (flock) on the lock file; the kernel drops it when
    // the installer ends, however it ends.
    bool LockInstallation();
    void UnlockInstallation();

    // Runs fc-cache on the folder and waits for it; failure is ignored.
    static void RefreshFontCache(const std::filesystem::path& fontsFolder);

private:
    std::filesystem::path Resolve(const std::u16string& path) const;
    void Copy(const std::u16string& source, const std::u16string& destination, Placement placement);
    std::filesystem::path ProfileFolder() const { return paths_.templatesFolder.parent_path(); }

    LinuxPaths paths_;
    FontCacheRefresh refresh_;
    BlockWriter write_;
    OfficeProbe officeRuns_;
    Unopkg unopkg_;
    int lock_ = -1;
};

// The installation's set of steps over the Linux layer: what Linux has no
// use for (a registry, a start menu, owners and access lists) it leaves
// out, and a plan that needs it is refused before anything is touched.
PlatformSteps LinuxSteps(LinuxFileSystem& files);

} // namespace installer::xdg
