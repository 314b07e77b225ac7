// The teacher's expressions file on Windows: in her roaming application
// data folder, made with its folder on the first save, replaced whole, a
// damaged file kept as a copy beside it before it is replaced, a file that
// cannot be read named with why and never replaced, and her expressions
// loaded through it as on any system.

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
    const FileRead read = ReadExpressionsFile(path, 1 << 20);
    return read.Read() ? read.text : "(unreadable)";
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
    CHECK(file.Read().Read() && file.Read().text.empty());

    OwnExpressions own(file);
    own.Load();
    CHECK(own.Put({u"تجربة", u"", {{u"[", u"Al-DizaDorvan"}}}) == Saved::Yes);
    CHECK(own.Put({u"ثانية", u"", {{u"/", u"Al-ZavuraDorvan"}}}) == Saved::Yes);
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
    CHECK(again.Remove(u"ثانية") == Saved::Yes);
    CHECK_EQ(FilesIn(folder), 2);
    CHECK(again.TakeKeptCopy().find("expressions.tsv.damaged-") != std::string::npos);
    CHECK_EQ(Contents(file.Path()), FormatExpressions(again.List()));

    // Held by another program with no sharing: not read, and not replaced
    // by a change.
    HANDLE locked = CreateFileW(file.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    OwnExpressions held(file);
    held.Load();
    CHECK(held.Unread() == ReadFailure::InUse);
    CHECK(held.Put({u"ثالثة", u"", {{u"]", u"Al-DizaDorvan"}}}) == Saved::NotRead);
    CloseHandle(locked);
    CHECK_EQ(Contents(file.Path()), FormatExpressions(again.List()));
    CHECK_EQ(FilesIn(folder), 2);
}

// Why a file at a path cannot be read, as the system says it.
void WhyAFileCannotBeRead()
{
    glyphboard::testing::ScratchFolder scratch(L"gb-unread-");
    const std::wstring folder = scratch.Sub(L"Roaming");
    const struct {
        const char* what;
        std::wstring path;
        void (*prepare)(const std::wstring& path);
        ReadFailure failure;
    } cases[] = {
        {"no file yet", folder + L"\\none.tsv", [](const std::wstring&) {}, ReadFailure::None},
        {"no folder of its own yet", folder + L"\\Glyphboard\\none.tsv", [](const std::wstring&) {},
         ReadFailure::None},
        {"its roaming folder out of reach", folder + L"\\Offline\\Glyphboard\\none.tsv", [](const std::wstring&) {},
         ReadFailure::Unavailable},
        {"a folder at its place", folder + L"\\folder.tsv",
         [](const std::wstring& path) { CreateDirectoryW(path.c_str(), nullptr); }, ReadFailure::NotAFile},
        {"larger than the largest read", folder + L"\\large.tsv",
         [](const std::wstring& path) { WriteWholeFile(path, std::string(2000, 'x')); }, ReadFailure::TooLarge},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("WhyAFileCannotBeRead: ") + c.what;
        c.prepare(c.path);
        const FileRead read = ReadExpressionsFile(c.path, 1000);
        CHECK(read.failure == c.failure);
        CHECK(read.text.empty());
        if (c.failure == ReadFailure::TooLarge)
            CHECK_EQ(read.size, std::uint64_t(2000));
    }
}

} // namespace

int main()
{
    return check::Run({
        {"TheFileLivesInHerRoamingFolder", TheFileLivesInHerRoamingFolder},
        {"SavesAreWholeAndNothingIsLost", SavesAreWholeAndNothingIsLost},
        {"WhyAFileCannotBeRead", WhyAFileCannotBeRead},
    });
}
