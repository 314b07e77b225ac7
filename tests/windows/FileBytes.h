#pragma once

// A file's whole bytes, written or read, for the tests that look at what
// lands on disk.

#include "WholeFile.h"

#include <windows.h>

#include <string>

namespace glyphboard::testing {

inline void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// "<missing>" for a file that cannot be read.
inline std::string ReadBytes(const std::wstring& path)
{
    const glyphboard::win::WholeFile file = glyphboard::win::ReadWholeFile(path);
    return file.Read() ? file.bytes : "<missing>";
}

} // namespace glyphboard::testing
