#pragma once

#include "FileError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace installer::xdg {

// The places a Linux installation puts things, all of them the user's own:
// her XDG folders and LibreOffice's user profile.
struct LinuxPaths {
    std::filesystem::path fontsFolder;      // the user's fonts
    std::filesystem::path templatesFolder;  // LibreOffice's user template folder
    std::filesystem::path installFolder;    // the program folder
    std::filesystem::path fontconfigFolder; // the user's fontconfig conf.d, for the font alias
    std::filesystem::path lockFile;         // held while an installation runs
    // Where the user's own files of the installation's names (a font, the
    // alias) are set aside until the removal puts them back.
    std::filesystem::path keptFolder;

    // From the XDG base folders of the environment. The templates and
    // fontconfig folders are those of LibreOffice from Flatpak when only
    // that office has a user profile.
    static LinuxPaths FromEnvironment();
};

// A Linux path (any bytes but NUL) as the installation's UTF-16 text, and
// back. UTF-8 is decoded; a byte that is not part of valid UTF-8 becomes
// U+DC80 + (byte - 0x80), a lone surrogate that no decoded name holds, and
// a backslash becomes U+F05C, so that the text's backslash-free form holds
// for every name. A name that holds U+F05C itself keeps it as escaped bytes.
// NativeName(Utf16Name(bytes)) == bytes for every name, and the same for
// PathOfText and PathText.
std::u16string Utf16Name(std::string_view bytes);
std::string NativeName(std::u16string_view name);
std::u16string PathText(const std::filesystem::path& path);
std::filesystem::path PathOfText(std::u16string_view text);

// The configuration folder of LibreOffice from Flatpak, below the home folder.
inline constexpr char kFlatpakOfficeConfig[] = ".var/app/org.libreoffice.LibreOffice/config";

// The Windows folder the probe reports for the wizard to show; nothing is
// installed there.
inline constexpr std::u16string_view kWindowsFolderName = u"C:\\WINDOWS";

// The login name of the user running the installer.
std::u16string LoginName();

// The failure kind of an errno value. No word processor on Linux holds its
// files open against writers, so nothing here is a Permission failure:
// missing rights and read-only media are Denied.
FailureKind FailureKindOf(int errorNumber);

} // namespace installer::xdg
