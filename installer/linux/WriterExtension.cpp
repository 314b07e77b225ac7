#include "WriterExtension.h"

#include "FileError.h"

#include <QProcess>
#include <QStandardPaths>

namespace installer::xdg {

namespace fs = std::filesystem;

fs::path BundledExtensionsFolder()
{
    return GLYPHBOARD_WRITER_BUNDLED_EXTENSIONS;
}

bool RunUnopkg(const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("unopkg"));
    if (program.isEmpty())
        return false;
    QProcess unopkg;
    unopkg.start(program, arguments);
    if (!unopkg.waitForFinished(120000)) {
        unopkg.kill();
        unopkg.waitForFinished();
        return false;
    }
    return unopkg.exitStatus() == QProcess::NormalExit && unopkg.exitCode() == 0;
}

void RegisterWriterExtension(const fs::path& mediumFolder, const fs::path& bundledFolder,
                             const std::function<bool(const QStringList&)>& unopkg)
{
    const fs::path extension = mediumFolder / kWriterExtensionFile;
    std::error_code error;
    if (!fs::is_regular_file(extension, error) || fs::exists(bundledFolder / "glyphboard", error))
        return;
    // --force replaces the extension of an earlier installation.
    if (!unopkg({QStringLiteral("add"), QStringLiteral("--suppress-license"), QStringLiteral("--force"),
                 QString::fromStdString(extension.string())}))
        throw FileError(FailureKind::Other, "unopkg could not add " + extension.string(), u"glyphboard.oxt");
}

void UnregisterWriterExtension(const fs::path& profileFolder, const fs::path& bundledFolder,
                               const std::function<bool(const QStringList&)>& unopkg)
{
    std::error_code error;
    if (fs::exists(bundledFolder / "glyphboard", error))
        return;
    bool added = false;
    const fs::path packages = profileFolder / "uno_packages";
    for (fs::recursive_directory_iterator entry(packages, error), end; !error && entry != end;
         entry.increment(error))
        added = added || entry->path().filename() == kWriterExtensionFile;
    if (!added)
        return;
    if (!unopkg({QStringLiteral("remove"), QStringLiteral(GLYPHBOARD_WRITER_EXTENSION_ID)}))
        throw FileError(FailureKind::Other, "unopkg could not remove " GLYPHBOARD_WRITER_EXTENSION_ID,
                        u"glyphboard.oxt");
}

} // namespace installer::xdg
