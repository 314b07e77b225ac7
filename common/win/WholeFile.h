#pragma once

#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>

namespace glyphboard::win {

// A file's whole bytes, or why they could not be read.
struct WholeFile {
    std::string bytes;
    // The system's error code: ERROR_SUCCESS when the bytes were read,
    // ERROR_FILE_TOO_LARGE for a file larger than asked for.
    DWORD error = ERROR_SUCCESS;
    // The file's size in bytes, where it could be opened.
    std::uint64_t size = 0;

    bool Read() const { return error == ERROR_SUCCESS; }
};

// Reads the file at `path` whole, through one handle that lets other
// programs read and delete it meanwhile, unless it is larger than `largest`
// bytes, which are then not read into memory.
WholeFile ReadWholeFile(const std::wstring& path,
                        std::uint64_t largest = std::numeric_limits<std::uint64_t>::max());

} // namespace glyphboard::win
