#include "Registry.h"

namespace glyphboard::win {

// "RegGetValueW function (winreg.h)": asked without a buffer it gives the
// size the data needs, in bytes, its terminating null included; a value
// that grows between the two calls answers ERROR_MORE_DATA and is asked
// again. RRF_NOEXPAND keeps a REG_EXPAND_SZ as it is stored.
std::optional<std::wstring> RegistryString(HKEY root, const std::wstring& key, const wchar_t* name)
{
    constexpr DWORD kStrings = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    for (;;) {
        DWORD size = 0;
        if (RegGetValueW(root, key.c_str(), name, kStrings, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LSTATUS status = RegGetValueW(root, key.c_str(), name, kStrings, nullptr, text.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        text.resize(size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return text;
    }
}

std::optional<DWORD> RegistryNumber(HKEY root, const std::wstring& key, const wchar_t* name)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &number, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

// "RegSetKeyValueW function (winreg.h)": a missing key is made, with a
// default security descriptor; a string's size counts its terminating
// null.
LSTATUS SetRegistryString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text,
                          DWORD type)
{
    return RegSetKeyValueW(root, key.c_str(), name, type, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

LSTATUS SetRegistryNumber(HKEY root, const std::wstring& key, const wchar_t* name, DWORD number)
{
    return RegSetKeyValueW(root, key.c_str(), name, REG_DWORD, &number, sizeof number);
}

} // namespace glyphboard::win
