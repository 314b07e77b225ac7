#pragma once

// The installation's platform steps and pages with a log: every step that
// does something is written to the log with its outcome, and so is every
// message the pages show. The quiet run and the wizard log alike.

#include "FileSystem.h"
#include "InstallLog.h"
#include "InstallationControls.h"
#include "InstallationFacts.h"
#include "PlatformSteps.h"

#include <string>
#include <vector>

namespace installer {

// Writes what the probes found, the first lines of an installation's log.
void LogFacts(InstallLog& log, const InstallationFacts& facts);

// Logs what the pages say and passes it on to the pages shown, if any.
class LoggedControls final : public InstallationControls {
public:
    LoggedControls(InstallLog& log, InstallationControls* shown) : log_(log), shown_(shown) { }

    void Started() override;
    void SetConsentCaption(const std::u16string& caption) override;
    void SetYesVisible(bool visible) override;
    void ShowSuccessPage() override;
    void ShowSuccessPageWithNotes(const std::u16string& notes) override;
    void ShowIncompletePage(const std::u16string& report) override;

private:
    InstallLog& log_;
    InstallationControls* shown_;
};

// Passes every operation and platform step on and logs each one that does
// something, with its outcome; queries that only look are not logged. It
// has every step of PlatformSteps.h: a step the layer below lacks fails as
// it fails without the log, and a situation the layer below does not know
// (fonts of a user's own, fonts held open, a roaming folder) does not arise.
class LoggedFileSystem final : public FileSystem,
                               public FontRegistration,
                               public HeldFonts,
                               public UserFonts,
                               public KnownFolders,
                               public FolderAccess,
                               public SystemRegistration,
                               public TemplateSettings,
                               public FontSettings,
                               public OfficeComponents {
public:
    LoggedFileSystem(FileSystem& files, InstallLog& log) : files_(files), log_(log) { }

    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination) override;
    void CopyFileNew(const std::u16string& source, const std::u16string& destination) override;
    void CreateFolder(const std::u16string& path) override;
    void TestFolderExists(const std::u16string& path) override;
    bool Exists(const std::u16string& path) override { return files_.Exists(path); }
    void TestReadable(const std::u16string& path) override;
    bool SameContents(const std::u16string& first, const std::u16string& second) override
    {
        return files_.SameContents(first, second);
    }
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts) override
    {
        return files_.PlaceFolder(place, scope, facts);
    }
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name) override
    {
        return files_.PathIn(folder, name);
    }
    bool LockInstallation() override;
    void UnlockInstallation() override { files_.UnlockInstallation(); }

    void RegisterFont(const std::u16string& fontFile) override;
    void UnloadFont(const std::u16string& fontFile) override;
    void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination) override;
    bool MayWriteInFolder(const std::u16string& folder) override;
    std::optional<std::u16string> RoamingAppDataFolder() override;
    void TestProgramFolder(const std::u16string& path) override;
    void RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names) override;
    std::u16string AnnounceInstallation(const Announcement& announcement) override;
    void TestTemplateSettings() override;
    void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate) override;
    std::u16string KeptSettingsFolder() override;
    void InstallFontSettings(const std::u16string& mediumFolder) override;
    void AddWordProcessorComponent(const std::u16string& mediumFolder) override;

private:
    // The layer's own step; one it lacks fails as the installation fails it.
    template <typename Step>
    Step& Below();

    template <typename Operation>
    void Run(const std::u16string& step, Operation operation);

    FileSystem& files_;
    InstallLog& log_;
};

} // namespace installer
