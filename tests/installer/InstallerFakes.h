#pragma once

// Fakes of the installer's platform interfaces for tests: an in-memory file
// system that reads paths the way Windows does and fails where told to, and
// desktop and probe stand-ins that record what they were asked.

#include "FileSystem.h"
#include "InstallationControls.h"
#include "PlatformSteps.h"
#include "SystemFacts.h"
#include "SystemProbe.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace installer::testing {

// A machine with every platform step a plan can hold, Windows's and
// Linux's: which of them run is the plan's choice.
class FakeFileSystem : public FileSystem,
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

    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination) override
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

    void CopyFileNew(const std::u16string& source, const std::u16string& destination) override
    {
        if (files.contains(Key(destination)) || folders.contains(Key(destination)))
            throw FileError(FailureKind::Other, "file exists");
        CopyFileReplacing(source, destination);
    }

    void CreateFolder(const std::u16string& path) override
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

    void TestFolderExists(const std::u16string& path) override
    {
        Touch(path, true);
        if (!folders.contains(Key(path)))
            throw FileError(FailureKind::Other, "path not found");
    }

    bool Exists(const std::u16string& path) override
    {
        return files.contains(Key(path)) || folders.contains(Key(path));
    }

    void TestReadable(const std::u16string& path) override
    {
        Touch(path, false);
        if (unreadable.contains(Key(path)))
            throw FileError(FailureKind::Denied, "unreadable");
        if (!files.contains(Key(path)))
            throw FileError(FailureKind::NotFound, "file not found");
    }

    bool SameContents(const std::u16string& first, const std::u16string& second) override
    {
        const auto a = files.find(Key(first));
        const auto b = files.find(Key(second));
        return a != files.end() && b != files.end() && a->second == b->second && !unreadable.contains(a->first)
               && !unreadable.contains(b->first);
    }

    bool LockInstallation() override { return !lockedElsewhere; }
    void UnlockInstallation() override { }

    // Records what the system was told; fails with announceFault if set.
    std::u16string AnnounceInstallation(const Announcement& announcement) override
    {
        if (announceFault)
            throw FileError(*announceFault, "injected announcement failure");
        announced.push_back(
            {Key(announcement.installFolder), Key(announcement.templatesFolder), Key(announcement.fontsFolder)});
        announcements.push_back(announcement);
        return announceNote;
    }

    // The office's settings: recorded, and a running office refuses them
    // as holding the template.
    void TestTemplateSettings() override
    {
        if (officeRunning)
            throw FileError(FailureKind::Permission, "the office runs");
    }
    void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate) override
    {
        defaultTemplate = {Key(source), Key(installedTemplate)};
    }
    std::u16string KeptSettingsFolder() override { return keptSettingsFolder; }
    void InstallFontSettings(const std::u16string& mediumFolder) override
    {
        fontSettingsFrom.push_back(Key(mediumFolder));
    }
    void AddWordProcessorComponent(const std::u16string& mediumFolder) override
    {
        if (componentFault)
            throw FileError(*componentFault, "injected component failure");
        componentsFrom.push_back(Key(mediumFolder));
    }

    // A link, or another account's folder that this run cannot take over,
    // is refused as Windows's layer refuses them.
    void TestProgramFolder(const std::u16string& path) override
    {
        if (foreignFolders.contains(Key(path)))
            throw FileError(FailureKind::NotOwn, "a link or another account's folder");
    }
    // Made where missing; anything in it but `names` goes.
    void RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names) override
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
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts) override
    {
        switch (place) {
        case Place::TemplatesFolder:
            return TemplatesFolder(facts.windowsFolder, facts.userName, facts.versionName,
                                   roamingFolder ? std::optional<std::u16string_view>(*roamingFolder)
                                                 : std::nullopt);
        case Place::FontsFolder:
            if (scope == Scope::Machine)
                return facts.windowsFolder + u"\\fonts";
            if (userFontsFolder)
                AddFolder(*userFontsFolder);
            return userFontsFolder;
        case Place::ProgramFolder: return u"C:\\Nurvel";
        default: return std::nullopt;
        }
    }
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name) override
    {
        return folder + u"\\" + std::u16string(name);
    }
    std::optional<std::u16string> RoamingAppDataFolder() override { return roamingFolder; }
    bool MayWriteInFolder(const std::u16string& folder) override { return !readOnlyFolders.contains(Key(folder)); }
    void UnloadFont(const std::u16string& fontFile) override
    {
        unloaded.push_back(Key(fontFile));
        loadedFonts.erase(Key(fontFile));
    }
    // Records the copy the system would make at its next start.
    void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination) override
    {
        if (!restartCopies)
            throw FileError(FailureKind::Other, "this system cannot replace a file at its next start");
        atRestart[Key(destination)] = files.at(Key(source));
    }

    // Records the fonts registered, in order; a font must be in place first.
    void RegisterFont(const std::u16string& fontFile) override
    {
        const std::u16string key = Key(fontFile);
        if (const auto fault = registrationFaults.find(key); fault != registrationFaults.end())
            throw FileError(fault->second, "injected registration failure");
        if (!files.contains(key))
            throw FileError(FailureKind::NotFound, "font file not found");
        registered.push_back(key);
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
    bool restartCopies = false;                         // the system can replace a file at its next start
    Files atRestart;                                    // what it will put in place then
    std::vector<std::vector<std::u16string>> announced; // install, templates and fonts folders, as keys
    std::vector<Announcement> announcements;
    bool officeRunning = false;
    std::vector<std::u16string> defaultTemplate; // the source and the installed template made the default
    std::u16string keptSettingsFolder;           // where earlier settings are kept; empty for none
    std::vector<std::u16string> fontSettingsFrom;
    std::vector<std::u16string> componentsFrom;
    std::optional<FailureKind> componentFault;
    // Each time a folder was made the program's own: its key and the names it keeps.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> restricted;
    std::set<std::u16string> foreignFolders; // keys of links or other accounts' folders
    std::u16string announceNote;             // the line the system has for the success page
    std::optional<FailureKind> announceFault;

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
    void ExploreFolder(const std::u16string& path) override { explored.push_back(path); }
    void ShowShutdownDialog() override { ++shutdownDialogs; }

    std::vector<std::u16string> explored;
    int shutdownDialogs = 0;
};

// The templates folder of the fixed probe's user on its Windows.
inline const std::u16string kStudentTemplates =
    u"C:\\Documents and Settings\\student\\Application Data\\Microsoft\\Templates";

// The files a complete installation medium holds beside the installer.
inline constexpr const char16_t* kMediumFiles[] = {
    u"VovediVoda.dot", u"NurvelSans.ttf",       u"NurvelSansB.ttf",    u"Vudida.ttf",
    u"Dizever.ttf",    u"NurvelT.nrv",          u"NurvelV.nrv",        u"Glyphboard.exe",
    u"Docpush.exe",    u"GlyphboardGuide.html", u"GlyphboardGuide.pdf"};

class FixedProbe : public SystemProbe {
public:
    VersionNumbers version{true, 5, 1, 2};
    std::u16string windowsFolder = u"C:\\WINDOWS";
    std::u16string userName = u"student";
    std::u16string installerFolder = u"E:\\setup";

    VersionNumbers QueryVersion() override { return version; }
    std::u16string WindowsFolderBuffer() override { return Buffer(windowsFolder); }
    std::u16string UserNameBuffer() override { return Buffer(userName); }
    std::u16string InstallerFolder() override { return installerFolder; }
    SystemKind System() override { return system; }
    bool RunsElevated() override { return elevated; }
    bool RunsAsSystemAccount() override { return systemAccount; }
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

// Makes `files` a machine ready for a complete installation from `probe`'s
// medium: fonts and templates folders, the user's Normal.dot and the medium.
inline void PrepareCompleteInstallation(FakeFileSystem& files, const FixedProbe& probe)
{
    files.AddFolder(probe.windowsFolder + u"\\fonts");
    files.AddFolder(kStudentTemplates);
    files.AddFile(kStudentTemplates + u"\\Normal.dot", "user's template");
    for (const char16_t* name : kMediumFiles)
        files.AddFile(probe.installerFolder + u"\\" + name, "x");
}

} // namespace installer::testing
