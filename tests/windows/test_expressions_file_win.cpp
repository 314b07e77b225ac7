// The teacher's expressions file on Windows: in her roaming application
// data folder, made with its folder on the first save, replaced whole, a
// damaged file kept as a copy beside it before it is replaced, and her
// expressions loaded through it as on any system.

#include "Check.h"
#include "ExpressionsFileWin.h"
#include "ScratchFolder.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

using namespace palette;

namespace {

std::string Contents(const std::wstring& path)
{
    return ReadWholeFile(path, 1 << 20).value_or("(unreadable)");
}

int FilesIn(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    int count = 0;
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

void TheFileLivesInHerRoamingFolder()
{
    PWSTR roaming = nullptr;
    CHECK(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)));
    const std::wstring expected = std::wstring(roaming) + L"\\Glyphboard\\expressions.tsv";
    CoTaskMemFree(roaming);
    CHECK(ExpressionsFileWin().Path() == expected);
}

void SavesAreWholeAndNothingIsLost()
{
    glyphboard::testing::ScratchFolder scratch(L"gb-expressions-");
    const std::wstring folder = scratch.Sub(L"Roaming") + L"\\Glyphboard";
    ExpressionsFileWin file(folder + L"\\expressions.tsv");
    // No file, nor its folder: nothing saved yet.
    CHECK(file.Read() == std::optional<std::string>(""));

    OwnExpressions own(file);
    own.Load();
    CHECK(own.Put({u"تجربة", u"", {{u"[", u"Al-DizaDorvan"}}}));
    CHECK(own.Put({u"ثانية", u"", {{u"/", u"Al-ZavuraDorvan"}}}));
    CHECK_EQ(Contents(file.Path()), FormatExpressions(own.List()));
    // Only the file: no temporary one is left beside it.
    CHECK_EQ(FilesIn(folder), 1);

    // A damaged line: the sound expression loads, the file is copied
    // whole before the first change replaces it.
    const std::string damaged = Contents(file.Path()) + "تالف\tArial\tس\n";
    CHECK(WriteWholeFile(file.Path(), damaged));
    OwnExpressions again(file);
    again.Load();
    CHECK_EQ(again.List().size(), std::size_t(2));
    CHECK_EQ(Contents(file.Path()), damaged);
    CHECK(again.Remove(u"ثانية"));
    CHECK_EQ(FilesIn(folder), 2);
    CHECK(again.Problems().back().find(".damaged-") != std::string::npos);
    CHECK_EQ(Contents(file.Path()), FormatExpressions(again.List()));

    // A file that cannot be opened is not replaced.
    HANDLE locked = CreateFileW(file.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(!file.Read().has_value());
    CHECK(!file.Write("x"));
    CloseHandle(locked);
    CHECK_EQ(Contents(file.Path()), FormatExpressions(again.List()));
    CHECK_EQ(FilesIn(folder), 2);
}

} // namespace

int main()
{
    return check::Run({
        {"TheFileLivesInHerRoamingFolder", TheFileLivesInHerRoamingFolder},
        {"SavesAreWholeAndNothingIsLost", SavesAreWholeAndNothingIsLost},
    });
}
