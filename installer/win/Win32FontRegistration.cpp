#include "PendingMoves.h"
#include "Registry.h"
#include "TrueTypeNames.h"
#include "WholeFile.h"
#include "Win32FileSystem.h"
#include "WinPaths.h"
#include "WinText.h"

#include <windows.h>

#include <string>

namespace installer::win {

using glyphboard::win::ToUtf8;
using glyphboard::win::ToWide;

namespace {

[[noreturn]] void Fail(const std::u16string& fontFile, const std::string& reason, DWORD code)
{
    throw FileError(FailureKindOf(code), "cannot register the font \"" + ToUtf8(fontFile) + "\": " + reason
                                             + " (error " + std::to_string(code) + ")");
}

bool InMachineFontsFolder(const std::u16string& fontFile)
{
    wchar_t windows[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length > MAX_PATH)
        return true;
    std::wstring machineFonts = windows;
    if (machineFonts.back() != L'\\')
        machineFonts += L'\\';
    machineFonts += L"Fonts";
    const std::wstring folder = ToWide(FolderOf(fontFile));
    return CompareStringOrdinal(folder.c_str(), static_cast<int>(folder.size()), machineFonts.c_str(),
                                static_cast<int>(machineFonts.size()), TRUE)
           == CSTR_EQUAL;
}

void TellWindowsFontsChanged()
{
    // Running programs (the word processor among them) reread their font
    // lists ("WM_FONTCHANGE message"); a window that does not answer within
    // a second is not waited for.
    SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
}

} // namespace

void Win32FileSystem::UnloadFont(const std::u16string& fontFile)
{
    // Every AddFontResourceW counts; the file is free once each has been
    // undone ("RemoveFontResourceW function (wingdi.h)"). A few rounds are
    // enough for the installations before this one.
    const std::wstring path = ToWide(fontFile);
    bool removed = false;
    for (int round = 0; round < 16 && RemoveFontResourceW(path.c_str()); ++round)
        removed = true;
    if (removed)
        TellWindowsFontsChanged();
}

void Win32FileSystem::RegisterFont(const std::u16string& fontFile)
{
    const glyphboard::win::WholeFile file = glyphboard::win::ReadWholeFile(ToWide(fontFile));
    if (!file.Read())
        Fail(fontFile, "cannot read it", file.error);
    const std::optional<std::u16string> fullName = TrueTypeFullName(file.bytes);
    if (!fullName || fullName->empty())
        Fail(fontFile, "it is not a TrueType font with a name", ERROR_INVALID_DATA);

    // Loaded first: a file the system cannot use is not entered in the list.
    if (AddFontResourceW(ToWide(fontFile).c_str()) == 0)
        Fail(fontFile, "the system cannot load it", ERROR_INVALID_DATA);
    // A removal while the system held the font left its deletion for the
    // next start; the font registered now would go then. That deletion is
    // taken back.
    const std::wstring path = ToWide(fontFile);
    DropPendingMoves([&](const std::wstring& source, const std::wstring& destination) {
        return destination.empty()
               && CompareStringOrdinal(source.c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL;
    });

    // A font in the Windows fonts folder is the machine's: HKLM, with its
    // file name alone as the entry's data, as the system's own entries have
    // it. Any other is the user's own: HKCU, with the full path.
    const bool machine = InMachineFontsFolder(fontFile);
    const LSTATUS status = glyphboard::win::SetRegistryString(
        machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kFontsRegistryKey,
        ToWide(*fullName + u" (TrueType)").c_str(), ToWide(machine ? FileNameOf(fontFile) : fontFile));
    if (status != ERROR_SUCCESS)
        Fail(fontFile, "cannot enter it in the registry", static_cast<DWORD>(status));

    TellWindowsFontsChanged();
}

} // namespace installer::win
