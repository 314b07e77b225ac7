#pragma once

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

// File operations of the installation. Paths are Windows-form UTF-16 texts
// ("C:\WINDOWS\fonts\Vudida.ttf"); a platform layer maps them onto its own
// file system. Every operation either succeeds or throws FileError.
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
    // Makes a font file just copied into the Windows fonts folder usable at
    // once, or throws FileError. Where copying the file is all the system
    // needs, this does nothing.
    virtual void RegisterFont(const std::u16string& fontFile) { static_cast<void>(fontFile); }

    // The user's roaming application data folder as the system names it,
    // wherever the profile lies; nothing where the system has no such
    // folder, and the templates folder is then built from the user name.
    virtual std::optional<std::u16string> RoamingAppDataFolder() { return std::nullopt; }
    // True when this program may create files in the folder.
    virtual bool MayWriteInFolder(const std::u16string& folder)
    {
        static_cast<void>(folder);
        return true;
    }
    // The fonts folder of the user's own account, made if it is missing,
    // for when the machine's fonts folder may not be written; nothing where
    // the system has no fonts of a user's own.
    virtual std::optional<std::u16string> UserFontsFolder() { return std::nullopt; }
    // Lets go of a font the system has loaded from the file, so that the file
    // can be replaced; does nothing when it is not loaded.
    virtual void UnloadFont(const std::u16string& fontFile) { static_cast<void>(fontFile); }
    // Puts a copy of the source at the destination when the system next
    // starts, for a destination the system holds open now; throws FileError
    // where that cannot be arranged.
    virtual void CopyFileAtRestart(const std::u16string& source, const std::u16string& destination)
    {
        static_cast<void>(source);
        static_cast<void>(destination);
        throw FileError(FailureKind::Other, "this system cannot replace a file at its next start");
    }

    // Gives the install folder an access list of its own: full control for
    // the installing user (or, when she runs with an administrator's
    // rights, for administrators) and the system, reading and running only
    // for every other account; its files take the same list. Where the
    // system has no access lists, this does nothing.
    virtual void RestrictFolder(const std::u16string& path) { static_cast<void>(path); }

    // Makes the installed program known to the system once its files are
    // in place: a start-menu entry, an entry to remove it again, and the
    // templates folder as the word processor's personal templates where
    // none is set. Returns a line for the success page saying what was done
    // for the word processor found, or nothing. Where the system has no
    // such places, this does nothing.
    virtual std::u16string AnnounceInstallation(const std::u16string& installFolder,
                                                const std::u16string& templatesFolder,
                                                const std::u16string& fontsFolder)
    {
        static_cast<void>(installFolder);
        static_cast<void>(templatesFolder);
        static_cast<void>(fontsFolder);
        return {};
    }

    // The steps a platform needs beyond the copies, each a step of the
    // installation of its own, so that its failure is reported by its name.
    // Where the copies are all the system needs, they do nothing.
    //
    // Runs before anything of the template is touched. Fails (Permission)
    // when the word processor runs and would undo or overwrite what the
    // installation is about to change in its settings, and fails naming the
    // settings file when that cannot be read or changed. Windows needs no
    // such test: Word holding Normal.dot open fails the copy itself.
    virtual void TestTemplateSettings() { }
    // Makes the product's template, just copied from `source` to
    // `installedTemplate`, the one new documents start from.
    virtual void MakeTemplateDefault(const std::u16string& source, const std::u16string& installedTemplate)
    {
        static_cast<void>(source);
        static_cast<void>(installedTemplate);
    }
    // Installs the font settings the installer's folder carries (a font
    // alias) beside the fonts in `fontsFolder`.
    virtual void InstallFontSettings(const std::u16string& sourceFolder, const std::u16string& fontsFolder)
    {
        static_cast<void>(sourceFolder);
        static_cast<void>(fontsFolder);
    }
    // Adds the palette's component to the word processor, from the
    // installer's folder.
    virtual void AddWordProcessorComponent(const std::u16string& sourceFolder) { static_cast<void>(sourceFolder); }
    // The folder where the word processor's settings that installations
    // replaced are kept, numbered, when at least one is kept there; empty
    // otherwise. Word's replaced Normal.dot stays in the templates folder
    // under a name of its own, so Windows keeps nothing this way.
    virtual std::u16string KeptSettingsFolder() { return {}; }

    // Takes the user's installation lock, so that two installers never
    // write the same files at once; false when another installer holds it.
    // The lock is held until UnlockInstallation.
    virtual bool LockInstallation() { return true; }
    virtual void UnlockInstallation() { }
};

} // namespace installer
