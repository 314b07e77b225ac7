// The program folder c:\Nurvel belongs to the installing side alone.
// Whatever lies there runs with the rights of every teacher who starts the
// palette, and with the system's when IT removes the product, so any
// account that could write there could take the computer over. Nothing
// that stood there before is trusted or followed: a link is refused before
// anything is changed, another account's folder is taken away whole
// (never through a link) and made anew, and the program's own folder keeps
// nothing but the plan's files.

#include "Win32FileSystem.h"

#include "ProgramFolderAccess.h"
#include "WinPaths.h"
#include "WinText.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace installer::win {

using glyphboard::win::FromWide;
using glyphboard::win::ToUtf8;
using glyphboard::win::ToWide;

namespace {

// The well-known accounts, as "Well-known SIDs" names them.
constexpr wchar_t kSystemSid[] = L"S-1-5-18";
constexpr wchar_t kAdministratorsSid[] = L"S-1-5-32-544";

// Rights that change a folder or what it holds ("File Security and Access
// Rights", "Access Mask"): writing or adding files and folders, deleting
// them, their attributes, and the owner and the list themselves.
constexpr ACCESS_MASK kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD
                                        | FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE
                                        | GENERIC_ALL | MAXIMUM_ALLOWED;

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) { }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.Release()) { }
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other) {
            if (IsOpen())
                CloseHandle(handle_);
            handle_ = other.Release();
        }
        return *this;
    }
    ~Handle()
    {
        if (IsOpen())
            CloseHandle(handle_);
    }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

[[noreturn]] void NotOwn(const std::u16string& path, const std::string& why)
{
    throw FileError(FailureKind::NotOwn, "\"" + ToUtf8(path) + "\" " + why + "; nothing was changed");
}

[[noreturn]] void Fail(const std::string& what, const std::wstring& path, DWORD code)
{
    throw FileError(FailureKindOf(code),
                    what + " \"" + ToUtf8(FromWide(path)) + "\" (error " + std::to_string(code) + ")");
}

// Opens what the path names itself, a link too, never what a link leads to
// ("CreateFileW function (fileapi.h)": FILE_FLAG_OPEN_REPARSE_POINT; a
// folder needs FILE_FLAG_BACKUP_SEMANTICS, which with the backup and
// restore privileges also opens what the access list would refuse).
// Without FILE_SHARE_DELETE nobody can rename or remove it while it is open.
Handle OpenItself(const std::wstring& path, DWORD access, DWORD share)
{
    return Handle(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The path the system reaches through the handle, every link resolved
// ("GetFinalPathNameByHandleW function (fileapi.h)").
std::wstring FinalPath(HANDLE handle)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// What stands at a path, looked at without following it.
struct Look {
    bool exists = false;
    bool link = false;   // a reparse point, or a name that leads elsewhere
    bool folder = false; // a folder itself, not a link to one
    DWORD links = 0;     // the file's names, hard links included
    std::wstring leadsTo;
};

// A link is told by its reparse point, and also by where the handle ends
// up: the final path of an entry must be its folder's followed by its
// name, whatever the file system reports of itself.
Look LookAt(HANDLE handle, const std::wstring& expectedFinal)
{
    Look look;
    look.exists = true;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(handle, &info))
        return look;
    look.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    look.links = info.nNumberOfLinks;
    look.leadsTo = FinalPath(handle);
    look.link =
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !SamePath(look.leadsTo, expectedFinal);
    if (look.link)
        look.folder = false;
    return look;
}

// The final path the entry `name` of a folder must have.
std::wstring FinalOfEntry(const std::wstring& folderFinal, const std::wstring& name)
{
    return folderFinal + (folderFinal.ends_with(L'\\') ? L"" : L"\\") + name;
}

// The final path of the folder that holds `path`.
std::wstring FinalOfParent(const std::wstring& path)
{
    const std::wstring parent = ToWide(FolderOf(FromWide(path)));
    const Handle handle(CreateFileW(parent.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.IsOpen() ? FinalPath(handle.Get()) : std::wstring();
}

std::wstring SidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &text))
        return {};
    std::wstring result = text;
    LocalFree(text);
    return result;
}

// The accounts the program folder belongs to: administrators and the
// system for an installation with an administrator's rights, else the
// installing user and the system.
std::vector<std::wstring> OwningAccounts(bool elevated)
{
    if (elevated)
        return {kAdministratorsSid, kSystemSid};
    return {UserSid(), kSystemSid, kAdministratorsSid};
}

bool Among(const std::vector<std::wstring>& sids, const std::wstring& sid)
{
    return std::find(sids.begin(), sids.end(), sid) != sids.end();
}

// Lets this process take any file over, where its account holds the
// rights ("Privilege Constants": SE_TAKE_OWNERSHIP_NAME, SE_RESTORE_NAME,
// SE_BACKUP_NAME; "AdjustTokenPrivileges function (securitybaseapi.h)").
// Administrators and the system hold them, disabled until asked for.
void EnableTakeOverPrivileges()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    for (const wchar_t* name : {L"SeTakeOwnershipPrivilege", L"SeRestorePrivilege", L"SeBackupPrivilege"}) {
        TOKEN_PRIVILEGES privileges = {1, {{{0, 0}, SE_PRIVILEGE_ENABLED}}};
        if (LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
    CloseHandle(token);
}

using Descriptor = std::unique_ptr<void, decltype(&LocalFree)>;

Descriptor DescriptorOf(const std::wstring& sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return Descriptor(nullptr, &LocalFree);
    return Descriptor(descriptor, &LocalFree);
}

// Makes the folder with its owner and list from the first moment
// ("CreateDirectoryW function (fileapi.h)": lpSecurityAttributes).
void CreateProgramFolder(const std::wstring& path, bool elevated)
{
    const Descriptor descriptor = DescriptorOf(ProgramFolderSecurity(elevated));
    if (!descriptor)
        Fail("cannot describe the access list of", path, GetLastError());
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.get(), FALSE};
    if (!CreateDirectoryW(path.c_str(), &attributes))
        Fail("cannot create the folder", path, GetLastError());
}

// The entries of a folder, by name, read through a handle to it
// ("GetFileInformationByHandleEx function (fileapi.h)",
// FileFullDirectoryRestartInfo then FileFullDirectoryInfo; the handle
// needs FILE_LIST_DIRECTORY), so that they are the entries of the folder
// looked at, whatever its name leads to meanwhile.
std::vector<std::wstring> EntriesOf(HANDLE folder)
{
    std::vector<std::wstring> names;
    alignas(FILE_FULL_DIR_INFO) char buffer[16384];
    FILE_INFO_BY_HANDLE_CLASS kind = FileFullDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder, kind, buffer, sizeof buffer)) {
        kind = FileFullDirectoryInfo;
        for (std::size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer + at);
            const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..")
                names.push_back(name);
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
    }
    return names;
}

// Takes away a file, a link or a folder with all it holds, never following
// a link: a link goes itself, and what it leads to stays. The entry is
// opened itself and marked for deletion through its own handle
// ("SetFileInformationByHandle function (fileapi.h)", FileDispositionInfo),
// so that nothing put in its place meanwhile is deleted; a folder stays
// open without FILE_SHARE_DELETE while its entries go, so that nobody can
// swap it for a link.
void TakeAway(const std::wstring& path, const std::wstring& expectedFinal)
{
    const Handle handle =
        OpenItself(path, DELETE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE,
                   FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!handle.IsOpen()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return;
        Fail("cannot remove", path, error);
    }
    const Look look = LookAt(handle.Get(), expectedFinal);
    if (look.folder) {
        for (const std::wstring& name : EntriesOf(handle.Get()))
            TakeAway(path + L"\\" + name, FinalOfEntry(expectedFinal, name));
    }
    // A read-only file refuses to be deleted; its attributes go first.
    FILE_BASIC_INFO basic = {};
    if (GetFileInformationByHandleEx(handle.Get(), FileBasicInfo, &basic, sizeof basic)
        && (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        basic.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
        SetFileInformationByHandle(handle.Get(), FileBasicInfo, &basic, sizeof basic);
    }
    FILE_DISPOSITION_INFO disposition = {TRUE};
    if (!SetFileInformationByHandle(handle.Get(), FileDispositionInfo, &disposition, sizeof disposition))
        Fail("cannot remove", path, GetLastError());
}

bool Named(const std::vector<std::u16string>& names, const std::wstring& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::u16string& kept) {
        return CompareStringOrdinal(ToWide(kept).c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL;
    });
}

// Keeps only the plan's files, each a plain file with no other name, and
// gives each the folder's owner ("SetSecurityInfo function (aclapi.h)",
// through a handle to the file itself). Anything else goes: another name,
// a folder, a link, a hard link that another folder shares.
void KeepOnly(HANDLE held, const std::wstring& folder, const std::vector<std::u16string>& names, PSID owner)
{
    const std::wstring folderFinal = FinalPath(held);
    for (const std::wstring& name : EntriesOf(held)) {
        const std::wstring path = folder + L"\\" + name;
        const std::wstring expected = FinalOfEntry(folderFinal, name);
        bool keep = false;
        if (Named(names, name)) {
            const Handle file = OpenItself(path, READ_CONTROL | WRITE_OWNER | FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
            const Look look = file.IsOpen() ? LookAt(file.Get(), expected) : Look{};
            keep = look.exists && !look.link && !look.folder && look.links == 1;
            if (keep) {
                const DWORD status = SetSecurityInfo(file.Get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner,
                                                     nullptr, nullptr, nullptr);
                if (status != ERROR_SUCCESS)
                    Fail("cannot set the owner of", path, status);
            }
        }
        if (!keep)
            TakeAway(path, expected);
    }
    // What could not be taken away (a link that the file system keeps)
    // leaves the folder not the program's own.
    for (const std::wstring& name : EntriesOf(held)) {
        if (!Named(names, name))
            Fail("cannot remove", folder + L"\\" + name, ERROR_ACCESS_DENIED);
    }
}

} // namespace

std::wstring UserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::unique_ptr<BYTE[]> buffer(new BYTE[size ? size : 1]);
    std::wstring sid;
    if (GetTokenInformation(token, TokenUser, buffer.get(), size, &size))
        sid = SidText(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid);
    CloseHandle(token);
    return sid;
}

// The descriptor ProgramFolderAccess.h spells, owned by the administrators
// or by the installing user without their rights.
std::wstring ProgramFolderSecurity(bool elevated)
{
    return ToWide(ProgramFolderSddl(elevated ? kAdministratorsOwner : FromWide(UserSid())));
}

bool IsProgramFolderSecurity(void* descriptor, bool elevated)
{
    const std::vector<std::wstring> owning = OwningAccounts(elevated);
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (!descriptor || !GetSecurityDescriptorOwner(descriptor, &owner, &defaulted)
        || !Among(elevated ? std::vector<std::wstring>{kAdministratorsSid, kSystemSid}
                           : std::vector<std::wstring>{UserSid()},
                  SidText(owner)))
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision) || !(control & SE_DACL_PROTECTED))
        return false;
    BOOL present = FALSE;
    PACL dacl = nullptr;
    // No list at all would let everyone do everything.
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl)
        return false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACE_HEADER* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)))
            return false;
        // A denial takes nothing from the owners; an entry of another kind
        // (object, callback, conditional) is none the installation makes.
        if (ace->AceType == ACCESS_DENIED_ACE_TYPE)
            continue;
        if (ace->AceType != ACCESS_ALLOWED_ACE_TYPE)
            return false;
        const auto* allowed = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
        if ((allowed->Mask & kChangingRights) && !Among(owning, SidText(const_cast<DWORD*>(&allowed->SidStart))))
            return false;
    }
    return true;
}

namespace {

// Looks at the folder through a handle to what the path names itself:
// fails (NotOwn) when it is a link or a file, or, without an
// administrator's rights, another account's folder, which only they could
// take over. True when its owner and list are the program folder's own.
bool Inspect(HANDLE handle, const std::u16string& path, bool checkOwner, bool elevated)
{
    const std::wstring folder = ToWide(path);
    const Look look = LookAt(handle, FinalOfEntry(FinalOfParent(folder), ToWide(FileNameOf(path))));
    if (look.link)
        NotOwn(path, "is a link (a junction or symbolic link) to \"" + ToUtf8(FromWide(look.leadsTo)) + "\"");
    if (!look.folder)
        NotOwn(path, "is a file, not a folder");
    if (!checkOwner)
        return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD status =
        GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, nullptr, nullptr, &descriptor);
    const std::wstring sid = status == ERROR_SUCCESS ? SidText(owner) : std::wstring();
    const bool own = status == ERROR_SUCCESS && IsProgramFolderSecurity(descriptor, elevated);
    LocalFree(descriptor);
    if (!elevated && sid != UserSid())
        NotOwn(path, "belongs to another account (" + ToUtf8(FromWide(sid)) + ")");
    return own;
}

// A handle to what the path names itself, kept from being renamed or
// removed while it is open; not open when nothing is there.
Handle OpenFolderItself(const std::u16string& path, DWORD access)
{
    Handle handle = OpenItself(ToWide(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!handle.IsOpen()) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            NotOwn(path, "cannot be looked at (error " + std::to_string(error) + ")");
    }
    return handle;
}

} // namespace

void TestPlainFolder(const std::u16string& path)
{
    const Handle handle = OpenFolderItself(path, FILE_READ_ATTRIBUTES);
    if (handle.IsOpen())
        Inspect(handle.Get(), path, false, true);
}

void Win32FileSystem::TestProgramFolder(const std::u16string& path)
{
    const Handle handle = OpenFolderItself(path, READ_CONTROL | FILE_READ_ATTRIBUTES);
    if (handle.IsOpen())
        Inspect(handle.Get(), path, true, IsElevated());
}

void Win32FileSystem::RestrictFolder(const std::u16string& path, const std::vector<std::u16string>& names)
{
    const bool elevated = IsElevated();
    const std::wstring folder = ToWide(path);
    if (elevated)
        EnableTakeOverPrivileges();
    // A folder this run has made its own already (it holds it open since)
    // needs no second look at its list.
    if (!heldFolder_ || !SamePath(heldFolderPath_, folder)) {
        ReleaseHeldFolder();
        // Looked at and kept through the same handle, so that nothing can
        // take its place between the look and the work in it.
        Handle existing =
            OpenFolderItself(path, READ_CONTROL | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE);
        const bool own = existing.IsOpen() && Inspect(existing.Get(), path, true, elevated);
        if (!own) {
            // Another account's folder, or one whose list lets others
            // write: it goes whole, never followed, and is made anew.
            if (existing.IsOpen()) {
                existing = Handle();
                TakeAway(folder, FinalOfEntry(FinalOfParent(folder), ToWide(FileNameOf(path))));
            }
            CreateProgramFolder(folder, elevated);
            existing = OpenFolderItself(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE);
            if (!existing.IsOpen())
                Fail("cannot open the folder", folder, GetLastError());
            Inspect(existing.Get(), path, false, elevated);
        }
        // Held open until the installation ends: nobody can rename or
        // remove it meanwhile, nor put a link in its place.
        heldFolder_ = existing.Release();
        heldFolderPath_ = folder;
    }
    const Descriptor owner = DescriptorOf(L"O:" + std::wstring(elevated ? L"BA" : UserSid()));
    PSID ownerSid = nullptr;
    BOOL defaulted = FALSE;
    if (!owner || !GetSecurityDescriptorOwner(owner.get(), &ownerSid, &defaulted))
        Fail("cannot name the owner of", folder, GetLastError());
    KeepOnly(heldFolder_, folder, names, ownerSid);
}

void Win32FileSystem::ReleaseHeldFolder()
{
    if (heldFolder_)
        CloseHandle(heldFolder_);
    heldFolder_ = nullptr;
    heldFolderPath_.clear();
}

} // namespace installer::win
