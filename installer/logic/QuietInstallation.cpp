#include "QuietInstallation.h"

#include "Installation.h"
#include "InstallationControls.h"
#include "SystemFacts.h"
#include "Utf8.h"

#include <exception>

namespace installer {
namespace {

// Answers the installation's questions from the probes, as the wizard's
// welcome view would show them, and logs what its pages would say.
class QuietControls final : public InstallationControls {
public:
    QuietControls(SystemProbe& probe, InstallLog& log)
        : userName_(CurrentUserName(probe)),
          versionName_(OsVersionName(probe)),
          windowsFolder_(WindowsFolder(probe)),
          log_(log)
    {
        log_.Step(u"user", userName_);
        log_.Step(u"system", versionName_);
        log_.Step(u"Windows folder", windowsFolder_);
    }

    std::u16string UserNameCaption() override { return userName_; }
    std::u16string VersionNameCaption() override { return versionName_; }
    std::u16string SelectWindowsFolderEntry() override { return windowsFolder_; }
    void SetConsentCaption(const std::u16string& caption) override { log_.Step(u"message", caption); }
    void SetYesVisible(bool) override { }
    void ShowSuccessPage() override { log_.Line(std::string_view("installed")); }
    void ShowSuccessPageWithNotes(const std::u16string& notes) override
    {
        notes_ = notes;
        log_.Step(u"installed", notes);
    }
    void ShowIncompletePage(const std::u16string& report) override { log_.Step(u"not installed", report); }

    const std::u16string& Notes() const { return notes_; }

private:
    std::u16string userName_;
    std::u16string versionName_;
    std::u16string windowsFolder_;
    InstallLog& log_;
    std::u16string notes_;
};

// Opens nothing: a quiet run leaves the desktop as it was.
class NoDesktop final : public Desktop {
public:
    explicit NoDesktop(InstallLog& log) : log_(log) { }
    void ExploreFolder(const std::u16string& path) override { log_.Step(u"fonts folder (not opened)", path); }
    void ShowShutdownDialog() override { }

private:
    InstallLog& log_;
};

// Passes every operation on and logs each one that does something, with its
// outcome; queries that only look are not logged.
class LoggedFileSystem final : public FileSystem {
public:
    LoggedFileSystem(FileSystem& files, InstallLog& log) : files_(files), log_(log) { }

    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination) override
    {
        Run(u"copy " + source + u" -> " + destination, [&] { files_.CopyFileReplacing(source, destination); });
    }
    void CopyFileNew(const std::u16string& source, const std::u16string& destination) override
    {
        Run(u"keep " + source + u" as " + destination, [&] { files_.CopyFileNew(source, destination); });
    }
    void CreateFolder(const std::u16string& path) override
    {
        Run(u"create folder " + path, [&] { files_.CreateFolder(path); });
    }
    void TestFolderExists(const std::u16string& path) override
    {
        // A question, not a step: a missing folder is made next.
        try {
            files_.TestFolderExists(path);
        } catch (const FileError& error) {
            log_.Step(u"folder " + path, u"missing: " + FromUtf8(error.what()));
            throw;
        }
        log_.Step(u"folder " + path, u"exists");
    }
    bool Exists(const std::u16string& path) override { return files_.Exists(path); }
    void TestReadable(const std::u16string& path) override
    {
        Run(u"readable " + path, [&] { files_.TestReadable(path); });
    }
    bool SameContents(const std::u16string& first, const std::u16string& second) override
    {
        return files_.SameContents(first, second);
    }
    void RegisterFont(const std::u16string& fontFile) override
    {
        Run(u"register font " + fontFile, [&] { files_.RegisterFont(fontFile); });
    }
    std::optional<std::u16string> RoamingAppDataFolder() override { return files_.RoamingAppDataFolder(); }
    bool MayWriteInFolder(const std::u16string& folder) override { return files_.MayWriteInFolder(folder); }
    std::optional<std::u16string> UserFontsFolder() override { return files_.UserFontsFolder(); }
    void UnloadFont(const std::u16string& fontFile) override
    {
        Run(u"unload font " + fontFile, [&] { files_.UnloadFont(fontFile); });
    }
    void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination) override
    {
        Run(u"copy at the next start " + source + u" -> " + destination,
            [&] { files_.CopyFileAtRestart(source, destination); });
    }
    void RestrictFolder(const std::u16string& path) override
    {
        Run(u"access list " + path, [&] { files_.RestrictFolder(path); });
    }
    std::u16string AnnounceInstallation(const std::u16string& installFolder, const std::u16string& templatesFolder,
                                        const std::u16string& fontsFolder) override
    {
        std::u16string note;
        Run(u"start menu, uninstall entry, word processor settings",
            [&] { note = files_.AnnounceInstallation(installFolder, templatesFolder, fontsFolder); });
        return note;
    }
    void TestTemplateSettings() override
    {
        Run(u"word processor settings", [&] { files_.TestTemplateSettings(); });
    }
    void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate) override
    {
        Run(u"default template " + installedTemplate,
            [&] { files_.MakeTemplateDefault(source, installedTemplate); });
    }
    void InstallFontSettings(const std::u16string& sourceFolder, const std::u16string& fontsFolder) override
    {
        Run(u"font settings " + fontsFolder, [&] { files_.InstallFontSettings(sourceFolder, fontsFolder); });
    }
    void AddWordProcessorComponent(const std::u16string& sourceFolder) override
    {
        Run(u"word processor component", [&] { files_.AddWordProcessorComponent(sourceFolder); });
    }
    std::u16string KeptSettingsFolder() override { return files_.KeptSettingsFolder(); }
    bool LockInstallation() override
    {
        const bool held = files_.LockInstallation();
        log_.Step(u"installation lock", held ? u"taken" : u"held by another installation");
        return held;
    }
    void UnlockInstallation() override { files_.UnlockInstallation(); }

private:
    template <typename Operation>
    void Run(const std::u16string& step, Operation operation)
    {
        try {
            operation();
        } catch (const FileError& error) {
            log_.Step(step, u"failed: " + FromUtf8(error.what()));
            throw;
        }
        log_.Step(step, u"ok");
    }

    FileSystem& files_;
    InstallLog& log_;
};

} // namespace

RunResult RunQuietInstallation(SystemProbe& probe, FileSystem& files, InstallLog& log)
{
    try {
        QuietControls controls(probe, log);
        NoDesktop desktop(log);
        LoggedFileSystem logged(files, log);
        const InstallationOutcome outcome = RunInstallation(controls, logged, desktop, probe.InstallerFolder());
        return ResultOf(outcome, controls.Notes());
    } catch (const std::exception& error) {
        // A failure the procedure does not handle still ends the run with
        // its code and a line that says what it was.
        log.Step(u"failed", FromUtf8(error.what()));
        return RunResult::Failed;
    }
}

} // namespace installer
