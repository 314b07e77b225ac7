#include "LinuxPaths.h"

#include "Utf8.h"

#include <utility>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace installer::xdg {
namespace {

namespace fs = std::filesystem;

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(geteuid()))
        return user->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, otherwise
// its default below the home folder.
fs::path XdgFolder(const char* variable, const fs::path& fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute())
        return value;
    return HomeFolder() / fallbackBelowHome;
}

constexpr char16_t kEscapedBackslash = 0xF05C;
constexpr char16_t kFirstByteEscape = 0xDC80; // stands for the byte 0x80

} // namespace

LinuxPaths LinuxPaths::FromEnvironment()
{
    const fs::path data = XdgFolder("XDG_DATA_HOME", ".local/share");
    const fs::path config = XdgFolder("XDG_CONFIG_HOME", ".config");
    const fs::path cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    // A LibreOffice from Flatpak keeps its profile and its fontconfig
    // settings in its own folder, where XDG_CONFIG_HOME points inside its
    // sandbox; it sees the user's fonts folder as it is. It is the office
    // served when it is the only one with a profile.
    fs::path officeConfig = config;
    const fs::path flatpakConfig = HomeFolder() / kFlatpakOfficeConfig;
    std::error_code error;
    if (!fs::is_directory(config / "libreoffice/4/user", error)
        && fs::is_directory(flatpakConfig / "libreoffice/4/user", error))
        officeConfig = flatpakConfig;
    return {data / "fonts",
            officeConfig / "libreoffice/4/user/template",
            data / "Nurvel",
            officeConfig / "fontconfig/conf.d",
            cache / "glyphinstall.lock",
            data / "glyphboard-kept"};
}

std::u16string PathText(const fs::path& path)
{
    return Utf16Name(path.native());
}

fs::path PathOfText(std::u16string_view text)
{
    return NativeName(text);
}

std::u16string LoginName()
{
    if (const passwd* user = getpwuid(geteuid()))
        return Utf16Name(user->pw_name);
    if (const char* name = std::getenv("LOGNAME"))
        return Utf16Name(name);
    return {};
}

std::u16string Utf16Name(std::string_view bytes)
{
    std::u16string name;
    while (!bytes.empty()) {
        const auto [code, length] = glyphboard::DecodeUtf8At(bytes, 0);
        if (code == u'\\') {
            name += kEscapedBackslash;
        } else if (length == 0 || code == kEscapedBackslash) {
            // Escape the stray byte, or each byte of a real U+F05C.
            const std::size_t escaped = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < escaped; ++i)
                name += char16_t(kFirstByteEscape + (static_cast<unsigned char>(bytes[i]) - 0x80));
            bytes.remove_prefix(escaped);
            continue;
        } else {
            glyphboard::AppendUtf16(name, code);
        }
        bytes.remove_prefix(length);
    }
    return name;
}

std::string NativeName(std::u16string_view name)
{
    std::string bytes;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00
                          && name[i + 1] <= 0xDFFF;
        if (pair) {
            glyphboard::AppendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (name[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= kFirstByteEscape && unit <= kFirstByteEscape + 0x7F) {
            bytes += char(0x80 + (unit - kFirstByteEscape));
        } else if (unit == kEscapedBackslash) {
            bytes += '\\';
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            glyphboard::AppendUtf8(bytes, 0xFFFD); // a lone surrogate names no byte
        } else {
            glyphboard::AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

FailureKind FailureKindOf(int errorNumber)
{
    const struct {
        int error;
        FailureKind kind;
    } kinds[] = {
        {EACCES, FailureKind::Denied},   {EPERM, FailureKind::Denied},     {EROFS, FailureKind::Denied},
        {ENOSPC, FailureKind::NoSpace},  {EDQUOT, FailureKind::NoSpace},   {EFBIG, FailureKind::NoSpace},
        {ENOENT, FailureKind::NotFound}, {ENOTDIR, FailureKind::NotFound},
    };
    for (const auto& [error, kind] : kinds) {
        if (errorNumber == error)
            return kind;
    }
    return FailureKind::Other;
}

} // namespace installer::xdg
