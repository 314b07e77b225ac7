#pragma once

// Fakes of the installer's platform interfaces for tests: an in-memory file
// system that reads paths the way Windows does and fails where told to, and
// desktop and probe stand-ins that record what they were asked.

#include "FileError.h"
#include "Installation.h"
#include "InstallationControls.h"
#include "PlanNames.h"
#include "PlatformSteps.h"
#include "Removal.h"
#include "SystemFacts.h"
#include "SystemProbe.h"

#include <algorithm>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace installer::testing {

// A machine with every platform step a plan can hold, Windows's and
// Linux's: which of them run is the plan's choice. Steps() fills the
// installation's set of steps from it.
class FakeFileSystem {
public:
    // Contents by path, the path in the form Key() gives.
    using Files = std::map<std::u16string, std::string>;

    // Drive letters and names compare without regard to case, doubled
    // backslashes read as one and a trailing backslash means nothing.
    static std::u16string Key(std::u16string_view path)
    {
        std::u16string key;
        for (char16_t c : path) {
            if (c == u'\\' && !key.empty() && key.back() == u'\\')
                continue;
            key += (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
        }
        if (!key.empty() && key.back() == u'\\')
            key.pop_back();
        return key;
    }

    void AddFolder(std::u16string_view path) { folders.insert(Key(path)); }
    void AddFile(std::u16string_view path, std::string contents) { files[Key(path)] = std::move(contents); }

    // Makes operations touching the path fail with the kind, the next
    // `times` times (-1: always); onlyAsDestination limits it to copies onto it
    // and folder operations.
    void FailOn(std::u16string_view path, FailureKind kind, int times = -1, bool onlyAsDestination = false)
    {
        faults.push_back({Key(path), kind, times, onlyAsDestination});
    }

    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination)
    {
        Touch(source, false);
        Touch(destination, true);
        if (loadedFonts.contains(Key(destination)))
            throw FileError(FailureKind::Permission, "a loaded font");
        const auto found = files.find(Key(source));
        if (found == files.end())
            throw FileError(FailureKind::Other, "file not found");
        if (unreadable.contains(found->first))
            throw FileError(FailureKind::Denied, "unreadable");
        if (!folders.contains(Parent(Key(destination))))
            throw FileError(FailureKind::Other, "path not found");
        files[Key(destination)] = found->second;
    }

    void CopyFileNew(const std::u16string& source, const std::u16string& destination)
    {
        if (files.contains(Key(destination)) || folders.contains(Key(destination)))
            throw FileError(FailureKind::Other, "file exists");
        CopyFileReplacing(source, destination);
    }

    void CreateFolder(const std::u16string& path)
    {
        Touch(path, true);
        const std::u16string key = Key(path);
        if (folders.contains(key))
            throw FileError(FailureKind::Other, "folder exists");
        const std::u16string parent = Parent(key);
        if (parent.size() > 2 && !folders.contains(parent)) // "c:" always exists
            throw FileError(FailureKind::Other, "path not found");
        folders.insert(key);
    }

    void TestFolderExists(const std::u16string& path)
    {
        Touch(path, true);
        if (!folders.contains(Key(path)))
            throw FileError(FailureKind::Other, "path not found");
    }

    bool Exists(const std::u16string& path) { return files.contains(Key(path)) || folders.contains(Key(path)); }

    void TestReadable(const std::u16string& path)
    {
        Touch(path, false);
        if (unreadable.contains(Key(path)))
            throw FileError(FailureKind::Denied, "unreadable");
        if (!files.contains(Key(path)))
            throw FileError(FailureKind::NotFound, "file not found");
    }

    bool SameContents(const std::u16string& first, const std::u16string& second)
    {
        const auto a = files.find(Key(first));
        const auto b = files.find(Key(second));
        return a != files.end() && b != files.end() && a->second == b->second && !unreadable.contains(a->first)
               && !unreadable.contains(b->first);
    }

    bool LockInstallation() { return !lockedElsewhere; }
    void UnlockInstallation() { }

    // The office's settings: recorded, and a running office refuses them
    // as holding the template.
    void TestTemplateSettings()
    {
        if (officeRunning)
            throw FileError(FailureKind::Permission, "the office runs");
    }
    void MakeTemplateDefault(const std::u16string& installedTemplate) { defaultTemplate = Key(installedTemplate); }
    std::u16string KeptSettingsFolder() { return keptSettingsFolder; }
    void AddWordProcessorComponent(const std::u16string& mediumFolder)
    {
        if (componentFault)
            throw FileError(*componentFault, "injected component failure");
        componentsFrom.push_back(Key(mediumFolder));
    }

    // A link, or another account's folder that this run cannot take over,
    // is refused as Windows's layer refuses them.
    void TestProgramFolder(const std::u16string& path)
    {
        if (foreignFolders.contains(Key(path)))
            throw FileError(FailureKind::NotOwn, "a link or another account's folder");
    }
    // Made where missing; anything in it but `names` goes.
    void RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names)
    {
        Touch(path, true);
        const std::u16string folder = Key(path);
        folders.insert(folder);
        std::set<std::u16string> kept;
        for (const std::u16string& name : names)
            kept.insert(Key(path + u"\\" + name));
        std::erase_if(files, [&](const auto& file) {
            return file.first.starts_with(folder + u"\\") && !kept.contains(file.first);
        });
        restricted.push_back({folder, names});
    }

    // Windows's places: the templates folder in the roaming folder or in
    // the Documents and Settings form, the Windows fonts folder or the
    // user's own (made on asking), the program folder C:\Nurvel.
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts)
    {
        switch (place) {
        case Place::TemplatesFolder:
            return WithoutTrailingBackslash(
                TemplatesFolder(facts.windowsFolder, facts.userName, facts.versionName,
                                roamingFolder ? std::optional<std::u16string_view>(*roamingFolder) : std::nullopt));
        case Place::FontsFolder:
            if (scope == Scope::Machine)
                return facts.windowsFolder + u"\\fonts";
            if (userFontsFolder)
                AddFolder(*userFontsFolder);
            return userFontsFolder;
        case Place::ProgramFolder: return u"C:\\Nurvel";
        case Place::StartMenu: return scope == Scope::Machine ? u"C:\\Menu\\All" : u"C:\\Menu\\Own";
        case Place::FontSettingsFolder: return u"C:\\fontconfig";
        case Place::OfficeProfile: return u"C:\\office";
        case Place::KeptFiles: return keptFolder;
        default: return std::nullopt;
        }
    }
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name)
    {
        return folder + u"\\" + std::u16string(name);
    }
    std::optional<std::u16string> RoamingAppDataFolder() { return roamingFolder; }
    bool MayWriteInFolder(const std::u16string& folder) { return !readOnlyFolders.contains(Key(folder)); }
    void UnloadFont(const std::u16string& fontFile)
    {
        unloaded.push_back(Key(fontFile));
        loadedFonts.erase(Key(fontFile));
    }
    // Records the copy the system would make at its next start.
    void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination)
    {
        if (!restartCopies)
            throw FileError(FailureKind::Other, "this system cannot replace a file at its next start");
        atRestart[Key(destination)] = files.at(Key(source));
    }

    // Records the fonts registered, in order; a font must be in place first.
    void RegisterFont(const std::u16string& fontFile)
    {
        const std::u16string key = Key(fontFile);
        if (const auto fault = registrationFaults.find(key); fault != registrationFaults.end())
            throw FileError(fault->second, "injected registration failure");
        if (!files.contains(key))
            throw FileError(FailureKind::NotFound, "font file not found");
        registered.push_back(key);
    }

    void MoveFile(const std::u16string& from, const std::u16string& to)
    {
        Touch(from, false);
        Touch(to, true);
        if (Exists(to))
            throw FileError(FailureKind::Other, "file exists");
        const auto found = files.find(Key(from));
        if (found == files.end())
            throw FileError(FailureKind::NotFound, "file not found");
        folders.insert(Parent(Key(to)));
        files[Key(to)] = found->second;
        files.erase(found);
    }

    void DeleteFile(const std::u16string& path)
    {
        Touch(path, true);
        files.erase(Key(path));
    }

    // A font the system holds goes at its next start, where that can be
    // arranged.
    bool RemoveFont(const std::u16string& fontFile)
    {
        Touch(fontFile, true);
        std::erase(registered, Key(fontFile));
        if (loadedFonts.contains(Key(fontFile))) {
            if (!restartCopies)
                throw FileError(FailureKind::Permission, "a loaded font");
            fontsAtRestart.insert(Key(fontFile));
            return true;
        }
        files.erase(Key(fontFile));
        return false;
    }

    std::vector<std::u16string> FolderEntries(const std::u16string& folder) const
    {
        std::set<std::u16string> names;
        const std::u16string prefix = Key(folder) + u"\\";
        for (const std::u16string& key : folders) {
            if (key.starts_with(prefix))
                names.insert(key.substr(prefix.size(), key.find(u'\\', prefix.size()) - prefix.size()));
        }
        for (const auto& [key, contents] : files) {
            if (key.starts_with(prefix))
                names.insert(key.substr(prefix.size(), key.find(u'\\', prefix.size()) - prefix.size()));
        }
        return {names.begin(), names.end()};
    }

    bool RemoveFolder(const std::u16string& path)
    {
        Touch(path, true);
        if (!FolderEntries(path).empty())
            return false;
        folders.erase(Key(path));
        return true;
    }

    // Registry keys are named after the place's name in the plan, under the
    // root of the scope.
    static std::u16string RegistryKey(Place place, Scope scope, std::u16string_view key)
    {
        const std::string_view placeName = PlaceName(place);
        return std::u16string(scope == Scope::Machine ? u"HKLM\\" : u"HKCU\\")
               + std::u16string(placeName.begin(), placeName.end()) + u"\\" + std::u16string(key);
    }
    // A value by its key's path and its name, as the registry map holds it.
    static std::u16string ValueKey(const std::u16string& key, std::u16string_view name)
    {
        return Key(key) + u"|" + Key(name);
    }
    std::optional<RegistryData> RegistryValue(const std::u16string& key, std::u16string_view name) const
    {
        const auto found = registry.find(ValueKey(key, name));
        return found == registry.end() ? std::nullopt : std::optional<RegistryData>(found->second);
    }
    void SetRegistryValue(const std::u16string& key, std::u16string_view name, const RegistryData& data)
    {
        Touch(key, true);
        registry[ValueKey(key, name)] = data;
    }
    void DeleteRegistryKey(const std::u16string& key)
    {
        Touch(key, true);
        std::erase_if(registry, [&](const auto& value) { return value.first.starts_with(Key(key) + u"|"); });
    }
    void DeleteRegistryValue(const std::u16string& key, std::u16string_view name)
    {
        Touch(key, true);
        registry.erase(ValueKey(key, name));
    }
    // The value of a key's value, for a check.
    std::optional<std::u16string> RegistryText(const std::u16string& key, std::u16string_view name) const
    {
        const std::optional<RegistryData> data = RegistryValue(key, name);
        return data ? std::optional<std::u16string>(data->text) : std::nullopt;
    }

    std::uint32_t FolderKilobytes(const std::u16string& folder) const
    {
        std::uint64_t bytes = 0;
        for (const auto& [key, contents] : files) {
            if (Parent(key) == Key(folder))
                bytes += contents.size();
        }
        return static_cast<std::uint32_t>((bytes + 1023) / 1024);
    }

    // The installation's set of steps over this machine: every step a plan
    // can need.
    PlatformSteps Steps()
    {
        using Path = PlatformSteps::Path;
        PlatformSteps steps;
        steps.placeFolder = [this](Place place, Scope scope, const InstallationFacts& facts) {
            return PlaceFolder(place, scope, facts);
        };
        steps.pathIn = [this](const Path& folder, std::u16string_view name) { return PathIn(folder, name); };
        steps.registryKey = [](Place place, Scope scope, std::u16string_view key) {
            return std::optional<Path>(RegistryKey(place, scope, key));
        };
        steps.exists = [this](const Path& path) { return Exists(path); };
        steps.sameContents = [this](const Path& a, const Path& b) { return SameContents(a, b); };
        steps.folderEntries = [this](const Path& folder) { return FolderEntries(folder); };
        steps.roamingFolder = [this] { return RoamingAppDataFolder(); };
        steps.mayWriteInFolder = [this](const Path& folder) { return MayWriteInFolder(folder); };
        steps.keptSettingsFolder = [this] { return KeptSettingsFolder(); };
        steps.registryValue = [this](const Path& key, std::u16string_view name) {
            return RegistryValue(key, name);
        };
        steps.wordVersion = [this] { return wordVersion; };
        steps.runningProgram = [this] { return runningProgram; };
        steps.isRunningProgram = [this](const Path& path) { return Key(path) == Key(runningProgram); };
        steps.folderKilobytes = [this](const Path& folder) { return FolderKilobytes(folder); };
        steps.lock = [this] { return LockInstallation(); };
        steps.unlock = [this] { UnlockInstallation(); };
        steps.copyFile = [this](const Path& a, const Path& b) { CopyFileReplacing(a, b); };
        steps.copyFileNew = [this](const Path& a, const Path& b) { CopyFileNew(a, b); };
        steps.moveFile = [this](const Path& a, const Path& b) { MoveFile(a, b); };
        steps.createFolder = [this](const Path& path) { CreateFolder(path); };
        steps.testFolderExists = [this](const Path& path) { TestFolderExists(path); };
        steps.testReadable = [this](const Path& path) { TestReadable(path); };
        steps.registerFont = [this](const Path& font) { RegisterFont(font); };
        steps.unloadFont = [this](const Path& font) { UnloadFont(font); };
        steps.copyFileAtRestart = [this](const Path& a, const Path& b) { CopyFileAtRestart(a, b); };
        steps.testTemplateSettings = [this] { TestTemplateSettings(); };
        steps.makeTemplateDefault = [this](const Path& installed) { MakeTemplateDefault(installed); };
        steps.addOfficeComponent = [this](const Path& medium) { AddWordProcessorComponent(medium); };
        steps.testProgramFolder = [this](const Path& path) { TestProgramFolder(path); };
        steps.restrictFolder = [this](const Path& path, const std::vector<std::u16string>& names) {
            RestrictFolder(path, names);
        };
        steps.setRegistryValue = [this](const Path& key, std::u16string_view name, const RegistryData& data) {
            SetRegistryValue(key, name, data);
        };
        steps.makeShortcut = [this](const Path& shortcut, const Path& target, const Path&) {
            Touch(shortcut, true);
            if (!folders.contains(Parent(Key(shortcut))))
                throw FileError(FailureKind::Other, "path not found");
            shortcuts[Key(shortcut)] = Key(target);
            files[Key(shortcut)] = "a shortcut";
        };
        steps.deleteFile = [this](const Path& path) {
            DeleteFile(path);
            shortcuts.erase(Key(path));
        };
        steps.removeFont = [this](const Path& font, Scope) { return RemoveFont(font); };
        steps.deleteRegistryKey = [this](const Path& key) { DeleteRegistryKey(key); };
        steps.deleteRegistryValue = [this](const Path& key, std::u16string_view name) {
            DeleteRegistryValue(key, name);
        };
        steps.testPlainFolder = [this](const Path& path) { TestProgramFolder(path); };
        steps.removeFolder = [this](const Path& path) { return RemoveFolder(path); };
        steps.removeFolderAfterExit = [this](const Path& folder) { foldersAfterExit.push_back(Key(folder)); };
        steps.removeOfficeComponent = [this] { ++componentsRemoved; };
        steps.restoreTemplateDefault = [this](const std::vector<Path>& ours) {
            std::vector<std::u16string> keys;
            for (const Path& path : ours)
                keys.push_back(Key(path));
            restoredDefaults.push_back(keys);
            return defaultWasOurs;
        };
        return steps;
    }

    // Makes every registration of the font fail with the kind.
    void FailRegistration(std::u16string_view path, FailureKind kind) { registrationFaults[Key(path)] = kind; }

    Files files;
    std::vector<std::u16string> registered;
    std::set<std::u16string> folders;
    std::set<std::u16string> unreadable;         // keys of files that exist but cannot be read
    bool lockedElsewhere = false;                // another installer holds the lock
    std::optional<std::u16string> roamingFolder; // the system's known folder, if it has one
    std::set<std::u16string> readOnlyFolders;    // keys of folders this user may not write
    std::optional<std::u16string> userFontsFolder;
    std::set<std::u16string> loadedFonts; // keys of fonts held until they are unloaded
    std::vector<std::u16string> unloaded;
    bool restartCopies = false; // the system can replace a file at its next start
    Files atRestart;            // what it will put in place then
    bool officeRunning = false;
    std::u16string defaultTemplate;    // the template made the default, as a key
    std::u16string keptSettingsFolder; // where earlier settings are kept; empty for none
    std::vector<std::u16string> componentsFrom;
    std::optional<FailureKind> componentFault;
    // Each time a folder was made the program's own: its key and the names it keeps.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> restricted;
    std::set<std::u16string> foreignFolders; // keys of links or other accounts' folders
    // The registry: each value by its ValueKey.
    std::map<std::u16string, RegistryData> registry;
    std::map<std::u16string, std::u16string> shortcuts; // shortcut file -> program file, as keys
    int wordVersion = 0;                                // the Word the system starts, 0 for none
    std::u16string runningProgram = u"E:\\setup\\Glyphinstall.exe";
    std::optional<std::u16string> keptFolder; // where her own files are set aside, where the system does that
    bool defaultWasOurs = true;               // the office's default template is still the product's
    std::vector<std::vector<std::u16string>> restoredDefaults; // what each restore took as the product's
    int componentsRemoved = 0;
    std::vector<std::u16string> foldersAfterExit;
    std::set<std::u16string> fontsAtRestart; // fonts whose deletion waits for the next start

private:
    struct Fault {
        std::u16string path;
        FailureKind kind;
        int times;
        bool onlyAsDestination;
    };

    static std::u16string Parent(const std::u16string& key)
    {
        const auto slash = key.rfind(u'\\');
        return slash == std::u16string::npos ? std::u16string() : key.substr(0, slash);
    }

    void Touch(const std::u16string& path, bool asDestination)
    {
        for (Fault& fault : faults) {
            if (fault.times == 0 || fault.path != Key(path) || (fault.onlyAsDestination && !asDestination))
                continue;
            if (fault.times > 0)
                --fault.times;
            throw FileError(fault.kind, "injected failure");
        }
    }

    std::vector<Fault> faults;
    std::map<std::u16string, FailureKind> registrationFaults;
};

class RecordingDesktop : public Desktop {
public:
    void ExploreFolder(const std::u16string& path) { explored.push_back(path); }
    void ShowShutdownDialog() { ++shutdownDialogs; }

    std::vector<std::u16string> explored;
    int shutdownDialogs = 0;
};

// The templates folder of the fixed probe's user on its Windows.
inline const std::u16string kStudentTemplates =
    u"C:\\Documents and Settings\\student\\Application Data\\Microsoft\\Templates";

// The files a complete installation medium holds beside the installer,
// the palette both as the Windows program and as the Linux one.
inline constexpr const char16_t* kMediumFiles[] = {
    u"VovediVoda.dot",       u"NurvelSans.ttf",      u"NurvelSansB.ttf", u"Vudida.ttf", u"Dizever.ttf",
    u"NurvelT.nrv",          u"NurvelV.nrv",         u"Glyphboard.exe",  u"Glyphboard", u"Docpush.exe",
    u"GlyphboardGuide.html", u"GlyphboardGuide.pdf", u"Glyphinstall.exe"};

class FixedProbe : public SystemProbe {
public:
    VersionNumbers version{true, 5, 1, 2};
    std::u16string windowsFolder = u"C:\\WINDOWS";
    std::u16string userName = u"student";
    std::u16string installerFolder = u"E:\\setup";

    VersionNumbers QueryVersion() { return version; }
    std::u16string WindowsFolderBuffer() { return Buffer(windowsFolder); }
    std::u16string UserNameBuffer() { return Buffer(userName); }
    std::u16string InstallerFolder() { return installerFolder; }
    SystemKind System() { return system; }
    bool RunsElevated() { return elevated; }
    bool RunsAsSystemAccount() { return systemAccount; }
    SystemKind system = SystemKind::Windows;
    bool elevated = false;
    bool systemAccount = false;

    // What a platform call leaves in the buffer of 255 spaces.
    static std::u16string Buffer(const std::u16string& written)
    {
        std::u16string buffer(255, u' ');
        buffer.replace(0, written.size() + 1, written + u'\0');
        return buffer;
    }
};

// The start menus of the machine and of the user, which Windows has.
inline void AddStartMenus(FakeFileSystem& files)
{
    files.AddFolder(u"C:\\Menu\\All");
    files.AddFolder(u"C:\\Menu\\Own");
}

// Makes `files` a machine ready for a complete installation from `probe`'s
// medium: start menus, fonts and templates folders, the user's Normal.dot and
// the medium.
inline void PrepareCompleteInstallation(FakeFileSystem& files, const FixedProbe& probe)
{
    AddStartMenus(files);
    files.AddFolder(probe.windowsFolder + u"\\fonts");
    files.AddFolder(kStudentTemplates);
    files.AddFile(kStudentTemplates + u"\\Normal.dot", "user's template");
    for (const char16_t* name : kMediumFiles)
        files.AddFile(probe.installerFolder + u"\\" + name, "x");
}

// Controls of an installation that shows nothing: what it would have shown
// is kept.
class QuietControls final : public InstallationControls {
public:
    void Started() override { }
    void SetConsentCaption(const std::u16string& text) override { caption = text; }
    void SetYesVisible(bool) override { }
    void ShowSuccessPage() override { success = true; }
    void ShowIncompletePage(const std::u16string& text) override { report = text; }
    std::u16string caption;
    std::u16string report;
    bool success = false;
};

// A machine ready for an installation of the system, Windows's or
// Linux's, with the user's own files of the names the installation uses:
// her Normal.dot, and on Linux her own Vudida.ttf and alias. It installs
// and removes `rows`, the installation's own unless a test adds to them.
struct Machine {
    FixedProbe probe;
    FakeFileSystem files;
    PlatformSteps steps = files.Steps();
    RecordingDesktop desktop;
    QuietControls controls;
    std::span<const Row> rows = InstallationRows();

    explicit Machine(SystemKind system)
    {
        probe.system = system;
        PrepareCompleteInstallation(files, probe);
        files.wordVersion = 16;
        if (system == SystemKind::Linux) {
            files.keptFolder = u"C:\\kept";
            files.userFontsFolder = u"C:\\WINDOWS\\fonts";
            files.AddFolder(u"C:\\fontconfig");
            files.AddFile(u"C:\\fontconfig\\65-traditional-arabic.conf", "her alias");
            files.AddFile(probe.installerFolder + u"\\65-traditional-arabic.conf", "x");
            files.AddFile(u"C:\\WINDOWS\\fonts\\Vudida.ttf", "her Vudida");
        }
    }

    InstallationFacts Facts() { return ProbeFacts(probe); }

    InstallationResult Install(InstallLog& log)
    {
        return RunInstallation(controls, steps, desktop, Facts(), log, rows);
    }
    RemovalReport Remove(InstallLog& log) { return RunRemoval(steps, Facts(), InstallScope::Automatic, log, rows); }
};

} // namespace installer::testing
