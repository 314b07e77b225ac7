// What the end-to-end test of her expressions needs of Windows from outside
// the palette:
//
//   expressions_file_probe hold <path>   opens the file with no sharing, as a
//                                        backup or sync tool may, prints
//                                        "held" and keeps it until its
//                                        standard input ends
//   expressions_file_probe text <title>  prints, in UTF-8, the texts of the
//                                        static controls of the shown dialog
//                                        titled <title>
//   expressions_file_probe results       prints, in UTF-8, the rows the
//                                        finder's list shows, one a line

#include "WinText.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int Hold(const wchar_t* path)
{
    // "CreateFileW function (fileapi.h)", dwShareMode 0: until the handle is
    // closed, every other open of the file fails with
    // ERROR_SHARING_VIOLATION.
    HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("cannot hold: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char rest[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), rest, sizeof rest, &read, nullptr) && read > 0) { }
    CloseHandle(file);
    return 0;
}

int Texts(const wchar_t* title)
{
    HWND dialog = FindWindowW(L"#32770", title);
    if (!dialog || !IsWindowVisible(dialog))
        return 1;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(child, kind, 16);
            if (lstrcmpiW(kind, L"Static") == 0) {
                std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
                text.resize(
                    static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
                std::printf("%s\n", glyphboard::win::ToUtf8(text).c_str());
            }
            return TRUE;
        },
        0);
    return 0;
}

// "LB_GETTEXT message": the system carries the text across processes for
// a list box with strings, as it does for every standard control.
int Results()
{
    HWND finder = FindWindowW(L"GlyphboardFinder", nullptr);
    HWND list = finder ? FindWindowExW(finder, nullptr, L"LISTBOX", nullptr) : nullptr;
    if (!list)
        return 1;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        std::printf("%s\n", glyphboard::win::ToUtf8(text).c_str());
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"hold")
        return Hold(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"text")
        return Texts(argv[2]);
    if (argc == 2 && std::wstring(argv[1]) == L"results")
        return Results();
    std::printf("usage: expressions_file_probe hold <path> | text <title> | results\n");
    return 2;
}
