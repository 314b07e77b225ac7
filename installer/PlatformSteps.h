#pragma once

// The installation's steps that only some platforms have. A platform layer
// implements the interface of each step its plan holds; the installation
// reports a step whose interface the layer lacks as a failure of its part,
// never passes over it.

#include "FileSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace installer {

// Makes a font file just copied into a fonts folder usable at once.
class FontRegistration {
public:
    virtual ~FontRegistration() = default;
    virtual void RegisterFont(const std::u16string& fontFile) = 0;
};

// A system that holds the files of the fonts it has loaded open.
class HeldFonts {
public:
    virtual ~HeldFonts() = default;
    // Lets go of a font the system has loaded from the file, so that the
    // file can be replaced; does nothing when it is not loaded.
    virtual void UnloadFont(const std::u16string& fontFile) = 0;
    // Puts a copy of the source at the destination when the system next
    // starts, for a destination the system holds open now; throws FileError
    // where that cannot be arranged.
    virtual void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination) = 0;
};

// A system with fonts of a user's own beside the machine's (the user's
// fonts folder is PlaceFolder(FontsFolder, User)): the machine's are for
// those who may write them.
class UserFonts {
public:
    virtual ~UserFonts() = default;
    // True when this program may create files in the folder.
    virtual bool MayWriteInFolder(const std::u16string& folder) = 0;
};

// The folders the system itself names for the user.
class KnownFolders {
public:
    virtual ~KnownFolders() = default;
    // The user's roaming application data folder, wherever the profile
    // lies; nothing where the system has no such folder.
    virtual std::optional<std::u16string> RoamingAppDataFolder() = 0;
};

// An office that must be told which template new documents start from.
class TemplateSettings {
public:
    virtual ~TemplateSettings() = default;
    // Runs before anything of the template is touched. Fails (Permission)
    // when the word processor runs and would undo or overwrite what the
    // installation is about to change in its settings, and fails naming the
    // settings file when that cannot be read or changed.
    virtual void TestTemplateSettings() = 0;
    // Makes the product's template, just copied from `source` to
    // `installedTemplate`, the one new documents start from.
    virtual void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate) = 0;
    // The folder where the settings that installations replaced are kept,
    // numbered, when at least one is kept there; empty otherwise.
    virtual std::u16string KeptSettingsFolder() = 0;
};

// Font settings that travel beside the fonts (an alias).
class FontSettings {
public:
    virtual ~FontSettings() = default;
    // Installs the font settings the medium carries, if it carries them.
    virtual void InstallFontSettings(const std::u16string& mediumFolder) = 0;
};

// The palette's component inside the word processor.
class OfficeComponents {
public:
    virtual ~OfficeComponents() = default;
    // Adds the component from the medium.
    virtual void AddWordProcessorComponent(const std::u16string& mediumFolder) = 0;
};

// A system whose folders carry owners and access lists: the program
// folder is the installing side's alone, since what lies there runs with
// every user's rights, and with the system's at a removal.
class FolderAccess {
public:
    virtual ~FolderAccess() = default;
    // Looks at what stands at the path and changes nothing. Fails (NotOwn),
    // saying why, where the installation must not use it: a link to another
    // place (a junction or symbolic link) or a file, or a folder of another
    // account that this run may not take over.
    virtual void TestProgramFolder(const std::u16string& path) = 0;
    // Makes the path the program's folder: made where it is missing, owned
    // by the installing side (administrators, or the installing user
    // without their rights) with a protected access list that lets only
    // that side and the system write and everyone read and run, and
    // holding nothing but the files `names`, each a plain file of its own.
    // Whatever else stood there (another account's folder, files planted
    // in it, hard links, links) is taken away, never followed. Run again
    // once the files are copied, it gives them the same owner.
    virtual void RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names) = 0;
};

// What makes the installed program known to the system, from the plan.
struct Announcement {
    std::u16string installFolder;
    std::u16string templatesFolder;
    std::u16string fontsFolder;
    std::u16string uninstaller; // its file name in the install folder
    struct Shortcut {
        std::u16string name;   // in the start menu
        std::u16string target; // a file of the install folder
    };
    std::vector<Shortcut> shortcuts;
    std::vector<std::u16string> wordVersions; // whose personal templates folder is set where none is
    std::u16string entryName;                 // the entry among the installed programs
    std::u16string version;                   // the medium's version
    std::u16string publisher;
    bool forMachine = false; // the start menu and the entry of the whole machine
    // The component that completes each user's part at her logon, by its
    // name; empty where the installation has none.
    std::u16string logonComponent;
    // The installing user has had her own part already (the template): the
    // component need not run for her at her next logon.
    bool userPartDone = false;
};

// A system with a start menu and a list of installed programs.
class SystemRegistration {
public:
    virtual ~SystemRegistration() = default;
    // Puts the announcement in place once the program files are: the
    // uninstaller, the start-menu entries, the word processor's setting and
    // the entry to remove it again, and for the machine the logon component
    // (marked done for the installing user when she has had her part). An
    // announcement without an entry is each user's own part: only the word
    // processor's setting. Returns a line for the success page saying what
    // was done for the word processor found, or nothing.
    virtual std::u16string AnnounceInstallation(const Announcement& announcement) = 0;
};

} // namespace installer
