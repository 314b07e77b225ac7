#pragma once

// The installation's platform: one explicit set of steps, which each
// platform fills once (Win32Steps, LinuxSteps, and the tests' fake). The
// engine asks only these steps; before it touches anything it looks at the
// set against the plan, and a step the plan needs that the set lacks ends
// the run (Installation.cpp). Paths are UTF-16 texts in the platform's own
// form, as its placeFolder, pathIn and registryKey make them; the engine
// makes no path of its own. Every step that changes something either
// succeeds or throws FileError, saying why; the engine logs each one where
// it calls it.

#include "FileError.h"
#include "InstallationFacts.h"
#include "Places.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// The data of a registry value.
struct RegistryData {
    enum class Type { Text, ExpandText, Number };
    Type type = Type::Text;
    std::u16string text;
    std::uint32_t number = 0;

    bool operator==(const RegistryData&) const = default;
};

struct PlatformSteps {
    template <typename Signature>
    using Step = std::function<Signature>;
    using Path = std::u16string;

    // --- What the installation asks, changing nothing (not logged) ---
    // The folder of a place for the scope, given the probes' facts; nothing
    // where the system has no such place.
    Step<std::optional<Path>(Place, Scope, const InstallationFacts&)> placeFolder;
    // The path of the file `name` in `folder`.
    Step<Path(const Path& folder, std::u16string_view name)> pathIn;
    // The registry key of `key` in a place of the registry for the scope;
    // nothing where the system has no registry.
    Step<std::optional<Path>(Place, Scope, std::u16string_view key)> registryKey;
    // True when anything stands at the path; never throws.
    Step<bool(const Path&)> exists;
    // True when both files can be read and hold the same bytes; never throws.
    Step<bool(const Path&, const Path&)> sameContents;
    // The names of what a folder holds; none for a missing folder.
    Step<std::vector<std::u16string>(const Path& folder)> folderEntries;
    // The user's roaming application data folder, where the system names one.
    Step<std::optional<Path>()> roamingFolder;
    // Whether this program may create files in the folder, on a system with
    // fonts of a user's own beside the machine's.
    Step<bool(const Path& folder)> mayWriteInFolder;
    // Where the office's settings that installations replaced are kept, when
    // at least one is kept; empty otherwise.
    Step<Path()> keptSettingsFolder;
    // A registry value, or nothing when it is missing.
    Step<std::optional<RegistryData>(const Path& key, std::u16string_view name)> registryValue;
    // The version of Word the system starts for automation ("16" for
    // Word 2016 to 365), 0 without Word.
    Step<int()> wordVersion;
    // The running installer's file, and whether a path names it.
    Step<Path()> runningProgram;
    Step<bool(const Path&)> isRunningProgram;
    // The size of a folder's files, in kilobytes rounded up.
    Step<std::uint32_t(const Path& folder)> folderKilobytes;
    // Takes the installation lock, so that two installers never write the
    // same files at once; false at once when another installer holds it.
    // Held until unlock.
    Step<bool()> lock;
    Step<void()> unlock;

    // --- What puts things in place ---
    // Copies a file, replacing the destination: written beside it and
    // renamed into place, so that a failure leaves it as it was, with the
    // permissions of a file the user made.
    Step<void(const Path& source, const Path& destination)> copyFile;
    // The same to a name where nothing stands yet; fails, changing nothing,
    // where something does.
    Step<void(const Path& source, const Path& destination)> copyFileNew;
    // Renames a file to a name where nothing stands yet.
    Step<void(const Path& from, const Path& to)> moveFile;
    // Creates one folder; fails (Other) where it exists.
    Step<void(const Path&)> createFolder;
    // Fails (NotFound) unless the folder exists.
    Step<void(const Path&)> testFolderExists;
    // Fails unless the file can be opened and read.
    Step<void(const Path&)> testReadable;
    // Makes a font file just copied into a fonts folder usable at once.
    Step<void(const Path& fontFile)> registerFont;
    // On a system that holds the files of the fonts it has loaded: lets go
    // of the font so that its file can be replaced, and puts a copy in
    // place at the system's next start where the file is still held.
    Step<void(const Path& fontFile)> unloadFont;
    Step<void(const Path& source, const Path& destination)> copyFileAtRestart;
    // Runs before anything of the template is touched: fails (Permission)
    // when the word processor runs and would undo what is about to change,
    // and fails naming the settings file when that cannot be read.
    Step<void()> testTemplateSettings;
    // Makes the installed template the one new documents start from; the
    // setting it replaces is kept.
    Step<void(const Path& installedTemplate)> makeTemplateDefault;
    // Adds the palette's component to the word processor from the medium.
    Step<void(const Path& mediumFolder)> addOfficeComponent;
    // Looks at what stands where the program folder goes and changes
    // nothing: fails (NotOwn), saying why, for a link to another place, a
    // file, or another account's folder this run may not take over.
    Step<void(const Path&)> testProgramFolder;
    // Makes the path the program's folder: owned by the installing side,
    // with a protected list that lets only that side and the system write,
    // holding nothing but the files `names`; whatever else stood there is
    // taken away, never followed. Run again once the files are copied, it
    // gives them the same owner.
    Step<void(const Path&, const std::vector<std::u16string>& names)> restrictFolder;
    // Sets a registry value, making its key where it is missing.
    Step<void(const Path& key, std::u16string_view name, const RegistryData&)> setRegistryValue;
    // Makes a shortcut file to a program file, started in `folder`.
    Step<void(const Path& shortcut, const Path& target, const Path& folder)> makeShortcut;

    // --- What takes them away again ---
    // Deletes a file; one that is not there is gone already.
    Step<void(const Path&)> deleteFile;
    // Unregisters, unloads and deletes a font of the scope, cancelling an
    // update of it still waiting for the next start; true when the system
    // still holds it and it goes at its next start.
    Step<bool(const Path& fontFile, Scope)> removeFont;
    // Deletes a registry key with its values, or one value of it; what is
    // not there is gone already.
    Step<void(const Path& key)> deleteRegistryKey;
    Step<void(const Path& key, std::u16string_view name)> deleteRegistryValue;
    // Fails (NotOwn) where the program folder is a link or a file: nothing in
    // it is taken away then.
    Step<void(const Path&)> testPlainFolder;
    // Removes an empty folder; false where it still holds something.
    Step<bool(const Path&)> removeFolder;
    // Removes the running uninstaller's file, and then its folder if nothing
    // else is left in it, once this program has ended.
    Step<void(const Path& folder)> removeFolderAfterExit;
    // Takes the palette's component out of the word processor.
    Step<void()> removeOfficeComponent;
    // Puts back the office's default template as it was before the
    // installation, while the setting is one of `ourTemplates`; false
    // when it is not ours and stays.
    Step<bool(const std::vector<Path>& ourTemplates)> restoreTemplateDefault;
};

} // namespace installer
