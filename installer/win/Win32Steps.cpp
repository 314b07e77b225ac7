#include "Win32FileSystem.h"
#include "Win32Registration.h"
#include "Win32Removal.h"
#include "Win32SystemProbe.h"
#include "WinText.h"

#include <windows.h>

namespace installer::win {

PlatformSteps Win32Steps(Win32FileSystem& files)
{
    using Path = PlatformSteps::Path;
    using glyphboard::win::FromWide;
    using glyphboard::win::ToWide;
    PlatformSteps steps;
    steps.placeFolder = [&](Place place, Scope scope, const InstallationFacts& facts) {
        return files.PlaceFolder(place, scope, facts);
    };
    steps.pathIn = [&](const Path& folder, std::u16string_view name) { return files.PathIn(folder, name); };
    steps.registryKey = RegistryKeyOf;
    steps.exists = [&](const Path& path) { return files.Exists(path); };
    steps.sameContents = [&](const Path& first, const Path& second) { return files.SameContents(first, second); };
    steps.folderEntries = [&](const Path& folder) { return files.FolderEntries(folder); };
    steps.roamingFolder = [&] { return files.RoamingAppDataFolder(); };
    steps.mayWriteInFolder = [&](const Path& folder) { return files.MayWriteInFolder(folder); };
    steps.registryValue = RegistryValueAt;
    steps.wordVersion = InstalledWordVersion;
    steps.runningProgram = [] { return FromWide(RunningProgramPath()); };
    steps.isRunningProgram = [](const Path& path) {
        return CompareStringOrdinal(ToWide(path).c_str(), -1, RunningProgramPath().c_str(), -1, TRUE) == CSTR_EQUAL;
    };
    steps.folderKilobytes = KilobytesIn;
    steps.lock = [&] { return files.LockInstallation(); };
    steps.unlock = [&] { files.UnlockInstallation(); };

    steps.copyFile = [&](const Path& source, const Path& destination) {
        files.CopyFileReplacing(source, destination);
    };
    steps.copyFileNew = [&](const Path& source, const Path& destination) {
        files.CopyFileNew(source, destination);
    };
    steps.createFolder = [&](const Path& path) { files.CreateFolder(path); };
    steps.testFolderExists = [&](const Path& path) { files.TestFolderExists(path); };
    steps.testReadable = [&](const Path& path) { files.TestReadable(path); };
    steps.registerFont = [&](const Path& font) { files.RegisterFont(font); };
    steps.unloadFont = [&](const Path& font) { files.UnloadFont(font); };
    steps.copyFileAtRestart = [&](const Path& source, const Path& destination) {
        files.CopyFileAtRestart(source, destination);
    };
    steps.testProgramFolder = [&](const Path& path) { files.TestProgramFolder(path); };
    steps.restrictFolder = [&](const Path& path, const std::vector<std::u16string>& names) {
        files.RestrictFolder(path, names);
    };
    steps.setRegistryValue = SetRegistryValue;
    steps.makeShortcut = MakeShortcut;

    steps.deleteFile = DeleteFile;
    steps.removeFont = RemoveFont;
    steps.deleteRegistryKey = DeleteRegistryKey;
    steps.deleteRegistryValue = DeleteRegistryValue;
    steps.testPlainFolder = TestPlainFolder;
    steps.removeFolder = RemoveFolder;
    steps.removeFolderAfterExit = RemoveFolderAfterExit;
    return steps;
}

} // namespace installer::win
