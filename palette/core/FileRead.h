#pragma once

#include <cstdint>
#include <string>

namespace palette {

// What reading a file of expressions gave: her own file or one she imports.

// The largest such file read, in bytes: far more than a teacher's
// expressions take (each at most 2,000 characters). A larger file is not
// read into memory, nor, when it is hers, replaced.
inline constexpr std::uint64_t kLargestExpressionsFile = 16 * 1024 * 1024;

// Why a file that is there could not be read.
enum class ReadFailure {
    None,
    NoPermission, // she may not read it
    InUse,        // another program holds it (a backup or sync tool)
    NotAFile,     // a folder or a device stands at its place
    Unavailable,  // its drive or network folder cannot be reached
    TooLarge,     // larger than kLargestExpressionsFile
    Other,        // the system gave another reason
};

struct FileRead {
    // The file's bytes; empty when there is no file (nothing to read, which
    // is no failure) or it could not be read.
    std::string text;
    ReadFailure failure = ReadFailure::None;
    // The file's size in bytes, known at least for TooLarge.
    std::uint64_t size = 0;

    bool Read() const { return failure == ReadFailure::None; }
};

} // namespace palette
