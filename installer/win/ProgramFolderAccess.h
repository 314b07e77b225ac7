#pragma once

// The program folder's owner and access list, as one security descriptor
// string ("Security Descriptor String Format", "ACE Strings"): the
// installer makes the folder with it, and the Windows Installer package
// gives it to the folder it makes (its MsiLockPermissionsEx table takes
// the same string). Plain C++: the package's build runs on Linux.

#include <string>
#include <string_view>

namespace installer::win {

// The administrators, as the string names them: the owner of a folder
// made with an administrator's rights, a package's included.
inline constexpr std::u16string_view kAdministratorsOwner = u"BA";

// Owned by `owner` (kAdministratorsOwner, or the SID of the installing user
// without their rights), with a protected list (P: nothing inherited from
// the drive) passed on to what the folder holds: full control (FA) for the
// system and the owner, reading and running (0x1200a9: FILE_GENERIC_READ |
// FILE_GENERIC_EXECUTE) for everyone.
inline std::u16string ProgramFolderSddl(std::u16string_view owner)
{
    const std::u16string account(owner);
    return u"O:" + account + u"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;" + account + u")(A;OICI;0x1200a9;;;WD)";
}

} // namespace installer::win
