#include "HomeOwner.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer::xdg {

namespace fs = std::filesystem;

std::optional<fs::path> FolderOfAnotherUser(const LinuxPaths& paths, const fs::path& home)
{
    const fs::path folders[] = {home, paths.fontsFolder.parent_path(),
                                paths.fontconfigFolder.parent_path().parent_path(), paths.lockFile.parent_path()};
    for (const fs::path& folder : folders) {
        struct stat status { };
        if (::stat(folder.c_str(), &status) == 0 && status.st_uid != ::geteuid())
            return folder;
    }
    return std::nullopt;
}

fs::path HomeFolderOfEnvironment()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(geteuid()))
        return user->pw_dir;
    return "/";
}

} // namespace installer::xdg
