#include "Removal.h"

#include "InstallationTexts.h"
#include "QuietInstallation.h"
#include "RegistryValues.h"
#include "StepLog.h"
#include "Utf8.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace installer {
namespace {

using glyphboard::FromUtf8Replacing;

// What each way of taking away asks of the platform.
void NeedsOf(Removing how, const PlatformSteps& s, std::vector<std::u16string>& missing)
{
    const auto need = [&](bool present, std::u16string_view name) { NoteMissingStep(present, name, missing); };
    switch (how) {
    case Removing::TestPlainFolder: need(bool(s.testPlainFolder), u"look at the program folder"); break;
    case Removing::DeleteFile: need(bool(s.deleteFile), u"delete a file"); break;
    case Removing::RemoveFont: need(bool(s.removeFont), u"remove a font"); break;
    case Removing::RestoreSetting: need(bool(s.restoreTemplateDefault), u"put back the default template"); break;
    case Removing::DeleteValue:
        need(s.registryKey && s.registryValue && s.deleteRegistryValue, u"delete a registry value");
        break;
    case Removing::RemoveComponent:
        need(bool(s.removeOfficeComponent), u"remove the word processor's component");
        break;
    case Removing::DeleteKey: need(s.registryKey && s.deleteRegistryKey, u"delete a registry key"); break;
    case Removing::DeleteUninstaller:
        need(s.isRunningProgram && s.deleteFile && s.removeFolderAfterExit, u"delete the running uninstaller");
        break;
    case Removing::RemoveFolder: need(s.removeFolder && s.folderEntries, u"remove a folder"); break;
    }
}

// The places an installation recorded in its entry, by what the entry's
// value holds.
std::optional<Place> RecordedPlace(Datum datum)
{
    switch (datum) {
    case Datum::ProgramFolder: return Place::ProgramFolder;
    case Datum::TemplatesFolder: return Place::TemplatesFolder;
    case Datum::FontsFolder: return Place::FontsFolder;
    default: return std::nullopt;
    }
}

std::vector<std::u16string> Split(const std::u16string& list)
{
    std::vector<std::u16string> items;
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t end = list.find(u';', from);
        if (end == std::u16string::npos)
            end = list.size();
        items.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return items;
}

class Removal {
public:
    Removal(PlatformSteps& steps, const InstallationFacts& facts, InstallLog& log, std::span<const Row> rows)
        : steps_(steps), facts_(facts), log_(log), rows_(rows)
    {
    }

    RemovalReport Run(InstallScope asked)
    {
        for (const Scope scope : {Scope::Machine, Scope::User}) {
            if (const std::vector<std::u16string> missing = MissingSteps(PlanRemoval(facts_.system, scope, rows_));
                !missing.empty()) {
                return {
                    RunResult::Failed, std::u16string(kNotRemoved) + u"\n" + LogMissingSteps(log_, missing), {}};
            }
        }
        if (!AwaitInstallationLock(steps_, log_, kLockWait) || !steps_.lock())
            return {RunResult::AnotherInstallationRunning, std::u16string(kUninstallBusy), {}};
        struct Unlock {
            PlatformSteps& steps;
            ~Unlock() { steps.unlock(); }
        } unlock{steps_};

        std::optional<Scope> found;
        for (const Scope scope : Candidates(asked)) {
            plan_ = PlanRemoval(facts_.system, scope, rows_);
            if (FindInstallation(scope)) {
                found = scope;
                break;
            }
        }
        if (!found)
            return {RunResult::NothingInstalled, std::u16string(kNothingInstalled), {}};
        if (*found == Scope::Machine && !facts_.elevated)
            return {RunResult::NotAdministrator, std::u16string(kNeedsAdministrator), {}};
        for (const RemovalStep& step : RemovalOrder(plan_)) {
            if (step.line.onlyWhenNothingLeft && !failed_.empty())
                continue;
            for (const PlanItem& item : Distinct(step))
                Take(step.line.how, item);
        }
        return Report();
    }

private:
    // The scopes to look in, in order: the one asked for only, or without
    // one the run's own first (the machine's for an administrator).
    std::vector<Scope> Candidates(InstallScope asked) const
    {
        if (facts_.system != SystemKind::Windows)
            return {Scope::User};
        switch (asked) {
        case InstallScope::AllUsers: return {Scope::Machine};
        case InstallScope::CurrentUser: return {Scope::User};
        case InstallScope::Automatic: break;
        }
        if (facts_.elevated)
            return {Scope::Machine, Scope::User};
        return {Scope::User, Scope::Machine};
    }

    // An installation of the scope is there when its entry records its
    // program folder, or, where it keeps no entry, when its program folder
    // is there. The entry's record gives the folders the installation used.
    bool FindInstallation(Scope scope)
    {
        recorded_.clear();
        bool hasEntry = false;
        for (const PlanItem& item : plan_) {
            const std::optional<Place> place = RecordedPlace(item.datum);
            if (item.kind != ItemKind::EntryValue || (!place && item.datum != Datum::WordVersionsSet))
                continue;
            hasEntry = true;
            const std::optional<std::u16string> key = steps_.registryKey(item.place, item.scope, item.name);
            const std::optional<RegistryData> value = key ? steps_.registryValue(*key, item.value) : std::nullopt;
            if (place == Place::ProgramFolder) {
                if (!value)
                    return false;
                log_.Step(u"installation", *key);
            }
            if (place)
                recorded_[*place] = value ? value->text : u"";
            else
                wordVersions_ = value ? Split(value->text) : std::vector<std::u16string>{};
        }
        if (hasEntry)
            return true;
        const std::optional<std::u16string> program = steps_.placeFolder(Place::ProgramFolder, scope, facts_);
        if (!program || !steps_.exists(*program))
            return false;
        log_.Step(u"installation", *program);
        return true;
    }

    // The folder of a place: the one the entry recorded, else the
    // platform's; empty where that part was not installed.
    std::u16string FolderOf(const PlanItem& item)
    {
        if (const auto found = recorded_.find(item.place); found != recorded_.end())
            return found->second;
        return steps_.placeFolder(item.place, item.scope, facts_).value_or(u"");
    }

    // A registry key's rows are taken away once, with the key.
    std::vector<PlanItem> Distinct(const RemovalStep& step) const
    {
        if (step.line.how != Removing::DeleteKey)
            return step.items;
        std::vector<PlanItem> keys;
        for (const PlanItem& item : step.items) {
            if (std::none_of(keys.begin(), keys.end(), [&](const PlanItem& kept) {
                    return kept.place == item.place && kept.scope == item.scope && kept.name == item.name;
                }))
                keys.push_back(item);
        }
        return keys;
    }

    void Take(Removing how, const PlanItem& item)
    {
        if (item.undo == Undo::Keep && how != Removing::TestPlainFolder)
            return;
        try {
            switch (how) {
            case Removing::TestPlainFolder: TestPlainFolder(item); break;
            case Removing::DeleteFile: DeleteFile(item); break;
            case Removing::RemoveFont: RemoveFont(item); break;
            case Removing::RestoreSetting: RestoreSetting(item); break;
            case Removing::DeleteValue: DeleteValue(item); break;
            case Removing::RemoveComponent:
                LoggedStep(log_, u"remove the word processor component", [&] { steps_.removeOfficeComponent(); });
                break;
            case Removing::DeleteKey: DeleteKey(item); break;
            case Removing::DeleteUninstaller: DeleteUninstaller(item); break;
            case Removing::RemoveFolder: RemoveFolder(item); break;
            }
        } catch (const FileError& error) {
            failed_ += u"\n" + FromUtf8Replacing(error.what());
        }
    }

    // A program folder that is a link, or a file, is not followed: nothing
    // in it is removed, and the removal can run again.
    void TestPlainFolder(const PlanItem& item)
    {
        const std::u16string folder = FolderOf(item);
        if (folder.empty())
            return;
        try {
            LoggedStep(log_, u"program folder " + folder, [&] { steps_.testPlainFolder(folder); });
        } catch (const FileError&) {
            folderRefused_ = true;
            throw;
        }
    }

    // The path of an item that is there, or nothing: what is not there is
    // gone already, and nothing in a program folder that is a link goes.
    std::optional<std::u16string> Present(const PlanItem& item)
    {
        const std::u16string folder = FolderOf(item);
        if (folder.empty() || (item.place == Place::ProgramFolder && folderRefused_))
            return std::nullopt;
        const std::u16string path = steps_.pathIn(folder, item.name);
        if (!steps_.exists(path))
            return std::nullopt;
        return path;
    }

    // A file that goes only while it holds the product's bytes is compared
    // with the installed file the row names in the same place, else with
    // the medium's; one it cannot be compared with stays.
    bool HoldsTheProducts(const PlanItem& item, const std::u16string& path)
    {
        std::u16string product;
        if (!item.text.empty())
            product = steps_.pathIn(FolderOf(item), item.text);
        if (product.empty() || !steps_.exists(product))
            product = steps_.pathIn(facts_.mediumFolder, item.source);
        return steps_.sameContents(path, product);
    }

    void DeleteFile(const PlanItem& item)
    {
        const std::optional<std::u16string> path = Present(item);
        if (path && (item.undo != Undo::RemoveIfProducts || HoldsTheProducts(item, *path)))
            LoggedStep(log_, u"delete " + *path, [&] { steps_.deleteFile(*path); });
        GiveBack(item);
    }

    void RemoveFont(const PlanItem& item)
    {
        if (const std::optional<std::u16string> path = Present(item)) {
            LoggedStep(log_, u"remove font " + *path,
                       [&] { atRestart_ = steps_.removeFont(*path, item.scope) || atRestart_; });
        }
        GiveBack(item);
    }

    // Her own file that the installation set aside comes back to its place.
    void GiveBack(const PlanItem& item)
    {
        if (item.keeps != Keeps::HerFile)
            return;
        const std::optional<std::u16string> kept = steps_.placeFolder(Place::KeptFiles, item.scope, facts_);
        const std::u16string folder = FolderOf(item);
        if (!kept || folder.empty())
            return;
        const std::u16string aside = steps_.pathIn(*kept, item.name);
        if (!steps_.exists(aside))
            return;
        const std::u16string path = steps_.pathIn(folder, item.name);
        LoggedStep(log_, u"put back " + aside + u" as " + path, [&] { steps_.moveFile(aside, path); });
        if (steps_.folderEntries(*kept).empty())
            LoggedStep(log_, u"remove folder " + *kept, [&] { steps_.removeFolder(*kept); });
    }

    // The office's default template goes back to what it was before, while
    // it is still one of the product's templates.
    void RestoreSetting(const PlanItem& item)
    {
        const std::u16string templates = FolderOfPlace(Place::TemplatesFolder, item.scope);
        if (templates.empty())
            return;
        std::vector<std::u16string> ours{steps_.pathIn(templates, item.text)};
        for (const PlanItem& global : plan_) {
            if (global.kind == ItemKind::GlobalTemplate)
                ours.push_back(steps_.pathIn(templates, global.name));
        }
        LoggedStep(log_, u"earlier default template", [&] { steps_.restoreTemplateDefault(ours); });
    }

    std::u16string FolderOfPlace(Place place, Scope scope)
    {
        PlanItem probe{};
        probe.place = place;
        probe.scope = scope;
        return FolderOf(probe);
    }

    // A setting the user may have changed since goes only while it holds
    // what the installation set, and only where this installation set it.
    void DeleteValue(const PlanItem& item)
    {
        if (std::find(wordVersions_.begin(), wordVersions_.end(), item.name) == wordVersions_.end())
            return;
        const std::optional<std::u16string> key = steps_.registryKey(item.place, item.scope, item.name);
        if (!key)
            return;
        ValueSources sources;
        sources.templatesFolder = FolderOfPlace(Place::TemplatesFolder, Scope::User);
        const std::optional<RegistryData> found = steps_.registryValue(*key, item.value);
        if (item.undo == Undo::ResetIfOurs && (!found || found->text != ValueOf(item, sources).text))
            return;
        const std::u16string name = item.value.empty() ? u"(default)" : std::u16string(item.value);
        LoggedStep(log_, u"delete " + *key + u"\\" + name, [&] { steps_.deleteRegistryValue(*key, item.value); });
    }

    void DeleteKey(const PlanItem& item)
    {
        const std::optional<std::u16string> key = steps_.registryKey(item.place, item.scope, item.name);
        if (key)
            LoggedStep(log_, u"delete " + *key, [&] { steps_.deleteRegistryKey(*key); });
    }

    // The running uninstaller cannot delete its own file: it goes with the
    // folder once the uninstaller has ended.
    void DeleteUninstaller(const PlanItem& item)
    {
        const std::optional<std::u16string> path = Present(item);
        if (!path)
            return;
        if (steps_.isRunningProgram(*path)) {
            selfInFolder_ = *path;
            return;
        }
        LoggedStep(log_, u"delete " + *path, [&] { steps_.deleteFile(*path); });
    }

    // Only what the installation put there goes: a folder that still holds
    // anything else (a log IT wrote there) stays with it, and the removal
    // says so.
    void RemoveFolder(const PlanItem& item)
    {
        const std::u16string folder = FolderOf(item);
        if (folder.empty() || !steps_.exists(folder))
            return;
        if (!selfInFolder_.empty()) {
            folderAfterExit_ = folder;
            for (const std::u16string& name : steps_.folderEntries(folder)) {
                if (!steps_.isRunningProgram(steps_.pathIn(folder, name)))
                    kept_ = folder;
            }
            return;
        }
        bool removed = false;
        LoggedStep(log_, u"remove folder " + folder, [&] { removed = steps_.removeFolder(folder); });
        if (!removed)
            kept_ = folder;
    }

    RemovalReport Report() const
    {
        if (!failed_.empty())
            return {RunResult::Failed, std::u16string(kNotRemoved) + failed_, {}};
        std::u16string text = std::u16string(kRemoved) + u"\n" + std::u16string(kBackupsKept);
        if (!kept_.empty())
            text += u"\n" + FolderKeptNote(kept_);
        if (atRestart_)
            return {RunResult::DoneRestartPending, text + u"\n" + std::u16string(kRemovedAtRestart),
                    folderAfterExit_};
        return {RunResult::Done, text, folderAfterExit_};
    }

    std::vector<std::u16string> MissingSteps(const InstallationPlan& plan) const
    {
        std::vector<std::u16string> missing;
        const auto need = [&](bool present, std::u16string_view name) {
            if (!present)
                missing.emplace_back(name);
        };
        need(steps_.placeFolder && steps_.pathIn && steps_.exists && steps_.sameContents, u"find a file");
        const bool givesBack = std::any_of(plan.begin(), plan.end(),
                                           [](const PlanItem& item) { return item.keeps == Keeps::HerFile; });
        need(!givesBack || steps_.moveFile, u"put back a file set aside");
        need(steps_.lock && steps_.unlock, u"take the installation lock");
        for (const RemovalStep& step : RemovalOrder(plan))
            NeedsOf(step.line.how, steps_, missing);
        return missing;
    }

    PlatformSteps& steps_;
    InstallationFacts facts_;
    InstallLog& log_;
    std::span<const Row> rows_;
    InstallationPlan plan_;
    std::map<Place, std::u16string> recorded_; // the folders the entry recorded
    std::vector<std::u16string> wordVersions_; // the Word versions whose setting the installation made
    std::u16string failed_;                    // one line per thing left behind
    bool atRestart_ = false;                   // a font goes at the system's next start
    bool folderRefused_ = false;               // the program folder is a link: nothing in it is touched
    std::u16string selfInFolder_;              // the running uninstaller, which goes after it has ended
    std::u16string kept_;                      // the program folder, kept for what else it holds
    std::u16string folderAfterExit_;           // goes once the uninstaller has ended
};

} // namespace

std::vector<RemovalStep> RemovalOrder(const InstallationPlan& plan)
{
    return WalkThrough(kRemoving, plan);
}

RemovalReport RunRemoval(PlatformSteps& steps, const InstallationFacts& facts, InstallScope scope, InstallLog& log,
                         std::span<const Row> rows)
{
    return Removal(steps, facts, log, rows).Run(scope);
}

} // namespace installer
