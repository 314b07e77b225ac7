#include "InstalledPackage.h"

#include <windows.h>

namespace installer::win {

bool PackageInstalled()
{
    // Windows Installer's own library, from the system folder only
    // ("LoadLibraryExW function (libloaderapi.h)":
    // LOAD_LIBRARY_SEARCH_SYSTEM32): the installer often runs from a
    // downloads folder, where a DLL of that name may lie beside it.
    HMODULE msi = LoadLibraryExW(L"msi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!msi)
        return false;
    // "MsiEnumRelatedProductsW function (msi.h)": the product codes of the
    // installed and advertised products whose Property table holds the
    // upgrade code, the first at index 0; ERROR_NO_MORE_ITEMS when there
    // is none. The buffer holds a product code, 38 characters and the
    // terminating null.
    using EnumRelatedProducts = UINT(WINAPI*)(LPCWSTR, DWORD, DWORD, LPWSTR);
    const auto enumerate = reinterpret_cast<EnumRelatedProducts>(
        reinterpret_cast<void*>(GetProcAddress(msi, "MsiEnumRelatedProductsW")));
    wchar_t product[39] = {};
    const bool installed = enumerate && enumerate(kPackageUpgradeCode, 0, 0, product) == ERROR_SUCCESS;
    FreeLibrary(msi);
    return installed;
}

} // namespace installer::win
