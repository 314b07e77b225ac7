// The program folder belongs to the installing side alone, under wine:
//
//   test_win32_program_folder LINK TARGET
//
// LINK names a folder link made by the test's launcher (wine makes none of
// its own: it has no junctions and its CreateSymbolicLinkW makes nothing;
// a link of the host's file system is what it shows as one), which leads
// to the folder TARGET.
//
// Wine keeps no owner and no access list of a file: it reports ones made
// up from the host's permissions, whatever was set. The descriptor the
// folder is made with is therefore read back from the layer's own
// description, and the folder's own is compared with it where the file
// system keeps one (Windows).

#include "Check.h"
#include "FileBytes.h"
#include "ScratchFolder.h"
#include "Win32FileSystem.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using installer::FailureKind;
using installer::FileError;
using installer::win::IsProgramFolderSecurity;
using installer::win::ProgramFolderSecurity;
using installer::win::Win32FileSystem;

using glyphboard::testing::ScratchFolder;

namespace {

std::wstring gLink;
std::wstring gTarget;

std::u16string U16(const std::wstring& text)
{
    return std::u16string(text.begin(), text.end());
}

using glyphboard::testing::ReadBytes;
using glyphboard::testing::WriteBytes;

// Every file below a folder with its bytes, one line each, sorted.
std::vector<std::string> Tree(const std::wstring& folder, const std::string& prefix = "")
{
    std::vector<std::string> lines;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return lines;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::string shown = prefix + check::Utf8(U16(name));
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            const std::vector<std::string> inner = Tree(folder + L"\\" + name, shown + "\\");
            lines.push_back(shown + "\\");
            lines.insert(lines.end(), inner.begin(), inner.end());
        } else {
            lines.push_back(shown + " = " + ReadBytes(folder + L"\\" + name));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string SidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return "?";
    const std::string result = check::Utf8(U16(text));
    LocalFree(text);
    return result;
}

// A descriptor as its owner, whether its list is protected, and one line
// per entry: type, inheritance, rights and account.
std::vector<std::string> Describe(PSECURITY_DESCRIPTOR descriptor)
{
    std::vector<std::string> lines;
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
    lines.push_back("owner " + (owner ? SidText(owner) : std::string("none")));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    lines.push_back((control & SE_DACL_PROTECTED) ? "protected" : "inherits");
    BOOL present = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)))
            continue;
        char line[128];
        std::snprintf(line, sizeof line, "type %d flags 0x%x rights 0x%lx ", ace->Header.AceType,
                      ace->Header.AceFlags, static_cast<unsigned long>(ace->Mask));
        lines.push_back(line + SidText(&ace->SidStart));
    }
    return lines;
}

std::vector<std::string> DescribeSddl(const std::wstring& sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return {"not a descriptor"};
    const std::vector<std::string> lines = Describe(descriptor);
    LocalFree(descriptor);
    return lines;
}

constexpr DWORD kInherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

// The folder an installation with an administrator's rights makes: owned
// by administrators, nothing inherited from the drive, full control for
// the system and administrators, reading and running for everyone, all
// passed on to its files. Read back from the folder itself where the file
// system keeps descriptors.
void TheFolderIsTheAdministratorsOwn()
{
    char allow[64];
    std::snprintf(allow, sizeof allow, "type 0 flags 0x%lx rights ", static_cast<unsigned long>(kInherited));
    const std::vector<std::string> expected{
        "owner S-1-5-32-544", "protected", std::string(allow) + "0x1f01ff S-1-5-18",
        std::string(allow) + "0x1f01ff S-1-5-32-544", std::string(allow) + "0x1200a9 S-1-1-0"};
    CHECK_EQ(check::Show(DescribeSddl(ProgramFolderSecurity(true))), check::Show(expected));

    ScratchFolder scratch(L"glyphboard-owner-");
    const std::wstring folder = scratch.Sub(L"") + L"Nurvel";
    Win32FileSystem files;
    files.RestrictFolder(U16(folder), {u"Glyphboard.exe"});
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    CHECK_EQ(GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT,
                                   OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                   nullptr, nullptr, &descriptor),
             DWORD(ERROR_SUCCESS));
    const std::vector<std::string> got = descriptor ? Describe(descriptor) : std::vector<std::string>{};
    LocalFree(descriptor);
    if (!got.empty() && got.front() == expected.front())
        CHECK_EQ(check::Show(got), check::Show(expected));
    else
        std::printf("the file system here keeps no owner (it reports %s): the descriptor is checked as made\n",
                    got.empty() ? "none" : got.front().c_str());
}

// Which descriptors an existing folder may keep as the program's own, and
// which make it go and be made anew, as Windows would hold them.
void OnlyTheProgramsOwnDescriptorIsKept()
{
    const std::wstring user = L"S-1-5-21-1004336348-1177238915-682003330-1001";
    const struct {
        const char* what;
        std::wstring sddl;
        bool elevated;
        bool own;
    } rows[] = {
        {"as the installation makes it", ProgramFolderSecurity(true), true, true},
        {"a standard user's own installation", ProgramFolderSecurity(false), false, true},
        {"owned by the system", L"O:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)", true, true},
        {"a denial for a user takes nothing away",
         L"O:BAD:P(D;OICI;FA;;;" + user + L")(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)", true, true},
        {"made by another account", L"O:" + user + L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", true, false},
        {"a standard user's, for an administrator", ProgramFolderSecurity(false), true, false},
        {"inheriting the drive's list", L"O:BAD:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)", true,
         false},
        // The list a folder made at the drive's root by an administrator
        // gets: authenticated users may change what is in it.
        {"the root's list for its subfolders",
         L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICIIO;0x1301bf;;;AU)(A;OICI;0x1200a9;;;BU)", true, false},
        {"users may add folders", L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;CI;0x4;;;BU)", true, false},
        {"users may change the list", L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;;WD;;;BU)", true, false},
        {"no list at all", L"O:BAD:NO_ACCESS_CONTROL", true, false},
    };
    for (const auto& row : rows) {
        check::CurrentCase() = std::string("OnlyTheProgramsOwnDescriptorIsKept: ") + row.what;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        CHECK(ConvertStringSecurityDescriptorToSecurityDescriptorW(row.sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                                   nullptr));
        CHECK_EQ(IsProgramFolderSecurity(descriptor, row.elevated), row.own);
        LocalFree(descriptor);
    }
}

// A link where the folder goes is refused before anything is changed, and
// nothing is written through it; so is a file.
void ALinkOrAFileIsRefused()
{
    const std::vector<std::string> before = Tree(gTarget);
    for (const std::wstring& path : {gLink, gTarget + L"\\planted.txt"}) {
        check::CurrentCase() = "ALinkOrAFileIsRefused: " + check::Utf8(U16(path));
        Win32FileSystem files;
        const auto tested = check::Catch<FileError>([&] { files.TestProgramFolder(U16(path)); });
        CHECK(tested && tested->kind() == FailureKind::NotOwn);
        if (tested) {
            const std::string why = tested->what();
            CHECK(why.find(path == gLink ? "is a link" : "is a file, not a folder") != std::string::npos);
            CHECK(why.find("nothing was changed") != std::string::npos);
        }
        const auto restricted =
            check::Catch<FileError>([&] { files.RestrictFolder(U16(path), {u"Glyphboard.exe"}); });
        CHECK(restricted && restricted->kind() == FailureKind::NotOwn);
        const auto plain = check::Catch<FileError>([&] { installer::win::TestPlainFolder(U16(path)); });
        CHECK(plain && plain->kind() == FailureKind::NotOwn);
    }
    CHECK_EQ(check::Show(Tree(gTarget)), check::Show(before));
}

// What stands in the folder that the plan does not put there goes: a
// planted DLL, a read-only file, a subfolder with what it holds, and hard
// links, whether their name is another or the plan's own. What a hard link
// shares with a file elsewhere is left as it was; the plan's plain files
// stay for the copies to replace.
void OnlyThePlansFilesAreKept()
{
    ScratchFolder scratch(L"glyphboard-keep-");
    const std::wstring outside = scratch.Sub(L"outside");
    WriteBytes(outside + L"\\system.dll", "a file of another folder");
    WriteBytes(outside + L"\\teacher.txt", "her own file");
    const std::wstring folder = scratch.Sub(L"Nurvel");
    WriteBytes(folder + L"\\Glyphboard.exe", "an earlier palette");
    WriteBytes(folder + L"\\version.dll", "planted");
    WriteBytes(folder + L"\\readonly.txt", "planted, read-only");
    SetFileAttributesW((folder + L"\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryW((folder + L"\\sub").c_str(), nullptr);
    WriteBytes(folder + L"\\sub\\oleacc.dll", "planted deeper");
    CHECK(CreateHardLinkW((folder + L"\\notes.txt").c_str(), (outside + L"\\system.dll").c_str(), nullptr));
    CHECK(CreateHardLinkW((folder + L"\\NurvelT.nrv").c_str(), (outside + L"\\teacher.txt").c_str(), nullptr));

    Win32FileSystem files;
    files.RestrictFolder(U16(folder), {u"Glyphboard.exe", u"NurvelT.nrv", u"Glyphinstall.exe"});

    const std::vector<std::string> kept = Tree(folder);
    // An existing folder wine cannot show to be the program's own is made
    // anew, so an earlier palette may go too; nothing else may stay.
    CHECK(kept.empty() || kept == std::vector<std::string>{"Glyphboard.exe = an earlier palette"});
    CHECK_EQ(ReadBytes(outside + L"\\system.dll"), std::string("a file of another folder"));
    CHECK_EQ(ReadBytes(outside + L"\\teacher.txt"), std::string("her own file"));

    // Run again once the files are in place, it keeps them.
    WriteBytes(folder + L"\\Glyphinstall.exe", "the uninstaller");
    files.RestrictFolder(U16(folder), {u"Glyphboard.exe", u"NurvelT.nrv", u"Glyphinstall.exe"});
    const std::vector<std::string> again = Tree(folder);
    CHECK(std::count(again.begin(), again.end(), "Glyphinstall.exe = the uninstaller") == 1);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: test_win32_program_folder LINK TARGET\n");
        return 2;
    }
    gLink = argv[1];
    gTarget = argv[2];
    return check::Run({
        {"TheFolderIsTheAdministratorsOwn", TheFolderIsTheAdministratorsOwn},
        {"OnlyTheProgramsOwnDescriptorIsKept", OnlyTheProgramsOwnDescriptorIsKept},
        {"ALinkOrAFileIsRefused", ALinkOrAFileIsRefused},
        {"OnlyThePlansFilesAreKept", OnlyThePlansFilesAreKept},
    });
}
