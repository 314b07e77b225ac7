#include "Installation.h"

#include "InstallationTexts.h"
#include "PlanNames.h"
#include "RegistryValues.h"
#include "StepLog.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace installer {
namespace {

using glyphboard::FromUtf8Replacing;

// A file operation that failed: what was being done to which file, and how
// it failed.
struct StepFailure {
    FileAction action;
    std::u16string name;
    FailureKind kind;

    std::u16string Text() const { return FailureText(action, name, kind); }
};

// Thrown out of a line when one of its steps fails.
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

std::u16string Utf16(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// What each way of installing asks of the platform, beyond what every
// installation asks; the names a missing one is logged by.
void NeedsOf(Installing how, const PlatformSteps& s, std::vector<std::u16string>& missing)
{
    const auto need = [&](bool present, std::u16string_view name) { NoteMissingStep(present, name, missing); };
    switch (how) {
    case Installing::TestProgramFolder: need(bool(s.testProgramFolder), u"look at the program folder"); break;
    case Installing::SealFolder: need(bool(s.restrictFolder), u"restrict a folder"); break;
    case Installing::TestSettings: need(bool(s.testTemplateSettings), u"look at the office's settings"); break;
    case Installing::SetDefault:
        need(bool(s.makeTemplateDefault), u"set the default template");
        need(bool(s.keptSettingsFolder), u"find the kept settings");
        break;
    case Installing::InstallFonts: need(bool(s.registerFont), u"register a font"); break;
    case Installing::AddComponent: need(bool(s.addOfficeComponent), u"add the word processor's component"); break;
    case Installing::SetWhereUnset: need(bool(s.wordVersion), u"find Word"); [[fallthrough]];
    case Installing::SetValue:
        need(bool(s.registryKey), u"name a registry key");
        need(bool(s.registryValue), u"read a registry value");
        need(bool(s.setRegistryValue), u"set a registry value");
        need(bool(s.folderKilobytes), u"measure the program folder");
        break;
    case Installing::CopyRunningProgram:
        need(bool(s.runningProgram) && bool(s.isRunningProgram), u"find the running installer");
        break;
    case Installing::MakeShortcut: need(bool(s.makeShortcut), u"make a shortcut"); break;
    case Installing::MakeFolder:
    case Installing::CopyKeepingBackups:
    case Installing::Copy:
    case Installing::ShowFolder:
    case Installing::MakeProgramFolder:
    case Installing::CopyKeepingHers:
    case Installing::CopyProgramFiles: break;
    }
}

// Releases the installation lock when the procedure ends, however it ends.
class LockHolder {
public:
    LockHolder(PlatformSteps& steps, InstallLog& log) : steps_(steps), held_(steps.lock())
    {
        log.Step(u"installation lock", held_ ? u"taken" : u"held by another installation");
    }
    ~LockHolder()
    {
        if (held_)
            steps_.unlock();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Held() const { return held_; }

private:
    PlatformSteps& steps_;
    bool held_;
};

// The pages, with every message they show in the log.
class LoggedPages final {
public:
    LoggedPages(InstallationControls& shown, InstallLog& log) : shown_(shown), log_(log) { }

    void Started() { shown_.Started(); }
    void SetConsentCaption(const std::u16string& caption)
    {
        log_.Step(u"message", caption);
        shown_.SetConsentCaption(caption);
    }
    void SetYesVisible(bool visible) { shown_.SetYesVisible(visible); }
    void ShowSuccessPage()
    {
        log_.Line(std::string_view("installed"));
        shown_.ShowSuccessPage();
    }
    void ShowSuccessPageWithNotes(const std::u16string& notes)
    {
        log_.Step(u"installed", notes);
        shown_.ShowSuccessPageWithNotes(notes);
    }
    void ShowIncompletePage(const std::u16string& report)
    {
        log_.Step(u"not installed", report);
        shown_.ShowIncompletePage(report);
    }

private:
    InstallationControls& shown_;
    InstallLog& log_;
};

class Procedure {
public:
    Procedure(InstallationControls& controls, PlatformSteps& steps, Desktop& desktop,
              const InstallationFacts& facts, InstallLog& log, std::span<const Row> rows)
        : pages_(controls, log),
          steps_(steps),
          desktop_(desktop),
          facts_(facts),
          log_(log),
          rows_(rows),
          source_(facts.mediumFolder)
    {
    }

    InstallationResult Run()
    {
        pages_.SetYesVisible(false);
        pages_.SetConsentCaption(std::u16string(kCopyingFontsCaption));
        Plan();
        if (const std::vector<std::u16string> missing = MissingSteps(steps_, plan_); !missing.empty())
            return RefuseMissing(missing);
        const LockHolder lock(steps_, log_);
        if (!lock.Held()) {
            pages_.SetConsentCaption(std::u16string(kBusyCaption));
            pages_.SetYesVisible(true);
            return {InstallationOutcome::Busy};
        }
        pages_.Started();
        Place();
        std::optional<InstallationOutcome> ended;
        std::optional<InstallPart> failedPart;
        for (const InstallationStep& step : InstallationOrder(plan_)) {
            if (ended && step.line.stage != Stage::Seal)
                continue;
            // A part that failed leaves out the rest of its lines; only a
            // complete installation is made known to the system.
            if ((step.line.stage == Stage::Part && failedPart == step.line.part)
                || (step.line.stage == Stage::Announcement && !report_.empty()))
                continue;
            if (const std::optional<InstallationOutcome> outcome = RunLine(step, failedPart))
                ended = outcome;
        }
        if (ended)
            return {*ended};
        return Finish();
    }

private:
    // The plan for this machine and this medium: a row that applies only
    // when the medium carries its source is left out where it does not.
    void Plan()
    {
        if (steps_.roamingFolder)
            facts_.roamingFolder = steps_.roamingFolder();
        std::u16string companion;
        for (const PlanItem& item : PlanInstallation(facts_, rows_)) {
            const bool optional = Has(item.when, When::OnMedium) || Has(item.when, When::Companion);
            if (!optional || steps_.exists(OnMedium(item.source)))
                continue;
            facts_.missingFromMedium.emplace_back(item.source);
            if (Has(item.when, When::Companion))
                companion += (companion.empty() ? u"" : u", ") + std::u16string(item.source);
            else
                log_.Step(std::u16string(item.source), u"not on the medium; left out");
        }
        if (!companion.empty())
            log_.Step(u"companion program",
                      u"not on the medium (" + companion + u"); everything else is installed without it");
        plan_ = PlanInstallation(facts_, rows_);
    }

    // The folders the plan's items go to.
    void Place()
    {
        // The user's templates folder only where she gets her part: the
        // system's own account installing for the machine has none to get.
        if (Holds(ItemKind::GlobalTemplate))
            templates_ = steps_.placeFolder(Place::TemplatesFolder, Scope::User, facts_);
        for (const PlanItem& folder : Items(ItemKind::ProgramFolder))
            program_ = steps_.placeFolder(folder.place, folder.scope, facts_);
        // Her own files are set aside only from a home no installation of
        // the program has been in; an earlier one's are the program's.
        earlierInstallation_ = program_ && steps_.exists(*program_);
    }

    InstallationResult RefuseMissing(const std::vector<std::u16string>& missing)
    {
        LogMissingSteps(log_, missing);
        pages_.SetConsentCaption(PartNotInstalledLine(
            InstallPart::ProgramFiles, FailureText(FileAction::Copy, u"Glyphboard", FailureKind::Other)));
        pages_.SetYesVisible(true);
        return {InstallationOutcome::Failed};
    }

    // Runs one line of the kinds table; the outcome the run ends with, if
    // this line ends it.
    std::optional<InstallationOutcome> RunLine(const InstallationStep& step, std::optional<InstallPart>& failedPart)
    {
        try {
            switch (step.line.stage) {
            case Stage::Check: return Check(step);
            case Stage::ProgramFiles: return PlaceProgramFiles(step.items);
            case Stage::Part:
            case Stage::Announcement: Install(step); break;
            case Stage::Addition:
            case Stage::Seal: Install(step); break;
            }
        } catch (const PartFailed& failed) {
            // A file held open by another program stops the whole run: the
            // user closes the word processor and presses Yes again.
            if (step.line.stage == Stage::Part && failed.failure.kind == FailureKind::Permission)
                return WordRunning();
            report_.push_back(PartNotInstalledLine(step.line.part, failed.failure.Text()));
            if (step.line.stage == Stage::Part)
                failedPart = step.line.part;
        }
        return std::nullopt;
    }

    void Install(const InstallationStep& step)
    {
        const std::vector<PlanItem>& items = step.items;
        switch (step.line.how) {
        case Installing::TestSettings: TestSettings(items); break;
        case Installing::MakeFolder: MakeTemplatesFolder(); break;
        case Installing::CopyKeepingBackups: CopyKeepingBackups(items.front()); break;
        case Installing::Copy: CopyTemplates(items); break;
        case Installing::SetDefault: SetDefault(items.front()); break;
        case Installing::InstallFonts: InstallFonts(items); break;
        case Installing::CopyKeepingHers: CopyKeepingHers(items); break;
        case Installing::ShowFolder: desktop_.ExploreFolder(fontsFolder_); break;
        case Installing::MakeProgramFolder: MakeProgramFolder(); break;
        case Installing::AddComponent: AddComponent(items.front()); break;
        case Installing::SetWhereUnset: Announce([&] { SetWordSettings(items); }); break;
        case Installing::CopyRunningProgram: Announce([&] { CopyUninstaller(items.front()); }); break;
        case Installing::MakeShortcut: Announce([&] { MakeShortcuts(items); }); break;
        case Installing::SetValue: Announce([&] { SetValues(items); }); break;
        case Installing::SealFolder: SealProgramFolder(); break;
        case Installing::TestProgramFolder:
        case Installing::CopyProgramFiles: break; // their stages run them
        }
    }

    // What stands where the program folder goes is looked at before
    // anything is touched: a link to another place, or another account's
    // folder this run may not take over, refuses the whole run, with
    // nothing changed and the cause on the consent page.
    std::optional<InstallationOutcome> Check(const InstallationStep& step)
    {
        static_cast<void>(step);
        if (!program_)
            return std::nullopt;
        try {
            LoggedStep(log_, u"program folder " + *program_, [&] { steps_.testProgramFolder(*program_); });
        } catch (const FileError& error) {
            pages_.SetConsentCaption(FailureText(FileAction::CreateFolder, *program_, error.kind()));
            pages_.SetYesVisible(true);
            return InstallationOutcome::Failed;
        }
        return std::nullopt;
    }

    // --- The template part ---

    void TestSettings(const std::vector<PlanItem>& items)
    {
        Step(FileAction::SetDefault, items.front().name,
             [&] { LoggedStep(log_, u"word processor settings", [&] { steps_.testTemplateSettings(); }); });
    }

    std::u16string_view GlobalName() const
    {
        const std::vector<PlanItem> globals = Items(ItemKind::GlobalTemplate);
        return globals.empty() ? std::u16string_view(u"Normal.dot") : globals.front().name;
    }

    // Word makes the templates folder at its first start; a user who never
    // started it gets the folder from the installation. One that cannot be
    // made fails the global template's copy.
    void MakeTemplatesFolder()
    {
        const std::u16string templates = Needed(templates_, FileAction::Copy, GlobalName());
        Step(FileAction::Copy, GlobalName(), [&] {
            try {
                TestFolder(templates);
            } catch (const FileError&) {
                LoggedStep(log_, u"create folder " + templates, [&] { steps_.createFolder(templates); });
            }
        });
    }

    // Keeps whatever the user had as Normal.dot, then puts the product's
    // template in its place.
    void CopyKeepingBackups(const PlanItem& global)
    {
        const std::u16string templates = Needed(templates_, FileAction::Copy, global.name);
        if (!Holds(ItemKind::TemplatesFolder))
            Step(FileAction::Copy, global.name, [&] { TestFolder(templates); });
        const std::u16string normal = In(templates, global.name);
        const std::u16string productTemplate = OnMedium(global.source);
        if (steps_.exists(normal)) {
            // A Normal.dot that cannot be read cannot be kept, so it is not
            // replaced either.
            Step(FileAction::Read, global.name,
                 [&] { LoggedStep(log_, u"readable " + normal, [&] { steps_.testReadable(normal); }); });
            KeepUsersTemplate(templates, normal, productTemplate);
        }
        Step(FileAction::Copy, global.source, [&] { Copy(productTemplate, normal); });
    }

    // Nothing to keep when Normal.dot is the product's template already (a
    // later installation, or a retry) or a copy of a backup (a retry after
    // the backup was made). Otherwise the first free backup name takes it;
    // an existing backup is never replaced.
    void KeepUsersTemplate(const std::u16string& templates, const std::u16string& normal,
                           const std::u16string& productTemplate)
    {
        if (steps_.sameContents(normal, productTemplate))
            return;
        for (int number = 1; number <= kMaxBackups; ++number) {
            const std::u16string name = BackupName(number);
            const std::u16string backup = In(templates, name);
            if (!steps_.exists(backup)) {
                Step(FileAction::Copy, name, [&] {
                    LoggedStep(log_, u"keep " + normal + u" as " + backup,
                               [&] { steps_.copyFileNew(normal, backup); });
                });
                return;
            }
            if (steps_.sameContents(normal, backup))
                return;
        }
        throw PartFailed{{FileAction::Copy, BackupName(kMaxBackups + 1), FailureKind::Other}};
    }

    // Word 2007 and later start new documents from Normal.dotm, not from
    // Normal.dot; they offer the template among the personal ones. Writer
    // takes a document's settings only from a template in its own format.
    void CopyTemplates(const std::vector<PlanItem>& items)
    {
        const std::u16string templates = Needed(templates_, FileAction::Copy, GlobalName());
        for (const PlanItem& item : items)
            Step(FileAction::Copy, item.source, [&] { Copy(OnMedium(item.source), In(templates, item.name)); });
    }

    // The office starts new documents from the template in its own format
    // where that went into the templates folder, else from the global one.
    void SetDefault(const PlanItem& setting)
    {
        const std::u16string templates = Needed(templates_, FileAction::SetDefault, GlobalName());
        const bool ownFormat = std::any_of(plan_.begin(), plan_.end(), [&](const PlanItem& item) {
            return item.kind == ItemKind::PersonalTemplate && item.name == setting.text;
        });
        const std::u16string installed = In(templates, ownFormat ? setting.text : GlobalName());
        Step(FileAction::SetDefault, GlobalName(), [&] {
            LoggedStep(log_, u"default template " + installed, [&] { steps_.makeTemplateDefault(installed); });
        });
    }

    // --- The fonts part ---

    void InstallFonts(const std::vector<PlanItem>& fontItems)
    {
        std::u16string fonts = Needed(steps_.placeFolder(Place::FontsFolder, fontItems.front().scope, facts_),
                                      FileAction::Copy, fontItems.front().name);
        // A user who may not write the machine's fonts folder gets the fonts
        // for her own account, where the system has such fonts.
        if (fontItems.front().scope == Scope::Machine && steps_.mayWriteInFolder
            && !steps_.mayWriteInFolder(fonts)) {
            if (std::optional<std::u16string> own = steps_.placeFolder(Place::FontsFolder, Scope::User, facts_)) {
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
            if (!steps_.sameContents(source, installed)) {
                SetAsideHers(font, installed);
                // A font replaced at the next start stays registered as it
                // was; the system loads the new file under the same entry then.
                if (ReplaceFont(font.name, source, installed)) {
                    restartPending = true;
                    continue;
                }
            }
            Step(FileAction::Register, font.name,
                 [&] { LoggedStep(log_, u"register font " + installed, [&] { steps_.registerFont(installed); }); });
        }
        if (restartPending) {
            restartNeeded_ = true;
            notes_.push_back(std::u16string(kRestartNote));
        }
        fontsFolder_ = fonts;
    }

    // Copies a font with other bytes over the installed one. A system that
    // holds the fonts it has loaded refuses the copy; the font is unloaded
    // and the copy tried again; if the file is still held, the new one takes
    // its place at the next start of the system (true). Otherwise the
    // refusal stands.
    bool ReplaceFont(std::u16string_view name, const std::u16string& source, const std::u16string& installed)
    {
        const bool holdsFonts = steps_.unloadFont && steps_.copyFileAtRestart;
        try {
            Copy(source, installed);
            return false;
        } catch (const FileError& error) {
            if (error.kind() != FailureKind::Permission || !steps_.exists(installed) || !holdsFonts)
                throw PartFailed{{FileAction::Copy, std::u16string(name), error.kind()}};
        }
        try {
            LoggedStep(log_, u"unload font " + installed, [&] { steps_.unloadFont(installed); });
            Copy(source, installed);
            return false;
        } catch (const FileError& error) {
            if (error.kind() != FailureKind::Permission)
                throw PartFailed{{FileAction::Copy, std::u16string(name), error.kind()}};
        }
        try {
            LoggedStep(log_, u"copy at the next start " + source + u" -> " + installed,
                       [&] { steps_.copyFileAtRestart(source, installed); });
            return true;
        } catch (const FileError&) {
            throw PartFailed{{FileAction::Copy, std::u16string(name), FailureKind::Permission}};
        }
    }

    // Font settings beside the fonts: copied where the user's differ, her
    // own set aside first.
    void CopyKeepingHers(const std::vector<PlanItem>& items)
    {
        for (const PlanItem& item : items) {
            const std::u16string folder =
                Needed(steps_.placeFolder(item.place, item.scope, facts_), FileAction::Copy, item.name);
            const std::u16string source = OnMedium(item.source);
            const std::u16string installed = In(folder, item.name);
            if (steps_.sameContents(source, installed))
                continue;
            SetAsideHers(item, installed);
            Step(FileAction::Copy, item.name, [&] { Copy(source, installed); });
        }
    }

    // Her own file of a name the installation uses is set aside, once,
    // where no installation of the program has been before: the removal
    // puts it back.
    void SetAsideHers(const PlanItem& item, const std::u16string& installed)
    {
        if (item.keeps != Keeps::HerFile || earlierInstallation_ || !steps_.exists(installed))
            return;
        const std::optional<std::u16string> kept = steps_.placeFolder(Place::KeptFiles, item.scope, facts_);
        if (!kept)
            return;
        const std::u16string aside = In(*kept, item.name);
        if (steps_.exists(aside))
            return;
        Step(FileAction::Copy, item.name, [&] {
            LoggedStep(log_, u"set aside " + installed + u" as " + aside,
                       [&] { steps_.moveFile(installed, aside); });
        });
    }

    // --- The program files ---

    // The install folder is made unless an earlier installation made it.
    // Where folders have owners and access lists, it is made the
    // program's own, also over a folder that an earlier installation left
    // with the access inherited from the drive or that another account
    // made: whatever lies there runs with the rights of everyone who starts
    // the palette or removes it.
    void MakeProgramFolder()
    {
        const std::vector<PlanItem> folders = Items(ItemKind::ProgramFolder);
        const std::u16string_view name = folders.front().name;
        const std::u16string folder = Needed(program_, FileAction::CreateFolder, name);
        if (Holds(ItemKind::FolderAccess)) {
            Step(FileAction::CreateFolder, name, [&] { Restrict(folder); });
            folderRestricted_ = true;
            return;
        }
        try {
            TestFolder(folder);
        } catch (const FileError&) {
            Step(FileAction::CreateFolder, name,
                 [&] { LoggedStep(log_, u"create folder " + folder, [&] { steps_.createFolder(folder); }); });
        }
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

    void Restrict(const std::u16string& folder)
    {
        LoggedStep(log_, u"owner and access list of " + folder + u", holding only the installation's files",
                   [&] { steps_.restrictFolder(folder, ProgramFolderNames()); });
    }

    // The files copied since the folder was made the program's get its
    // owner too; anything else found there now is reported.
    void SealProgramFolder()
    {
        if (!folderRestricted_)
            return;
        try {
            Restrict(*program_);
        } catch (const FileError& error) {
            throw PartFailed{{FileAction::CreateFolder, *program_, error.kind()}};
        }
    }

    // The program files. A failure here comes back once for a second pass,
    // and only when no part failed before; a file held open then asks for
    // the word processor to be closed.
    std::optional<InstallationOutcome> PlaceProgramFiles(const std::vector<PlanItem>& files)
    {
        bool mayRecover = report_.empty();
        for (;;) {
            const std::optional<StepFailure> copyFailure = CopyProgramFiles(files);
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
                pages_.SetConsentCaption(caption);
                pages_.SetYesVisible(true);
                return InstallationOutcome::Failed;
            }
            mayRecover = false;
        }
    }

    std::optional<StepFailure> CopyProgramFiles(const std::vector<PlanItem>& files)
    {
        for (const PlanItem& file : files) {
            try {
                if (!program_)
                    throw FileError(FailureKind::NotFound, "no program folder");
                Copy(OnMedium(file.source), In(*program_, file.name));
            } catch (const FileError& error) {
                return StepFailure{FileAction::Copy, std::u16string(file.name), error.kind()};
            }
        }
        return std::nullopt;
    }

    // The program is in place; the word processor's part of it may still
    // fail on its own.
    void AddComponent(const PlanItem& component)
    {
        try {
            LoggedStep(log_, u"word processor component", [&] { steps_.addOfficeComponent(source_); });
        } catch (const FileError& error) {
            const std::u16string name = error.fileName().empty() ? u"Glyphboard" : error.fileName();
            throw PartFailed{{FileAction::AddComponent, name, error.kind()}};
        }
        static_cast<void>(component);
    }

    // --- What makes the program known to the system ---

    // A step of the announcement that fails names the program.
    template <typename Operation>
    void Announce(Operation operation)
    {
        try {
            operation();
        } catch (const FileError& error) {
            throw PartFailed{{FileAction::Register, u"Glyphboard", error.kind()}};
        }
    }

    // Word 2007 and later each read their personal templates folder; the
    // installation sets it where the user has set none, and says on the
    // success page what Word will show.
    void SetWordSettings(const std::vector<PlanItem>& items)
    {
        PrepareSources();
        const int word = steps_.wordVersion();
        if (word >= 12) {
            for (const PlanItem& item : items) {
                const std::u16string key = Key(item);
                if (steps_.registryValue(key, item.value))
                    continue;
                SetValue(key, item);
                sources_.wordVersionsSet +=
                    (sources_.wordVersionsSet.empty() ? u"" : u";") + std::u16string(item.name);
            }
        }
        std::u16string current;
        for (const char c : std::to_string(word) + ".0")
            current += char16_t(c);
        if (word >= 12)
            notes_.emplace_back(sources_.wordVersionsSet.find(current) != std::u16string::npos
                                    ? kPersonalTemplateNote
                                    : kOwnTemplatesKeptNote);
        else if (word > 0)
            notes_.emplace_back(kNormalTemplateNote);
    }

    // The uninstaller is this program, copied beside the palette.
    void CopyUninstaller(const PlanItem& uninstaller)
    {
        const std::u16string installed =
            In(Needed(program_, FileAction::Register, u"Glyphboard"), uninstaller.name);
        sources_.uninstallerName = uninstaller.name;
        if (!steps_.isRunningProgram(installed))
            Copy(steps_.runningProgram(), installed);
    }

    // The start-menu entries, each to a program file that is there.
    void MakeShortcuts(const std::vector<PlanItem>& items)
    {
        for (const PlanItem& shortcut : items) {
            const std::optional<std::u16string> menu = steps_.placeFolder(shortcut.place, shortcut.scope, facts_);
            if (!menu)
                throw FileError(FailureKind::NotFound, "no start-menu folder");
            const std::u16string folder = Needed(program_, FileAction::Register, u"Glyphboard");
            const std::u16string target = In(folder, shortcut.text);
            if (!steps_.exists(target))
                continue;
            const std::u16string file = In(*menu, shortcut.name);
            LoggedStep(log_, u"shortcut " + file + u" -> " + target,
                       [&] { steps_.makeShortcut(file, target, folder); });
        }
    }

    // What the values are made of: the folders used; the size of the
    // program folder once the uninstaller is in it.
    void PrepareSources()
    {
        if (program_ && !sources_.inProgramFolder) {
            sources_.programFolder = *program_;
            sources_.inProgramFolder = [this](std::u16string_view name) { return In(*program_, name); };
        }
        sources_.templatesFolder = templates_.value_or(u"");
        sources_.fontsFolder = fontsFolder_;
    }

    void SetValues(const std::vector<PlanItem>& items)
    {
        PrepareSources();
        if (program_ && !measured_) {
            sources_.kilobytes = steps_.folderKilobytes(*program_);
            measured_ = true;
        }
        for (const PlanItem& item : items)
            SetValue(Key(item), item);
    }

    std::u16string Key(const PlanItem& item)
    {
        const std::optional<std::u16string> key = steps_.registryKey(item.place, item.scope, item.name);
        if (!key)
            throw FileError(FailureKind::NotFound, "no registry key for " + glyphboard::ToUtf8(item.name));
        return *key;
    }

    void SetValue(const std::u16string& key, const PlanItem& item)
    {
        const RegistryData data = ValueOf(item, sources_);
        const std::u16string name = item.value.empty() ? u"(default)" : std::u16string(item.value);
        LoggedStep(log_, u"set " + key + u"\\" + name + u" = " + ShownData(data),
                   [&] { steps_.setRegistryValue(key, item.value, data); });
    }

    // --- The ending ---

    // The last page: success, with its notes, or what was not installed.
    InstallationResult Finish()
    {
        // Where the settings the template replaced are kept, and how to put
        // them back, on both last pages.
        const std::u16string kept = Holds(ItemKind::TemplateSetting) ? steps_.keptSettingsFolder() : u"";
        const std::u16string keptNote = kept.empty() ? std::u16string() : KeptSettingsNote(kept);
        if (report_.empty()) {
            if (!keptNote.empty())
                notes_.push_back(keptNote);
            if (notes_.empty()) {
                pages_.ShowSuccessPage();
            } else {
                std::u16string notes;
                for (const std::u16string& note : notes_)
                    notes += (notes.empty() ? u"" : u"\n") + note;
                pages_.ShowSuccessPageWithNotes(notes);
            }
            return {InstallationOutcome::Completed, restartNeeded_};
        }
        std::u16string report(kIncompleteHeading);
        for (const std::u16string& line : report_)
            report += u'\n' + line;
        if (!keptNote.empty())
            report += u'\n' + keptNote;
        pages_.ShowIncompletePage(report);
        return {InstallationOutcome::Incomplete};
    }

    InstallationOutcome WordRunning()
    {
        pages_.SetYesVisible(true);
        pages_.SetConsentCaption(std::u16string(kWordRunningCaption));
        return InstallationOutcome::WordRunning;
    }

    // --- Helpers ---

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
        return steps_.pathIn(folder, name);
    }
    std::u16string OnMedium(std::u16string_view name) { return In(source_, name); }

    // The folder of a place the layer may lack; its step fails then.
    static std::u16string Needed(const std::optional<std::u16string>& folder, FileAction action,
                                 std::u16string_view name)
    {
        if (!folder)
            throw PartFailed{{action, std::u16string(name), FailureKind::NotFound}};
        return *folder;
    }

    void Copy(const std::u16string& source, const std::u16string& destination)
    {
        LoggedStep(log_, u"copy " + source + u" -> " + destination, [&] { steps_.copyFile(source, destination); });
    }

    // A question, not a step: a missing folder is made next.
    void TestFolder(const std::u16string& path)
    {
        try {
            steps_.testFolderExists(path);
        } catch (const FileError& error) {
            log_.Step(u"folder " + path, u"missing: " + FromUtf8Replacing(error.what()));
            throw;
        }
        log_.Step(u"folder " + path, u"exists");
    }

    // Runs file operations; a failure ends the line with what was being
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

    LoggedPages pages_;
    PlatformSteps& steps_;
    Desktop& desktop_;
    InstallationFacts facts_;
    InstallLog& log_;
    std::span<const Row> rows_;
    const std::u16string source_;
    InstallationPlan plan_;
    std::optional<std::u16string> templates_; // the places, as the layer names them
    std::optional<std::u16string> program_;
    std::u16string fontsFolder_;         // where the fonts went
    bool earlierInstallation_ = false;   // the program folder was there before this run
    bool folderRestricted_ = false;      // the program folder was made the program's own
    bool restartNeeded_ = false;         // a font is replaced at the system's next start
    bool measured_ = false;              // the program folder's size is known
    ValueSources sources_;               // what the registry values are made of
    std::vector<std::u16string> report_; // one line per part not installed
    std::vector<std::u16string> notes_;  // lines the success page adds
};

} // namespace

void LogFacts(InstallLog& log, const InstallationFacts& facts)
{
    log.Step(u"user", facts.userName);
    log.Step(u"system", facts.versionName);
    log.Step(u"Windows folder", facts.windowsFolder);
}

std::vector<InstallationStep> InstallationOrder(const InstallationPlan& plan)
{
    return WalkThrough(kInstalling, plan);
}

std::vector<std::u16string> MissingSteps(const PlatformSteps& steps, const InstallationPlan& plan)
{
    std::vector<std::u16string> missing;
    const auto need = [&](bool present, std::u16string_view name) { NoteMissingStep(present, name, missing); };
    need(steps.placeFolder && steps.pathIn && steps.exists && steps.sameContents, u"find a file");
    need(steps.lock && steps.unlock, u"take the installation lock");
    need(steps.copyFile && steps.copyFileNew && steps.createFolder && steps.testFolderExists && steps.testReadable,
         u"copy a file");
    const bool setsAside =
        std::any_of(plan.begin(), plan.end(), [](const PlanItem& item) { return item.keeps == Keeps::HerFile; });
    need(!setsAside || steps.moveFile, u"set a file aside");
    for (const InstallationStep& step : InstallationOrder(plan))
        NeedsOf(step.line.how, steps, missing);
    return missing;
}

InstallationResult RunInstallation(InstallationControls& controls, PlatformSteps& steps, Desktop& desktop,
                                   const InstallationFacts& facts, InstallLog& log, std::span<const Row> rows)
{
    return Procedure(controls, steps, desktop, facts, log, rows).Run();
}

} // namespace installer
