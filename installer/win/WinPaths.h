#pragma once

#include <string>

namespace installer::win {

// The folder part of a path: everything before its last separator, with no
// trailing backslash except at a drive root ("C:\"), which names the root
// only with it; "." for a bare file name.
inline std::u16string FolderOf(const std::u16string& path)
{
    const std::size_t separator = path.find_last_of(u"\\/");
    if (separator == std::u16string::npos)
        return u".";
    const bool driveRoot = separator == 2 && path[1] == u':';
    return path.substr(0, driveRoot ? separator + 1 : separator);
}

// The name part of a path.
inline std::u16string FileNameOf(const std::u16string& path)
{
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

} // namespace installer::win
