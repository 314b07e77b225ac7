#include "RegistryRecentStore.h"

#include <windows.h>

namespace palette {
namespace {

constexpr wchar_t kKey[] = L"Software\\Glyphboard";
constexpr wchar_t kValue[] = L"RecentSymbols";
// Fourteen short lines are far less; a bigger value is not ours.
constexpr DWORD kLargestList = 4096;

} // namespace

// The value is REG_BINARY: the stored form is bytes, read back as written
// ("RegQueryValueExW function (winreg.h)" returns REG_BINARY data unchanged,
// without the terminator handling of string types).
std::optional<std::string> RegistryRecentStore::Read() const
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::string text(kLargestList, '\0');
    DWORD type = 0;
    DWORD size = kLargestList;
    const LSTATUS status =
        RegQueryValueExW(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_BINARY)
        return std::nullopt;
    text.resize(size);
    return text;
}

// "RegSetValueExW function (winreg.h)": the value's data is replaced whole.
bool RegistryRecentStore::Write(std::string_view text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExW(key, kValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(text.data()),
                                          static_cast<DWORD>(text.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

} // namespace palette
