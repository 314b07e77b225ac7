#include "WriterExtension.h"

#include "FileSystem.h"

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

} // namespace installer::xdg
