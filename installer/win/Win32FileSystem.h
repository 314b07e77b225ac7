#pragma once

#include "FileError.h"
#include "PlatformSteps.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace installer::win {

// The installation's steps on Windows, through the wide Win32 calls, so
// that no path is narrowed to the ANSI code page; Win32Steps hands them to
// the installation. A copy is written to a temporary file in the
// destination's folder and moved into place, so a failure never leaves the
// destination half written.
class Win32FileSystem final {
public:
    void CopyFileReplacing(const std::u16string& source, const std::u16string& destination);
    void CopyFileNew(const std::u16string& source, const std::u16string& destination);
    void CreateFolder(const std::u16string& path);
    void TestFolderExists(const std::u16string& path);
    bool Exists(const std::u16string& path);
    void TestReadable(const std::u16string& path);
    bool SameContents(const std::u16string& first, const std::u16string& second);
    std::vector<std::u16string> FolderEntries(const std::u16string& folder);
    // Enters the font under the machine's Fonts registry key (the user's, for
    // a font in her own fonts folder), loads it with
    // AddFontResourceW and tells every window that the fonts changed
    // (Win32FontRegistration.cpp).
    void RegisterFont(const std::u16string& fontFile);

    // The templates folder inside the roaming folder (in the Documents and
    // Settings form where the system names none), the Windows fonts folder
    // for the machine and the user's own fonts folder (Windows 10 1809 and
    // later), the program folder c:\Nurvel, and the start menu per scope
    // (Win32InstallPlaces.cpp).
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts);
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name);
    std::optional<std::u16string> RoamingAppDataFolder();
    bool MayWriteInFolder(const std::u16string& folder);
    void UnloadFont(const std::u16string& fontFile);
    void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination);
    // The program folder, only the installing side's (Win32ProgramFolder.cpp).
    void TestProgramFolder(const std::u16string& path);
    void RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names);

    // A mutex in the installers' private namespace (Win32InstallPlaces.cpp).
    bool LockInstallation();
    void UnlockInstallation();

    Win32FileSystem() = default;
    ~Win32FileSystem();
    Win32FileSystem(const Win32FileSystem&) = delete;
    Win32FileSystem& operator=(const Win32FileSystem&) = delete;

private:
    void ReleaseHeldFolder();

    void* lock_ = nullptr;      // the mutex while this installer holds it
    void* namespace_ = nullptr; // the installers' private namespace, once opened
    // The program folder this run has made its own, held open until the run
    // ends so that nobody renames or removes it meanwhile.
    void* heldFolder_ = nullptr;
    std::wstring heldFolderPath_;
};

// The installation's set of steps over the Windows layer: the file
// operations above, what makes the program known to the system
// (Win32Registration.cpp) and what takes it away (Win32Removal.cpp).
PlatformSteps Win32Steps(Win32FileSystem& files);

// The program folder; the letter case of its drive means nothing.
inline constexpr char16_t kProgramFolder[] = u"c:\\Nurvel";

// The fonts folder of the user's own account, made if it is missing;
// nothing where this system version has no fonts of a user's own.
std::optional<std::u16string> UserFontsFolder();

// The name of the installers' mutex where the system has no private
// namespaces, in the namespace of the whole machine: two users'
// installers write the same install folder.
inline constexpr wchar_t kInstallationMutex[] = L"Global\\GlyphinstallInstallation";

// True when the process runs with an administrator's full rights.
bool IsElevated();

// The SID of the user the process runs as, in its string form.
std::wstring UserSid();

// Looks at what stands at the path without following it and changes
// nothing: fails (NotOwn) when it is a link to another place (a junction
// or symbolic link) or a file; a folder, or nothing, passes.
void TestPlainFolder(const std::u16string& path);

// The program folder's security descriptor as a string ("Security
// Descriptor String Format"): its owner and its protected list, for an
// installation with an administrator's rights or without them.
std::wstring ProgramFolderSecurity(bool elevated);

// True when a folder's descriptor is one the program folder may keep: owned
// by the installing side, its list protected, and no entry that lets an
// account other than that side and the system change the folder or what
// it holds.
bool IsProgramFolderSecurity(void* descriptor, bool elevated);

// The list of installed fonts, under HKLM for the machine's and under HKCU
// for a user's own: value "<full name> (TrueType)", data the file's name
// inside the Windows fonts folder, or the full path of a user's own font.
inline constexpr wchar_t kFontsRegistryKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// A user's commands run once at her next sign-in ("Run and RunOnce Registry
// Keys"): a font that Windows holds is replaced there by a value named
// kRestartMovePrefix followed by the font's file name, whose data is
// `cmd.exe /d /c move /y "<temporary copy>" "<font>"`.
inline constexpr wchar_t kRunOnceKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline constexpr wchar_t kRestartMovePrefix[] = L"Glyphinstall ";
inline constexpr std::size_t kLongestSignInCommand = 260;

// How the installation treats a Win32 error code: a file held open or
// locked by another program, or a write-protected medium, is a permission
// failure; everything else is Other.
FailureKind FailureKindOf(std::uint32_t errorCode);

} // namespace installer::win
