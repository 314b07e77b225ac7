#include "LoggedSteps.h"

#include "Utf8.h"

namespace installer {

void LogFacts(InstallLog& log, const InstallationFacts& facts)
{
    log.Step(u"user", facts.userName);
    log.Step(u"system", facts.versionName);
    log.Step(u"Windows folder", facts.windowsFolder);
}

void LoggedControls::Started()
{
    if (shown_)
        shown_->Started();
}

void LoggedControls::SetConsentCaption(const std::u16string& caption)
{
    log_.Step(u"message", caption);
    if (shown_)
        shown_->SetConsentCaption(caption);
}

void LoggedControls::SetYesVisible(bool visible)
{
    if (shown_)
        shown_->SetYesVisible(visible);
}

void LoggedControls::ShowSuccessPage()
{
    log_.Line(std::string_view("installed"));
    if (shown_)
        shown_->ShowSuccessPage();
}

void LoggedControls::ShowSuccessPageWithNotes(const std::u16string& notes)
{
    log_.Step(u"installed", notes);
    if (shown_)
        shown_->ShowSuccessPageWithNotes(notes);
}

void LoggedControls::ShowIncompletePage(const std::u16string& report)
{
    log_.Step(u"not installed", report);
    if (shown_)
        shown_->ShowIncompletePage(report);
}

template <typename Step>
Step& LoggedFileSystem::Below()
{
    if (auto* step = dynamic_cast<Step*>(&files_))
        return *step;
    throw FileError(FailureKind::Other, "this system has no such step");
}

template <typename Operation>
void LoggedFileSystem::Run(const std::u16string& step, Operation operation)
{
    try {
        operation();
    } catch (const FileError& error) {
        log_.Step(step, u"failed: " + glyphboard::FromUtf8Replacing(error.what()));
        throw;
    }
    log_.Step(step, u"ok");
}

void LoggedFileSystem::CopyFileReplacing(const std::u16string& source, const std::u16string& destination)
{
    Run(u"copy " + source + u" -> " + destination, [&] { files_.CopyFileReplacing(source, destination); });
}

void LoggedFileSystem::CopyFileNew(const std::u16string& source, const std::u16string& destination)
{
    Run(u"keep " + source + u" as " + destination, [&] { files_.CopyFileNew(source, destination); });
}

void LoggedFileSystem::CreateFolder(const std::u16string& path)
{
    Run(u"create folder " + path, [&] { files_.CreateFolder(path); });
}

void LoggedFileSystem::TestFolderExists(const std::u16string& path)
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

void LoggedFileSystem::TestReadable(const std::u16string& path)
{
    Run(u"readable " + path, [&] { files_.TestReadable(path); });
}

bool LoggedFileSystem::LockInstallation()
{
    const bool held = files_.LockInstallation();
    log_.Step(u"installation lock", held ? u"taken" : u"held by another installation");
    return held;
}

void LoggedFileSystem::RegisterFont(const std::u16string& fontFile)
{
    Run(u"register font " + fontFile, [&] { Below<FontRegistration>().RegisterFont(fontFile); });
}

void LoggedFileSystem::UnloadFont(const std::u16string& fontFile)
{
    if (auto* held = dynamic_cast<HeldFonts*>(&files_))
        Run(u"unload font " + fontFile, [&] { held->UnloadFont(fontFile); });
}

void LoggedFileSystem::CopyFileAtRestart(const std::u16string& source, const std::u16string& destination)
{
    Run(u"copy at the next start " + source + u" -> " + destination,
        [&] { Below<HeldFonts>().CopyFileAtRestart(source, destination); });
}

bool LoggedFileSystem::MayWriteInFolder(const std::u16string& folder)
{
    auto* user = dynamic_cast<UserFonts*>(&files_);
    return !user || user->MayWriteInFolder(folder);
}

std::optional<std::u16string> LoggedFileSystem::RoamingAppDataFolder()
{
    auto* known = dynamic_cast<KnownFolders*>(&files_);
    return known ? known->RoamingAppDataFolder() : std::nullopt;
}

void LoggedFileSystem::TestProgramFolder(const std::u16string& path)
{
    Run(u"program folder " + path, [&] { Below<FolderAccess>().TestProgramFolder(path); });
}

void LoggedFileSystem::RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names)
{
    Run(u"owner and access list of " + path + u", holding only the installation's files",
        [&] { Below<FolderAccess>().RestrictFolder(path, names); });
}

std::u16string LoggedFileSystem::AnnounceInstallation(const Announcement& announcement)
{
    std::u16string note;
    Run(u"start menu, uninstall entry, word processor settings",
        [&] { note = Below<SystemRegistration>().AnnounceInstallation(announcement); });
    return note;
}

void LoggedFileSystem::TestTemplateSettings()
{
    Run(u"word processor settings", [&] { Below<TemplateSettings>().TestTemplateSettings(); });
}

void LoggedFileSystem::MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate)
{
    Run(u"default template " + installedTemplate,
        [&] { Below<TemplateSettings>().MakeTemplateDefault(source, installedTemplate); });
}

std::u16string LoggedFileSystem::KeptSettingsFolder()
{
    auto* settings = dynamic_cast<TemplateSettings*>(&files_);
    return settings ? settings->KeptSettingsFolder() : std::u16string();
}

void LoggedFileSystem::InstallFontSettings(const std::u16string& mediumFolder)
{
    Run(u"font settings", [&] { Below<FontSettings>().InstallFontSettings(mediumFolder); });
}

void LoggedFileSystem::AddWordProcessorComponent(const std::u16string& mediumFolder)
{
    Run(u"word processor component", [&] { Below<OfficeComponents>().AddWordProcessorComponent(mediumFolder); });
}

} // namespace installer
