#include "ExpressionsFileWin.h"

#include "WholeFile.h"
#include "WinText.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>

namespace palette {
namespace {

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

// Why a file could not be reached or read, by the system's error code
// ("System Error Codes (0-499)", "System Error Codes (500-999)",
// "System Error Codes (1000-1299)").
ReadFailure FailureOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED: return ReadFailure::NoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ReadFailure::InUse;
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_NETWORK_BUSY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_CONNECTION_UNAVAIL:
    case ERROR_NO_NET_OR_BAD_PATH:
    case ERROR_NOT_CONNECTED: return ReadFailure::Unavailable;
    default: return ReadFailure::Other;
    }
}

} // namespace

ExpressionsFileWin::ExpressionsFileWin() : ExpressionsFileWin(RoamingAppData() + L"\\Glyphboard\\expressions.tsv")
{
}

ExpressionsFileWin::ExpressionsFileWin(std::wstring path) : path_(std::move(path)) { }

FileRead ExpressionsFileWin::Read() const
{
    return ReadExpressionsFile(path_, kLargestExpressionsFile);
}

std::u16string ExpressionsFileWin::Location() const
{
    return glyphboard::win::FromWide(path_);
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

FileRead ReadExpressionsFile(const std::wstring& path, std::uint64_t largest)
{
    FileRead read;
    // "GetFileAttributesW function (fileapi.h)": what stands at the path.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // No file yet: nothing to read, which is no failure. A missing
        // folder is one not made yet when the folder above it is there;
        // otherwise that folder cannot be reached (a roaming folder on a
        // server that is offline).
        if (error == ERROR_FILE_NOT_FOUND)
            return read;
        if (error == ERROR_PATH_NOT_FOUND) {
            if (GetFileAttributesW(FolderOf(FolderOf(path)).c_str()) == INVALID_FILE_ATTRIBUTES)
                read.failure = ReadFailure::Unavailable;
            return read;
        }
        read.failure = FailureOf(error);
        return read;
    }
    // "CreateFileW function (fileapi.h)", Directories: a folder opens only
    // with FILE_FLAG_BACKUP_SEMANTICS, and fails otherwise as if access
    // were denied; a device is no file either.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        read.failure = ReadFailure::NotAFile;
        return read;
    }
    glyphboard::win::WholeFile file = glyphboard::win::ReadWholeFile(path, largest);
    read.size = file.size;
    if (file.Read())
        read.text = std::move(file.bytes);
    else if (file.error == ERROR_FILE_TOO_LARGE)
        read.failure = ReadFailure::TooLarge;
    // Gone since it was looked at: nothing to read.
    else if (file.error != ERROR_FILE_NOT_FOUND)
        read.failure = FailureOf(file.error);
    return read;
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
