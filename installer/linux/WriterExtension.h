#pragma once

#include <QStringList>

#include <filesystem>
#include <functional>

namespace installer::xdg {

// The Writer extension that travels on the installation medium beside the
// palette; with it the palette types through one call per click.
inline constexpr char kWriterExtensionFile[] = "glyphboard.oxt";

// The folder of the system office's bundled extensions.
std::filesystem::path BundledExtensionsFolder();

// Runs LibreOffice's `unopkg` with the arguments and waits for it; true
// when it ran and succeeded.
bool RunUnopkg(const QStringList& arguments);

// Registers the extension in `mediumFolder` for the user through `unopkg`,
// unless the office's bundled extensions (`bundledFolder`, where the Debian
// package puts it) already hold it or the medium has none. Writer takes it
// at its next start. Throws installer::FileError naming the extension when
// `unopkg` fails; the palette types without the extension too, only slower.
void RegisterWriterExtension(const std::filesystem::path& mediumFolder,
                             const std::filesystem::path& bundledFolder = BundledExtensionsFolder(),
                             const std::function<bool(const QStringList&)>& unopkg = RunUnopkg);

// Takes the extension out of the profile through `unopkg`, where the
// profile holds it (the office's own record of the extensions it added,
// its "uno_packages" folder, names the file) and the bundled extensions do
// not: unopkg run on a profile makes that profile's folders, which a home
// without the extension is left without. Throws installer::FileError
// naming the extension when `unopkg` fails.
void UnregisterWriterExtension(const std::filesystem::path& profileFolder,
                               const std::filesystem::path& bundledFolder = BundledExtensionsFolder(),
                               const std::function<bool(const QStringList&)>& unopkg = RunUnopkg);

} // namespace installer::xdg
