#include "RunningOffice.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace installer::xdg {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The NUL-separated entries of /proc/<pid>/cmdline or environ.
std::vector<std::string> Entries(const fs::path& path)
{
    std::vector<std::string> entries;
    const std::string all = ReadAll(path);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        entries.push_back(all.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return entries;
}

// The path of a file URL, its %XX escapes decoded; nothing for another URL.
std::optional<fs::path> FromFileUrl(std::string_view url)
{
    constexpr std::string_view scheme = "file://";
    if (!url.starts_with(scheme))
        return std::nullopt;
    url.remove_prefix(scheme.size());
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto hex = [&](std::size_t at) { return std::isxdigit(static_cast<unsigned char>(url[at])) != 0; };
        if (url[i] == '%' && i + 2 < url.size() && hex(i + 1) && hex(i + 2)) {
            path += char(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

// The user installation ("…/libreoffice/4") of the office process.
std::optional<fs::path> UserInstallationOf(const fs::path& process)
{
    constexpr std::string_view option = "-env:UserInstallation=";
    for (const std::string& argument : Entries(process / "cmdline")) {
        if (argument.starts_with(option))
            return FromFileUrl(std::string_view(argument).substr(option.size()));
    }
    std::optional<fs::path> home;
    std::optional<fs::path> config;
    for (const std::string& entry : Entries(process / "environ")) {
        if (entry.starts_with("HOME="))
            home = entry.substr(5);
        else if (entry.starts_with("XDG_CONFIG_HOME=") && fs::path(entry.substr(16)).is_absolute())
            config = entry.substr(16);
    }
    if (!config && home)
        config = *home / ".config";
    if (!config)
        return std::nullopt;
    return *config / "libreoffice/4";
}

bool SameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    if (fs::equivalent(a, b, error))
        return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

} // namespace

bool OfficeRunsOnProfile(const fs::path& profileFolder)
{
    const fs::path installation = profileFolder.parent_path();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        struct stat status { };
        if (::stat(entry.path().c_str(), &status) != 0 || status.st_uid != ::geteuid())
            continue;
        std::string name = ReadAll(entry.path() / "comm");
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        if (name != "soffice.bin")
            continue;
        if (const std::optional<fs::path> used = UserInstallationOf(entry.path());
            used && SameFolder(*used, installation))
            return true;
    }
    return false;
}

} // namespace installer::xdg
