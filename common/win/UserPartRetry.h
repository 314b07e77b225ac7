#pragma once

// A teacher's part of a per-machine installation (her template and Word
// setting) that could not complete at her logon (Word held Normal.dot,
// another installation ran, her redirected profile was offline) is tried
// again without IT: a command under her Run key starts it at each of her
// logons ("Run and RunOnce Registry Keys"), and the palette starts it when
// it finds that value, until the part completes and the value goes. Both
// programs read this one value; the command's switches are those of
// UserPartSwitches() (InstallerSwitches.h).

namespace glyphboard::win {

inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kUserPartRetryValue[] = L"Glyphboard user part";

} // namespace glyphboard::win
