#include "QuietInstallation.h"

#include "Installation.h"
#include "InstallationControls.h"
#include "InstallationFacts.h"
#include "PlatformSteps.h"
#include "Utf8.h"

#include <exception>

namespace installer {
namespace {

// Logs what the wizard's pages would say.
class QuietControls final : public InstallationControls {
public:
    explicit QuietControls(InstallLog& log) : log_(log) { }

    void Started() override { }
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
            log_.Step(u"folder " + path, u"missing: " + glyphboard::FromUtf8Replacing(error.what()));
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
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts) override
    {
        return files_.PlaceFolder(place, scope, facts);
    }
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name) override
    {
        return files_.PathIn(folder, name);
    }
    bool LockInstallation() override
    {
        const bool held = files_.LockInstallation();
        log_.Step(u"installation lock", held ? u"taken" : u"held by another installation");
        return held;
    }
    void UnlockInstallation() override { files_.UnlockInstallation(); }

    void RegisterFont(const std::u16string& fontFile) override
    {
        Run(u"register font " + fontFile, [&] { Below<FontRegistration>().RegisterFont(fontFile); });
    }
    void UnloadFont(const std::u16string& fontFile) override
    {
        if (auto* held = dynamic_cast<HeldFonts*>(&files_))
            Run(u"unload font " + fontFile, [&] { held->UnloadFont(fontFile); });
    }
    void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination) override
    {
        Run(u"copy at the next start " + source + u" -> " + destination,
            [&] { Below<HeldFonts>().CopyFileAtRestart(source, destination); });
    }
    bool MayWriteInFolder(const std::u16string& folder) override
    {
        auto* user = dynamic_cast<UserFonts*>(&files_);
        return !user || user->MayWriteInFolder(folder);
    }
    std::optional<std::u16string> RoamingAppDataFolder() override
    {
        auto* known = dynamic_cast<KnownFolders*>(&files_);
        return known ? known->RoamingAppDataFolder() : std::nullopt;
    }
    void RestrictFolder(const std::u16string& path) override
    {
        Run(u"access list " + path, [&] { Below<FolderAccess>().RestrictFolder(path); });
    }
    std::u16string AnnounceInstallation(const Announcement& announcement) override
    {
        std::u16string note;
        Run(u"start menu, uninstall entry, word processor settings",
            [&] { note = Below<SystemRegistration>().AnnounceInstallation(announcement); });
        return note;
    }
    void TestTemplateSettings() override
    {
        Run(u"word processor settings", [&] { Below<TemplateSettings>().TestTemplateSettings(); });
    }
    void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate) override
    {
        Run(u"default template " + installedTemplate,
            [&] { Below<TemplateSettings>().MakeTemplateDefault(source, installedTemplate); });
    }
    std::u16string KeptSettingsFolder() override
    {
        auto* settings = dynamic_cast<TemplateSettings*>(&files_);
        return settings ? settings->KeptSettingsFolder() : std::u16string();
    }
    void InstallFontSettings(const std::u16string& mediumFolder) override
    {
        Run(u"font settings", [&] { Below<FontSettings>().InstallFontSettings(mediumFolder); });
    }
    void AddWordProcessorComponent(const std::u16string& mediumFolder) override
    {
        Run(u"word processor component",
            [&] { Below<OfficeComponents>().AddWordProcessorComponent(mediumFolder); });
    }

private:
    // The layer's own step; one it lacks fails as the installation fails it.
    template <typename Step>
    Step& Below()
    {
        if (auto* step = dynamic_cast<Step*>(&files_))
            return *step;
        throw FileError(FailureKind::Other, "this system has no such step");
    }

    template <typename Operation>
    void Run(const std::u16string& step, Operation operation)
    {
        try {
            operation();
        } catch (const FileError& error) {
            log_.Step(step, u"failed: " + glyphboard::FromUtf8Replacing(error.what()));
            throw;
        }
        log_.Step(step, u"ok");
    }

    FileSystem& files_;
    InstallLog& log_;
};

} // namespace

RunResult RunQuietInstallation(SystemProbe& probe, FileSystem& files, InstallLog& log,
                               const CommandRequest& request)
{
    try {
        InstallationFacts facts = ProbeFacts(probe);
        facts.userPartOnly = request.action == CommandAction::CompleteUser;
        facts.currentUserOnly = request.scope == InstallScope::CurrentUser;
        log.Step(u"user", facts.userName);
        log.Step(u"system", facts.versionName);
        log.Step(u"Windows folder", facts.windowsFolder);
        QuietControls controls(log);
        NoDesktop desktop(log);
        LoggedFileSystem logged(files, log);
        const InstallationOutcome outcome = RunInstallation(controls, logged, desktop, facts);
        return ResultOf(outcome, controls.Notes());
    } catch (const std::exception& error) {
        // A failure the procedure does not handle still ends the run with
        // its code and a line that says what it was.
        log.Step(u"failed", glyphboard::FromUtf8Replacing(error.what()));
        return RunResult::Failed;
    }
}

} // namespace installer
