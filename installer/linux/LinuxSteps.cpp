#include "LinuxFileSystem.h"

namespace installer::xdg {

PlatformSteps LinuxSteps(LinuxFileSystem& files)
{
    using Path = PlatformSteps::Path;
    PlatformSteps steps;
    steps.placeFolder = [&](Place place, Scope scope, const InstallationFacts& facts) {
        return files.PlaceFolder(place, scope, facts);
    };
    steps.pathIn = [&](const Path& folder, std::u16string_view name) { return files.PathIn(folder, name); };
    steps.exists = [&](const Path& path) { return files.Exists(path); };
    steps.sameContents = [&](const Path& first, const Path& second) { return files.SameContents(first, second); };
    steps.folderEntries = [&](const Path& folder) { return files.FolderEntries(folder); };
    steps.keptSettingsFolder = [&] { return files.KeptSettingsFolder(); };
    steps.lock = [&] { return files.LockInstallation(); };
    steps.unlock = [&] { files.UnlockInstallation(); };

    steps.copyFile = [&](const Path& source, const Path& destination) {
        files.CopyFileReplacing(source, destination);
    };
    steps.copyFileNew = [&](const Path& source, const Path& destination) {
        files.CopyFileNew(source, destination);
    };
    steps.moveFile = [&](const Path& from, const Path& to) { files.MoveFile(from, to); };
    steps.createFolder = [&](const Path& path) { files.CreateFolder(path); };
    steps.testFolderExists = [&](const Path& path) { files.TestFolderExists(path); };
    steps.testReadable = [&](const Path& path) { files.TestReadable(path); };
    steps.registerFont = [&](const Path& font) { files.RegisterFont(font); };
    steps.testTemplateSettings = [&] { files.TestTemplateSettings(); };
    steps.makeTemplateDefault = [&](const Path& installed) { files.MakeTemplateDefault(installed); };
    steps.addOfficeComponent = [&](const Path& medium) { files.AddWordProcessorComponent(medium); };

    steps.deleteFile = [&](const Path& path) { files.DeleteFile(path); };
    steps.removeFont = [&](const Path& font, Scope) { return files.RemoveFont(font); };
    steps.removeFolder = [&](const Path& path) { return files.RemoveFolder(path); };
    steps.removeOfficeComponent = [&] { files.RemoveWordProcessorComponent(); };
    steps.restoreTemplateDefault = [&](const std::vector<Path>& ours) {
        return files.RestoreTemplateDefault(ours);
    };
    return steps;
}

} // namespace installer::xdg
