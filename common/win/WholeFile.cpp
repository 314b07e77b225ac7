#include "WholeFile.h"

#include <algorithm>

namespace glyphboard::win {

WholeFile ReadWholeFile(const std::wstring& path, std::uint64_t largest)
{
    WholeFile file;
    // "CreateFileW function (fileapi.h)", dwShareMode: another program that
    // opened the file without sharing reading makes this fail with
    // ERROR_SHARING_VIOLATION; one that holds it open to delete it needs
    // FILE_SHARE_DELETE here.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        file.error = GetLastError();
        return file;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        file.error = GetLastError();
    } else if (file.size = static_cast<std::uint64_t>(size.QuadPart); file.size > largest) {
        file.error = ERROR_FILE_TOO_LARGE;
    } else {
        std::string bytes(static_cast<std::size_t>(file.size), '\0');
        std::size_t read = 0;
        // "ReadFile function (fileapi.h)": a part another program locked
        // fails with ERROR_LOCK_VIOLATION; a read at the file's end gives no
        // bytes, which ends a file that shrank meanwhile.
        while (read < bytes.size()) {
            DWORD got = 0;
            const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - read, 1u << 30));
            if (!ReadFile(handle, bytes.data() + read, asked, &got, nullptr)) {
                file.error = GetLastError();
                break;
            }
            if (got == 0)
                break;
            read += got;
        }
        bytes.resize(read);
        if (file.error == ERROR_SUCCESS)
            file.bytes = std::move(bytes);
    }
    CloseHandle(handle);
    return file;
}

} // namespace glyphboard::win
