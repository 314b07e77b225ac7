#include "SystemDllsOnly.h"

#include <windows.h>

namespace glyphboard::win {

// "SetDefaultDllDirectories function (libloaderapi.h)": the search path of
// every later LoadLibrary and LoadLibraryEx without search flags,
// LOAD_LIBRARY_SEARCH_SYSTEM32 alone leaving out the application's folder
// and the current one. Windows 7 and Vista have it only with update
// KB2533623, so it is bound by name; without it, "SetDllDirectoryW function
// (winbase.h)" with an empty string at least takes the current folder out
// of the search.
void LoadDllsFromSystemOnly()
{
    using SetDefaultCall = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefault = kernel ? reinterpret_cast<SetDefaultCall>(
                                reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")))
                                   : nullptr;
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
}

} // namespace glyphboard::win
