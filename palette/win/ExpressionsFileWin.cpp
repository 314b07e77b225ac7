#include "ExpressionsFileWin.h"

#include "WinText.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>

namespace palette {
namespace {

// Far more than a teacher's expressions take (each at most 2,000
// characters); a bigger file is not read into memory, nor replaced.
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

// The roaming application data folder ("SHGetKnownFolderPath function
// (shlobj_core.h)", "KNOWNFOLDERID": FOLDERID_RoamingAppData,
// %APPDATA%); the shell allocates the path and CoTaskMemFree frees it.
std::wstring RoamingAppData()
{
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

} // namespace

ExpressionsFileWin::ExpressionsFileWin() : ExpressionsFileWin(RoamingAppData() + L"\\Glyphboard\\expressions.tsv")
{
}

ExpressionsFileWin::ExpressionsFileWin(std::wstring path) : path_(std::move(path)) { }

std::optional<std::string> ExpressionsFileWin::Read() const
{
    return ReadWholeFile(path_, kLargestFile);
}

bool ExpressionsFileWin::Write(std::string_view text)
{
    return WriteWholeFile(path_, text);
}

std::string ExpressionsFileWin::KeepCopy()
{
    if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES)
        return "(no file)";
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t stamp[32];
    std::swprintf(stamp, std::size(stamp), L".damaged-%04u-%02u-%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    const std::wstring copy = path_ + stamp;
    // Never over an older copy ("CopyFileW function (winbase.h)":
    // bFailIfExists).
    if (!CopyFileW(path_.c_str(), copy.c_str(), TRUE))
        return {};
    return glyphboard::win::ToUtf8(copy);
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, std::size_t largest)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // No file yet (nor its folder): she has saved no expression.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::string();
        return std::nullopt;
    }
    std::optional<std::string> text;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) <= largest) {
        std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        if (bytes.empty()
            || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)
                && read == bytes.size()))
            text = std::move(bytes);
    }
    CloseHandle(file);
    return text;
}

bool WriteWholeFile(const std::wstring& path, std::string_view text)
{
    const std::wstring folder = FolderOf(path);
    // "SHCreateDirectoryExW function (shlobj_core.h)": makes the missing
    // folders of the path; one that exists already is no failure.
    const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
        return false;
    // The new text goes to a file of its own in the same folder (the same
    // volume, so the move below is a rename, not a copy).
    wchar_t temporary[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(folder.c_str(), L"gbx", 0, temporary))
        return false;
    HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool written = file != INVALID_HANDLE_VALUE;
    if (written) {
        DWORD done = 0;
        written = (text.empty()
                   || (WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr)
                       && done == text.size()))
                  // On the disk before it takes the old file's place
                  // ("FlushFileBuffers function (fileapi.h)").
                  && FlushFileBuffers(file);
        CloseHandle(file);
    }
    // "MoveFileExW function (winbase.h)": in the same folder the move is a
    // rename, never the copy it simulates across volumes, so the file's
    // name always stands for the old text or the new, whole;
    // MOVEFILE_REPLACE_EXISTING lets it take the old file's place, and
    // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk. On
    // failure the old file is untouched and the new one is removed.
    if (written && MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary);
    return false;
}

} // namespace palette
