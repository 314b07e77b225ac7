#pragma once

// Whether the product's Windows Installer package is installed: the
// installer does not install over it.

namespace installer::win {

// The upgrade code that every version of the product's Windows Installer
// package carries ("UpgradeCode property"): the package's build writes it
// into the package, and this installer asks Windows Installer for the
// products that carry it.
inline constexpr wchar_t kPackageUpgradeCode[] = L"{26DAA8E5-DC96-42D7-8780-5A62360D34AE}";

// True when a product of that upgrade code is installed, for the machine or
// for the user running this.
bool PackageInstalled();

} // namespace installer::win
