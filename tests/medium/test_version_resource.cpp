// Both programs of the installation medium carry a version resource, and it
// names the medium's version: what Explorer's Details page, the installed
// programs list and a deployment tool's detection rule read.
//
//   test_version_resource <medium folder> <medium zip name>
//
// The version expected is the one in the zip's name,
// glyphboard-<version>-windows.zip.

#include "Check.h"
#include "WinText.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

using glyphboard::win::ToUtf8;

namespace {

std::wstring gMedium;
std::string gVersion;

struct VersionResource {
    bool found = false;
    VS_FIXEDFILEINFO fixed{};
    std::map<std::wstring, std::wstring> strings;
};

// GetFileVersionInfoSizeW, then GetFileVersionInfoW into a block of that
// size, then VerQueryValueW on the block: "\" gives the VS_FIXEDFILEINFO,
// "\VarFileInfo\Translation" the language and code page pairs, and
// "\StringFileInfo\<lang><codepage>\<name>" (both as four hex digits) each
// string.
// https://learn.microsoft.com/windows/win32/api/winver/nf-winver-getfileversioninfosizew
// https://learn.microsoft.com/windows/win32/api/winver/nf-winver-getfileversioninfow
// https://learn.microsoft.com/windows/win32/api/winver/nf-winver-verqueryvaluew
// https://learn.microsoft.com/windows/win32/api/verrsrc/ns-verrsrc-vs_fixedfileinfo
VersionResource ReadVersionResource(const std::wstring& path)
{
    VersionResource resource;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return resource;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return resource;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return resource;
    resource.found = true;
    resource.fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);

    struct Translation {
        WORD language, codePage;
    };
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length)
        || length < sizeof(Translation))
        return resource;
    const Translation translation = *static_cast<const Translation*>(value);
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"OriginalFilename",
                                L"ProductName", L"ProductVersion"}) {
        wchar_t subBlock[96];
        std::swprintf(subBlock, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translation.language, translation.codePage,
                      name);
        if (VerQueryValueW(block.data(), subBlock, &value, &length) && length > 0)
            resource.strings[name] = std::wstring(static_cast<const wchar_t*>(value));
    }
    return resource;
}

std::string Text(const std::map<std::wstring, std::wstring>& strings, const wchar_t* name)
{
    const auto found = strings.find(name);
    return found == strings.end() ? std::string("(missing)") : ToUtf8(found->second);
}

// The version as the four 16-bit parts of the fixed part: 3.1.4 is
// 3,1,4,0.
DWORD VersionMs(int major, int minor)
{
    return DWORD(major) << 16 | DWORD(minor);
}

const wchar_t* const kPrograms[] = {L"Glyphinstall.exe", L"Glyphboard.exe"};

void CheckEachProgram()
{
    int major = 0, minor = 0, patch = 0;
    CHECK(std::sscanf(gVersion.c_str(), "%d.%d.%d", &major, &minor, &patch) == 3);
    for (const wchar_t* program : kPrograms) {
        const VersionResource resource = ReadVersionResource(gMedium + L"\\" + program);
        CHECK(resource.found);
        if (!resource.found) {
            std::printf("  %s has no version resource\n", ToUtf8(std::wstring(program)).c_str());
            continue;
        }
        CHECK_EQ(resource.fixed.dwSignature, DWORD(0xFEEF04BD));
        CHECK_EQ(resource.fixed.dwFileVersionMS, VersionMs(major, minor));
        CHECK_EQ(resource.fixed.dwFileVersionLS, VersionMs(patch, 0));
        CHECK_EQ(resource.fixed.dwProductVersionMS, VersionMs(major, minor));
        CHECK_EQ(resource.fixed.dwProductVersionLS, VersionMs(patch, 0));
        CHECK_EQ(resource.fixed.dwFileType, DWORD(VFT_APP));
        CHECK_EQ(Text(resource.strings, L"FileVersion"), gVersion);
        CHECK_EQ(Text(resource.strings, L"ProductVersion"), gVersion);
        CHECK_EQ(Text(resource.strings, L"ProductName"), std::string("Glyphboard"));
        CHECK_EQ(Text(resource.strings, L"OriginalFilename"), ToUtf8(std::wstring(program)));
        for (const wchar_t* name : {L"CompanyName", L"FileDescription"}) {
            const std::string text = Text(resource.strings, name);
            CHECK(text != "(missing)" && !text.empty());
        }
    }
}

// One publisher, and a description for each program of its own.
void CheckProgramsAgree()
{
    const VersionResource installer = ReadVersionResource(gMedium + L"\\" + kPrograms[0]);
    const VersionResource palette = ReadVersionResource(gMedium + L"\\" + kPrograms[1]);
    CHECK_EQ(Text(installer.strings, L"CompanyName"), Text(palette.strings, L"CompanyName"));
    CHECK(Text(installer.strings, L"FileDescription") != Text(palette.strings, L"FileDescription"));
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        std::printf("usage: test_version_resource <medium folder> <medium zip name>\n");
        return 2;
    }
    gMedium = argv[1];
    std::smatch match;
    const std::string zip = ToUtf8(std::wstring(argv[2]));
    if (!std::regex_search(zip, match, std::regex(R"(glyphboard-([0-9]+\.[0-9]+\.[0-9]+)-windows\.zip$)"))) {
        std::printf("no version in the medium's name %s\n", zip.c_str());
        return 2;
    }
    gVersion = match[1];
    return check::Run({
        {"each program carries the medium's version", CheckEachProgram},
        {"the two programs agree", CheckProgramsAgree},
    });
}
