#include "Installation.h"

#include "InstallationPlan.h"
#include "InstallationTexts.h"
#include "Feedback.h"
#include "PlatformSteps.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace installer {
namespace {

// A file operation that failed: what was being done to which file, and how
// it failed.
struct StepFailure {
    FileAction action;
    std::u16string name;
    FailureKind kind;

    std::u16string Text() const { return FailureText(action, name, kind); }
};

// Thrown out of a part when one of its steps fails.
struct PartFailed {
    StepFailure failure;
};

// Names for backups of the user's Normal.dot: the first is OldNormal.dot,
// later ones are numbered from 2.
std::u16string BackupName(int number)
{
    if (number == 1)
        return u"OldNormal.dot";
    std::u16string name = u"OldNormal";
    for (char c : std::to_string(number))
        name += char16_t(c);
    return name + u".dot";
}

constexpr int kMaxBackups = 999;

// Releases the installation lock when the procedure ends, however it ends.
class LockHolder {
public:
    explicit LockHolder(FileSystem& files) : files_(files), held_(files.LockInstallation()) { }
    ~LockHolder()
    {
        if (held_)
            files_.UnlockInstallation();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Held() const { return held_; }

private:
    FileSystem& files_;
    bool held_;
};

// A platform step the plan holds but the platform layer does not implement
// fails its part rather than being passed over.
template <typename Step>
Step& Implemented(Step* step, const char* what)
{
    if (!step)
        throw FileError(FailureKind::Other, std::string("this system has no step to ") + what);
    return *step;
}

class Procedure {
public:
    Procedure(InstallationControls& controls, FileSystem& files, Desktop& desktop, const InstallationFacts& facts)
        : controls_(controls),
          files_(files),
          desktop_(desktop),
          facts_(facts),
          source_(facts.mediumFolder),
          fontRegistration_(dynamic_cast<FontRegistration*>(&files)),
          heldFonts_(dynamic_cast<HeldFonts*>(&files)),
          userFonts_(dynamic_cast<UserFonts*>(&files)),
          knownFolders_(dynamic_cast<KnownFolders*>(&files)),
          templateSettings_(dynamic_cast<TemplateSettings*>(&files)),
          fontSettings_(dynamic_cast<FontSettings*>(&files)),
          officeComponents_(dynamic_cast<OfficeComponents*>(&files)),
          folderAccess_(dynamic_cast<FolderAccess*>(&files)),
          registration_(dynamic_cast<SystemRegistration*>(&files))
    {
    }

    InstallationResult Run()
    {
        controls_.SetYesVisible(false);
        controls_.SetConsentCaption(std::u16string(kCopyingFontsCaption));
        const LockHolder lock(files_);
        if (!lock.Held()) {
            controls_.SetConsentCaption(std::u16string(kBusyCaption));
            controls_.SetYesVisible(true);
            return {InstallationOutcome::Busy};
        }
        controls_.Started();
        PlanAndPlace();
        if (const std::optional<InstallationOutcome> refused = TestProgramFolder())
            return {*refused};
        if (const std::optional<InstallationOutcome> stopped = RunParts())
            return {*stopped};
        if (const std::optional<InstallationOutcome> stopped = PlaceProgramFiles()) {
            SealProgramFolder();
            return {*stopped};
        }
        // The program is in place; the word processor's part of it may
        // still fail on its own.
        if (Holds(ItemKind::OfficeComponent))
            AddOfficeComponent();
        // Where the settings the template replaced are kept, and how to put
        // them back, on both last pages.
        const std::u16string kept =
            Holds(ItemKind::TemplateSetting) && templateSettings_ ? templateSettings_->KeptSettingsFolder() : u"";
        const std::u16string keptNote = kept.empty() ? std::u16string() : KeptSettingsNote(kept);
        // Only a complete installation is offered for removal; a failure
        // here leaves the files in place and says so. Each user's own part
        // has only the word processor's setting to announce.
        if (report_.empty() && (Holds(ItemKind::UninstallEntry) || Holds(ItemKind::WordSetting)))
            Announce();
        SealProgramFolder();
        return Finish(keptNote);
    }

private:
    // The plan for this machine, and the folders its items go to.
    void PlanAndPlace()
    {
        if (knownFolders_)
            facts_.roamingFolder = knownFolders_->RoamingAppDataFolder();
        plan_ = PlanInstallation(facts_);
        // The user's templates folder only where she gets her part: the
        // system's own account installing for the machine has none to get.
        if (Holds(ItemKind::GlobalTemplate))
            templates_ = files_.PlaceFolder(Place::TemplatesFolder, Scope::User, facts_);
        for (const PlanItem& folder : Items(ItemKind::ProgramFolder))
            program_ = files_.PlaceFolder(folder.place, folder.scope, facts_);
    }

    // What stands where the program folder goes is looked at before
    // anything is touched: a link to another place, or another account's
    // folder this run may not take over, refuses the whole run, with
    // nothing changed and the cause on the consent page.
    std::optional<InstallationOutcome> TestProgramFolder()
    {
        // A layer without the step fails its part when the folder is made.
        if (!Holds(ItemKind::FolderAccess) || !program_ || !folderAccess_)
            return std::nullopt;
        try {
            folderAccess_->TestProgramFolder(*program_);
        } catch (const FileError& error) {
            controls_.SetConsentCaption(FailureText(FileAction::CreateFolder, *program_, error.kind()));
            controls_.SetYesVisible(true);
            return InstallationOutcome::Failed;
        }
        return std::nullopt;
    }

    // The files the program folder holds: the program files and the
    // uninstaller, nothing else.
    std::vector<std::u16string> ProgramFolderNames() const
    {
        std::vector<std::u16string> names;
        for (const PlanItem& item : plan_) {
            if ((item.kind == ItemKind::ProgramFile || item.kind == ItemKind::Uninstaller)
                && item.place == Place::ProgramFolder)
                names.emplace_back(item.name);
        }
        return names;
    }

    // The files copied since the folder was made the program's get its
    // owner too; anything else found there now is reported.
    void SealProgramFolder()
    {
        if (!folderRestricted_)
            return;
        try {
            folderAccess_->RestrictFolder(*program_, ProgramFolderNames());
        } catch (const FileError& error) {
            report_.push_back(PartNotInstalledLine(InstallPart::ProgramFiles,
                                                   FailureText(FileAction::CreateFolder, *program_, error.kind())));
        }
    }

    // A file held open by another program stops the whole guarded part:
    // the user closes the word processor and presses Yes again. Any other
    // failure stops only its own part; it is reported at the end.
    std::optional<InstallationOutcome> RunParts()
    {
        for (const auto& [part, steps] : {std::pair{InstallPart::Template, &Procedure::TemplateSteps},
                                          std::pair{InstallPart::Fonts, &Procedure::FontSteps},
                                          std::pair{InstallPart::ProgramFiles, &Procedure::InstallFolderStep}}) {
            try {
                (this->*steps)();
            } catch (const PartFailed& failed) {
                if (failed.failure.kind == FailureKind::Permission)
                    return WordRunning();
                report_.push_back(PartNotInstalledLine(part, failed.failure.Text()));
            }
        }
        return std::nullopt;
    }

    // The program files. A failure here comes back once for a second pass,
    // and only when the guarded part had no failure.
    std::optional<InstallationOutcome> PlaceProgramFiles()
    {
        bool mayRecover = report_.empty();
        for (;;) {
            const std::optional<StepFailure> copyFailure = CopyProgramFiles();
            if (!copyFailure)
                return std::nullopt;
            if (mayRecover && copyFailure->kind == FailureKind::Permission)
                return WordRunning();
            if (!mayRecover) {
                // Tell the user which file failed and why, and leave the
                // consent page with Yes so the installation can be retried.
                std::u16string caption = copyFailure->Text();
                for (const std::u16string& line : report_)
                    caption += u'\n' + line;
                controls_.SetConsentCaption(caption);
                controls_.SetYesVisible(true);
                return InstallationOutcome::Failed;
            }
            mayRecover = false;
        }
    }

    void AddOfficeComponent()
    {
        try {
            Implemented(officeComponents_, "add the word processor's component").AddWordProcessorComponent(source_);
        } catch (const FileError& error) {
            const std::u16string name = error.fileName().empty() ? u"Glyphboard" : error.fileName();
            report_.push_back(PartNotInstalledLine(InstallPart::OfficeComponent,
                                                   FailureText(FileAction::AddComponent, name, error.kind())));
        }
    }

    void Announce()
    {
        try {
            const std::u16string note =
                Implemented(registration_, "make the program known")
                    .AnnounceInstallation(
                        MakeAnnouncement(plan_, program_.value_or(u""), templates_.value_or(u""), fontsFolder_));
            if (!note.empty())
                notes_.push_back(note);
        } catch (const FileError& error) {
            report_.push_back(PartNotInstalledLine(InstallPart::ProgramFiles,
                                                   FailureText(FileAction::Register, u"Glyphboard", error.kind())));
        }
    }

    // The last page: success, with its notes, or what was not installed.
    InstallationResult Finish(const std::u16string& keptNote)
    {
        if (report_.empty()) {
            if (!keptNote.empty())
                notes_.push_back(keptNote);
            if (notes_.empty()) {
                controls_.ShowSuccessPage();
            } else {
                std::u16string notes;
                for (const std::u16string& note : notes_)
                    notes += (notes.empty() ? u"" : u"\n") + note;
                controls_.ShowSuccessPageWithNotes(notes);
            }
            return {InstallationOutcome::Completed, restartNeeded_};
        }
        std::u16string report(kIncompleteHeading);
        for (const std::u16string& line : report_)
            report += u'\n' + line;
        if (!keptNote.empty())
            report += u'\n' + keptNote;
        controls_.ShowIncompletePage(report);
        return {InstallationOutcome::Incomplete};
    }

    std::vector<PlanItem> Items(ItemKind kind) const
    {
        std::vector<PlanItem> items;
        for (const PlanItem& item : plan_) {
            if (item.kind == kind)
                items.push_back(item);
        }
        return items;
    }
    bool Holds(ItemKind kind) const { return !Items(kind).empty(); }

    std::u16string In(const std::u16string& folder, std::u16string_view name)
    {
        return files_.PathIn(folder, name);
    }
    std::u16string OnMedium(std::u16string_view name) { return In(source_, name); }

    // The folder of a place the layer may lack; its step fails then.
    std::u16string Needed(const std::optional<std::u16string>& folder, FileAction action, std::u16string_view name)
    {
        if (!folder)
            throw PartFailed{{action, std::u16string(name), FailureKind::NotFound}};
        return *folder;
    }

    InstallationOutcome WordRunning()
    {
        controls_.SetYesVisible(true);
        controls_.SetConsentCaption(std::u16string(kWordRunningCaption));
        return InstallationOutcome::WordRunning;
    }

    // Runs one file operation; a failure ends the part with what was being
    // done to which file.
    template <typename Operation>
    void Step(FileAction action, std::u16string_view name, Operation operation)
    {
        try {
            operation();
        } catch (const FileError& error) {
            // A step that touches more than its own file names the one that
            // failed.
            if (!error.fileName().empty())
                throw PartFailed{{error.reading() ? FileAction::Read : action, error.fileName(), error.kind()}};
            throw PartFailed{{action, std::u16string(name), error.kind()}};
        }
    }

    // Keeps whatever the user had as Normal.dot, then puts the product's
    // template in its place.
    void TemplateSteps()
    {
        const std::vector<PlanItem> globals = Items(ItemKind::GlobalTemplate);
        if (globals.empty())
            return;
        const PlanItem& global = globals.front();
        const bool setting = Holds(ItemKind::TemplateSetting);
        const std::u16string templates = Needed(templates_, FileAction::Copy, global.name);
        // The word processor running is found before anything is made,
        // the templates folder included.
        if (setting) {
            Step(FileAction::SetDefault, global.name,
                 [&] { Implemented(templateSettings_, "set the default template").TestTemplateSettings(); });
        }
        // Word makes the templates folder at its first start; a user who
        // never started it gets the folder from the installation.
        Step(FileAction::Copy, global.name, [&] {
            if (!Holds(ItemKind::TemplatesFolder)) {
                files_.TestFolderExists(templates);
                return;
            }
            try {
                files_.TestFolderExists(templates);
            } catch (const FileError&) {
                files_.CreateFolder(templates);
            }
        });
        const std::u16string normal = In(templates, global.name);
        const std::u16string productTemplate = OnMedium(global.source);
        if (files_.Exists(normal)) {
            // A Normal.dot that cannot be read cannot be kept, so it is not
            // replaced either.
            Step(FileAction::Read, global.name, [&] { files_.TestReadable(normal); });
            KeepUsersTemplate(templates, normal, productTemplate);
        }
        Step(FileAction::Copy, global.source, [&] { files_.CopyFileReplacing(productTemplate, normal); });
        if (setting) {
            Step(FileAction::SetDefault, global.name, [&] {
                Implemented(templateSettings_, "set the default template")
                    .MakeTemplateDefault(productTemplate, normal);
            });
        }
        // Word 2007 and later start new documents from Normal.dotm, not from
        // Normal.dot; they offer the template among the personal ones.
        for (const PlanItem& personal : Items(ItemKind::PersonalTemplate)) {
            Step(FileAction::Copy, personal.source,
                 [&] { files_.CopyFileReplacing(OnMedium(personal.source), In(templates, personal.name)); });
        }
    }

    // Nothing to keep when Normal.dot is the product's template already (a
    // later installation, or a retry) or a copy of a backup (a retry after
    // the backup was made). Otherwise the first free backup name takes it;
    // an existing backup is never replaced.
    void KeepUsersTemplate(const std::u16string& templates, const std::u16string& normal,
                           const std::u16string& productTemplate)
    {
        if (files_.SameContents(normal, productTemplate))
            return;
        for (int number = 1; number <= kMaxBackups; ++number) {
            const std::u16string name = BackupName(number);
            const std::u16string backup = In(templates, name);
            if (!files_.Exists(backup)) {
                Step(FileAction::Copy, name, [&] { files_.CopyFileNew(normal, backup); });
                return;
            }
            if (files_.SameContents(normal, backup))
                return;
        }
        throw PartFailed{{FileAction::Copy, BackupName(kMaxBackups + 1), FailureKind::Other}};
    }

    void FontSteps()
    {
        const std::vector<PlanItem> fontItems = Items(ItemKind::Font);
        if (fontItems.empty())
            return;
        std::u16string fonts = Needed(files_.PlaceFolder(Place::FontsFolder, fontItems.front().scope, facts_),
                                      FileAction::Copy, fontItems.front().name);
        // A user who may not write the machine's fonts folder gets the fonts
        // for her own account, where the system has such fonts.
        if (fontItems.front().scope == Scope::Machine && userFonts_ && !userFonts_->MayWriteInFolder(fonts)) {
            if (std::optional<std::u16string> own = files_.PlaceFolder(Place::FontsFolder, Scope::User, facts_)) {
                fonts = *own;
                notes_.push_back(std::u16string(kUserFontsNote));
            }
        }
        bool restartPending = false;
        for (const PlanItem& font : fontItems) {
            // A font the system has loaded cannot be overwritten, not even
            // with the same bytes; a later installation finds it in place and
            // only registers it again.
            const std::u16string source = OnMedium(font.source);
            const std::u16string installed = In(fonts, font.name);
            // A font replaced at the next start stays registered as it was;
            // the system loads the new file under the same entry then.
            if (!files_.SameContents(source, installed) && ReplaceFont(font.name, source, installed)) {
                restartPending = true;
                continue;
            }
            Step(FileAction::Register, font.name,
                 [&] { Implemented(fontRegistration_, "register a font").RegisterFont(installed); });
        }
        if (restartPending) {
            restartNeeded_ = true;
            notes_.push_back(std::u16string(kRestartNote));
        }
        fontsFolder_ = fonts;
        if (Holds(ItemKind::FontSetting)) {
            Step(FileAction::Copy, u"fonts",
                 [&] { Implemented(fontSettings_, "install font settings").InstallFontSettings(source_); });
        }
        desktop_.ExploreFolder(fonts);
    }

    // Copies a font with other bytes over the installed one. A system that
    // holds the fonts it has loaded refuses the copy; the font is unloaded
    // and the copy tried again; if the file is still held, the new one takes
    // its place at the next start of the system (true). Otherwise the
    // refusal stands.
    bool ReplaceFont(std::u16string_view name, const std::u16string& source, const std::u16string& installed)
    {
        try {
            files_.CopyFileReplacing(source, installed);
            return false;
        } catch (const FileError& error) {
            if (error.kind() != FailureKind::Permission || !files_.Exists(installed) || !heldFonts_)
                throw PartFailed{{FileAction::Copy, std::u16string(name), error.kind()}};
        }
        try {
            heldFonts_->UnloadFont(installed);
            files_.CopyFileReplacing(source, installed);
            return false;
        } catch (const FileError& error) {
            if (error.kind() != FailureKind::Permission)
                throw PartFailed{{FileAction::Copy, std::u16string(name), error.kind()}};
        }
        try {
            heldFonts_->CopyFileAtRestart(source, installed);
            return true;
        } catch (const FileError&) {
            throw PartFailed{{FileAction::Copy, std::u16string(name), FailureKind::Permission}};
        }
    }

    // The install folder is made unless an earlier installation made it.
    // Where folders have owners and access lists, it is made the
    // program's own, also over a folder that an earlier installation left
    // with the access inherited from the drive or that another account
    // made: whatever lies there runs with the rights of everyone who starts
    // the palette or removes it.
    void InstallFolderStep()
    {
        if (!Holds(ItemKind::ProgramFolder))
            return;
        const std::u16string folder = Needed(program_, FileAction::CreateFolder, u"Nurvel");
        if (Holds(ItemKind::FolderAccess) && folderAccess_) {
            Step(FileAction::CreateFolder, u"Nurvel",
                 [&] { folderAccess_->RestrictFolder(folder, ProgramFolderNames()); });
            folderRestricted_ = true;
            return;
        }
        try {
            files_.TestFolderExists(folder);
        } catch (const FileError&) {
            Step(FileAction::CreateFolder, u"Nurvel", [&] { files_.CreateFolder(folder); });
        }
        // A layer that lacks the step the plan holds fails the part.
        if (Holds(ItemKind::FolderAccess)) {
            Step(FileAction::CreateFolder, u"Nurvel",
                 [&] { Implemented(folderAccess_, "restrict a folder").RestrictFolder(folder, {}); });
        }
    }

    // The program files; returns the first failure, if any.
    std::optional<StepFailure> CopyProgramFiles()
    {
        for (const PlanItem& file : Items(ItemKind::ProgramFile)) {
            try {
                if (!program_)
                    throw FileError(FailureKind::NotFound, "no program folder");
                files_.CopyFileReplacing(OnMedium(file.source), In(*program_, file.name));
            } catch (const FileError& error) {
                return StepFailure{FileAction::Copy, std::u16string(file.name), error.kind()};
            }
        }
        return std::nullopt;
    }

    InstallationControls& controls_;
    FileSystem& files_;
    Desktop& desktop_;
    InstallationFacts facts_;
    const std::u16string source_;
    FontRegistration* fontRegistration_;
    HeldFonts* heldFonts_;
    UserFonts* userFonts_;
    KnownFolders* knownFolders_;
    TemplateSettings* templateSettings_;
    FontSettings* fontSettings_;
    OfficeComponents* officeComponents_;
    FolderAccess* folderAccess_;
    SystemRegistration* registration_;
    InstallationPlan plan_;
    std::optional<std::u16string> templates_; // the places, as the layer names them
    std::optional<std::u16string> program_;
    std::u16string fontsFolder_;         // where the fonts went
    bool folderRestricted_ = false;      // the program folder was made the program's own
    bool restartNeeded_ = false;         // a font is replaced at the system's next start
    std::vector<std::u16string> report_; // one line per part not installed
    std::vector<std::u16string> notes_;  // lines the success page adds
};

} // namespace

Announcement MakeAnnouncement(const InstallationPlan& plan, std::u16string installFolder,
                              std::u16string templatesFolder, std::u16string fontsFolder)
{
    Announcement announcement;
    announcement.installFolder = std::move(installFolder);
    announcement.templatesFolder = std::move(templatesFolder);
    announcement.fontsFolder = std::move(fontsFolder);
    for (const PlanItem& item : plan) {
        switch (item.kind) {
        case ItemKind::Uninstaller: announcement.uninstaller = item.name; break;
        case ItemKind::Shortcut:
            announcement.shortcuts.push_back({std::u16string(item.name), std::u16string(item.target)});
            break;
        case ItemKind::WordSetting: announcement.wordVersions.emplace_back(item.name); break;
        case ItemKind::UninstallEntry:
            announcement.entryName = item.name;
            announcement.version = glyphboard::kProgramVersion;
            announcement.publisher = glyphboard::kPublisher;
            announcement.forMachine = item.scope == Scope::Machine;
            break;
        case ItemKind::LogonComponent: announcement.logonComponent = item.name; break;
        case ItemKind::GlobalTemplate: announcement.userPartDone = true; break;
        default: break;
        }
    }
    return announcement;
}

InstallationResult RunInstallation(InstallationControls& controls, FileSystem& files, Desktop& desktop,
                                   const InstallationFacts& facts)
{
    return Procedure(controls, files, desktop, facts).Run();
}

} // namespace installer
