#pragma once

// Registry values as both programs read and write them.

#include <windows.h>

#include <optional>
#include <string>

namespace glyphboard::win {

// A string value (REG_SZ, or REG_EXPAND_SZ as it is stored, unexpanded) of
// the key below `root`, whatever its length; nothing when the key or the
// value is missing or the value holds no string. A null `name` is the
// key's default value.
std::optional<std::wstring> RegistryString(HKEY root, const std::wstring& key, const wchar_t* name);
// A REG_DWORD value, or nothing.
std::optional<DWORD> RegistryNumber(HKEY root, const std::wstring& key, const wchar_t* name);

// Sets a value of the key below `root`, making the key where it is
// missing; the system's status.
LSTATUS SetRegistryString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text,
                          DWORD type = REG_SZ);
LSTATUS SetRegistryNumber(HKEY root, const std::wstring& key, const wchar_t* name, DWORD number);

} // namespace glyphboard::win
