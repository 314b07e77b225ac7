#include "PendingUserPart.h"

#include "InstallerSwitches.h"
#include "Registry.h"
#include "UserPartRetry.h"
#include "WinText.h"

#include <windows.h>

#include <string>

namespace palette {

// The program run is the installer beside this program, not the command
// the registry holds: the value only says that her part is still to come.
void CompletePendingUserPart()
{
    using glyphboard::win::kRunKey;
    using glyphboard::win::kUserPartRetryValue;
    if (!glyphboard::win::RegistryString(HKEY_CURRENT_USER, kRunKey, kUserPartRetryValue))
        return;
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return;
    path.resize(length);
    const std::wstring installer = path.substr(0, path.find_last_of(L'\\') + 1) + L"Glyphinstall.exe";
    if (GetFileAttributesW(installer.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    std::wstring command = L"\"" + installer + L"\" " + glyphboard::win::ToWide(glyphboard::UserPartSwitches());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(installer.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

} // namespace palette
