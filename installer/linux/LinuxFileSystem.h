#pragma once

#include "AtomicFile.h"
#include "FileSystem.h"
#include "PlatformSteps.h"
#include "LinuxPaths.h"
#include "RunningOffice.h"
#include "TextFont.h"
#include "WriterExtension.h"

#include <QStringList>

#include <filesystem>
#include <functional>

namespace installer::xdg {

// The installation's file operations on Linux, on the user's XDG folders
// and LibreOffice's profile, which PlaceFolder names; paths are Linux paths
// as UTF-16 texts (PathText).
// Every copy is atomic (a temporary file renamed into place) and gets
// ordinary permissions; a copy does nothing else. The installation's own
// steps do what makes the files work here:
// - TestTemplateSettings: an office running on the user's profile would
//   write its settings back over ours, so it counts as the word processor
//   holding the template (the wizard asks to close it); a settings file that
//   cannot be read or is not whole stops the template part before anything
//   of it is touched;
// - MakeTemplateDefault: the product's template becomes the one new Writer
//   text documents start from, in Writer's own format (.ott) when the
//   installer's folder holds it beside the Word template;
// - RegisterFont: the font cache is refreshed, so that the palette's fonts
//   can be used without logging in again;
// - InstallFontSettings: the "Traditional Arabic" alias that the installer's
//   folder carries goes into the user's fontconfig folder (and the Flatpak
//   office's, when that is the office served);
// - AddWordProcessorComponent: the palette's Writer extension is added for
//   the user.
// The templates folder is made when LibreOffice's user profile exists but
// has no template folder yet, the user's fonts folder when a font is first
// copied into it, and a program named "X.exe" that the installer's folder
// holds as plain "X" is installed as "X".
class LinuxFileSystem : public FileSystem,
                        public FontRegistration,
                        public TemplateSettings,
                        public FontSettings,
                        public OfficeComponents {
public:
    using FontCacheRefresh = std::function<void(const std::filesystem::path& fontsFolder)>;

    using OfficeProbe = std::function<bool(const std::filesystem::path& profileFolder)>;
    using Unopkg = std::function<bool(const QStringList& arguments)>;

    explicit LinuxFileSystem(LinuxPaths paths, FontCacheRefresh refresh = RefreshFontCache,
                             BlockWriter write = WriteBlock, OfficeProbe officeRuns = OfficeRunsOnProfile,
                             Unopkg unopkg = RunUnopkg);
    ~LinuxFileSystem() override;

    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination) override;
    void CopyFileNew(const std::u16string& source, const std::u16string& destination) override;
    void CreateFolder(const std::u16string& path) override;
    void TestFolderExists(const std::u16string& path) override;
    bool Exists(const std::u16string& path) override;
    void TestReadable(const std::u16string& path) override;
    bool SameContents(const std::u16string& first, const std::u16string& second) override;
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts) override;
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name) override;
    void RegisterFont(const std::u16string& fontFile) override;
    void TestTemplateSettings() override;
    void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate) override;
    void InstallFontSettings(const std::u16string& mediumFolder) override;
    void AddWordProcessorComponent(const std::u16string& mediumFolder) override;
    // The Writer profile, when an installation kept a setting there.
    std::u16string KeptSettingsFolder() override;
    // An advisory lock (flock) on the lock file; the kernel drops it when
    // the installer ends, however it ends.
    bool LockInstallation() override;
    void UnlockInstallation() override;

    // Runs fc-cache on the folder and waits for it; failure is ignored.
    static void RefreshFontCache(const std::filesystem::path& fontsFolder);

    // The font alias file the installer's folder carries.
    static constexpr const char* FontAliasFile = glyphboard::kFontAliasFile;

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

} // namespace installer::xdg
