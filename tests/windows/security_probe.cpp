// Reads a security descriptor string as Windows reads it and says who owns
// what it guards, whether its list is protected, and which accounts may
// change or only read it:
//
//   security_probe sddl <SDDL>
//
// prints "owner <account>; protected|inherits; may change: <accounts>;
// may read: <accounts>", the accounts by name where they are well known,
// each list sorted; exit code 1 when Windows does not take the string.

#include <windows.h>
#include <sddl.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::wstring AccountOf(PSID sid)
{
    const struct {
        WELL_KNOWN_SID_TYPE type;
        const wchar_t* name;
    } known[] = {
        {WinBuiltinAdministratorsSid, L"administrators"},
        {WinLocalSystemSid, L"system"},
        {WinWorldSid, L"everyone"},
        {WinBuiltinUsersSid, L"users"},
        {WinAuthenticatedUserSid, L"authenticated users"},
        {WinCreatorOwnerSid, L"creator owner"},
    };
    for (const auto& account : known) {
        if (IsWellKnownSid(sid, account.type))
            return account.name;
    }
    LPWSTR text = nullptr;
    std::wstring name = L"?";
    if (ConvertSidToStringSidW(sid, &text)) {
        name = text;
        LocalFree(text);
    }
    return name;
}

std::wstring Joined(const std::set<std::wstring>& accounts)
{
    std::wstring text;
    for (const std::wstring& account : accounts)
        text += (text.empty() ? L"" : L" ") + account;
    return text.empty() ? L"none" : text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 || std::wstring(argv[1]) != L"sddl") {
        std::fwprintf(stderr, L"usage: security_probe sddl <SDDL>\n");
        return 2;
    }
    // "ConvertStringSecurityDescriptorToSecurityDescriptorW function
    // (sddl.h)": Windows' own reading of the string, which a Windows
    // Installer package's MsiLockPermissionsEx table also goes through.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(argv[2], SDDL_REVISION_1, &descriptor, nullptr)) {
        std::wprintf(L"not a security descriptor (error %lu)\n", GetLastError());
        return 1;
    }
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    BOOL present = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);

    // Generic rights as a file's ("File Security and Access Rights"), and
    // every right that changes a file, a folder or who may.
    GENERIC_MAPPING files = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    constexpr ACCESS_MASK changes = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES
                                    | FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;
    std::set<std::wstring> changing;
    std::set<std::wstring> reading;
    for (DWORD i = 0; present && dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER* header = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&header)) || header->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
        ACCESS_MASK mask = ace->Mask;
        MapGenericMask(&mask, &files);
        const std::wstring account = AccountOf(reinterpret_cast<PSID>(&ace->SidStart));
        (mask & changes ? changing : reading).insert(account);
    }
    for (const std::wstring& account : changing)
        reading.erase(account);
    std::wprintf(L"owner %ls; %ls; may change: %ls; may read: %ls\n", owner ? AccountOf(owner).c_str() : L"none",
                 control & SE_DACL_PROTECTED ? L"protected" : L"inherits", Joined(changing).c_str(),
                 Joined(reading).c_str());
    LocalFree(descriptor);
    return 0;
}
