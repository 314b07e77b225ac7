#pragma once

#include "InstallationFacts.h"
#include "Places.h"

#include <optional>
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

// File operations of the installation, which every platform has. Paths
// are UTF-16 texts in the platform layer's own form: the layer names the
// folder of each place (PlaceFolder) and the path of a file in a folder
// (PathIn); the installation never makes a path of its own. Every
// operation either succeeds or throws FileError. What only some platforms
// need is in PlatformSteps.h, each step an interface of its own: a platform
// implements it or its plan does not hold the step.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Copies a file, replacing the destination without asking. The copy is
    // written beside the destination under another name and renamed into
    // place, so that a failure leaves the destination as it was; the copy
    // gets the permissions of a file the user made, not the source's.
    virtual void CopyFileReplacing(const std::u16string& source, const std::u16string& destination) = 0;
    // Copies a file like CopyFileReplacing, but to a name that must not
    // exist yet: fails, changing nothing, when something exists there.
    virtual void CopyFileNew(const std::u16string& source, const std::u16string& destination) = 0;
    // Creates one folder; fails (Other) when it exists already.
    virtual void CreateFolder(const std::u16string& path) = 0;
    // Fails (NotFound) unless the folder exists.
    virtual void TestFolderExists(const std::u16string& path) = 0;
    // True when anything exists under that name, readable or not; never throws.
    virtual bool Exists(const std::u16string& path) = 0;
    // Fails unless the file can be opened and read.
    virtual void TestReadable(const std::u16string& path) = 0;
    // True when both files can be read and hold the same bytes; never throws.
    virtual bool SameContents(const std::u16string& first, const std::u16string& second) = 0;

    // The folder of a place for the scope on this system, given the probes'
    // facts; nothing where the system has no such place (a scope it lacks).
    virtual std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts) = 0;
    // The path of the file `name` in `folder`.
    virtual std::u16string PathIn(const std::u16string& folder, std::u16string_view name) = 0;

    // Takes the installation lock, so that two installers never write the
    // same files at once; false at once when another installer holds it,
    // never waits. The lock is held until UnlockInstallation.
    virtual bool LockInstallation() = 0;
    virtual void UnlockInstallation() = 0;
};

} // namespace installer
