#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace installer {

// How a file operation failed. Permission is a file held open or locked by
// another program, or a write-protected medium where that platform cannot
// tell the two apart: the installation asks the user to close the word
// processor. The other kinds only choose the words of the message.
enum class FailureKind {
    Permission,
    Other,     // anything not told apart below
    Denied,    // no right to read or write it, or a read-only medium
    NoSpace,   // the disk (or the user's quota) is full
    NotFound,  // the file or a folder on its path is missing, or is no folder
    Malformed, // it can be read but does not hold what it must (empty, cut off)
    NotOwn,    // a link to another place, or another account's, where the program's own must be
};

class FileError : public std::runtime_error {
public:
    // `fileName`, when given, names the file the failure is about where an
    // operation touches more files than the one it was asked about (a
    // settings file read on the way); `reading` says the failure came while
    // that file was read.
    FileError(FailureKind kind, const std::string& message, std::u16string fileName = {}, bool reading = false)
        : std::runtime_error(message), kind_(kind), fileName_(std::move(fileName)), reading_(reading)
    {
    }
    FailureKind kind() const { return kind_; }
    const std::u16string& fileName() const { return fileName_; }
    bool reading() const { return reading_; }

private:
    FailureKind kind_;
    std::u16string fileName_;
    bool reading_;
};

} // namespace installer
