#include "HomeOwner.h"
#include "LinuxDesktop.h"
#include "LinuxFileSystem.h"
#include "LinuxPaths.h"
#include "LinuxSystemProbe.h"
#include "RunningOffice.h"
#include "WizardWindow.h"
#include "WriterProfile.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

namespace {

using namespace installer::xdg;

// Glyphinstall --restore-writer-default: puts back the Writer default
// template that the latest installation found and kept.
int RestoreWriterDefaultCommand(const LinuxPaths& paths)
{
    const std::filesystem::path profile = paths.templatesFolder.parent_path();
    if (OfficeRunsOnProfile(profile)) {
        std::fprintf(stderr, "Glyphinstall: LibreOffice is running on %s; close it and try again.\n",
                     profile.c_str());
        return 1;
    }
    try {
        if (const auto kept = RestoreWriterDefault(profile)) {
            std::printf("Glyphinstall: Writer's default template is set back as %s keeps it.\n", kept->c_str());
            return 0;
        }
        std::fprintf(stderr, "Glyphinstall: no kept setting in %s.\n", profile.c_str());
    } catch (const installer::FileError& error) {
        std::fprintf(stderr, "Glyphinstall: %s; nothing was changed.\n", error.what());
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const LinuxPaths paths = LinuxPaths::FromEnvironment();
    const std::optional<std::filesystem::path> foreign = FolderOfAnotherUser(paths, HomeFolderOfEnvironment());
    if (foreign) {
        std::fprintf(stderr,
                     "Glyphinstall: %s belongs to another user; run the installer as that user (without sudo). "
                     "Nothing was installed.\n",
                     foreign->c_str());
    }
    if (argc == 2 && std::strcmp(argv[1], "--restore-writer-default") == 0)
        return foreign ? 1 : RestoreWriterDefaultCommand(paths);

    QApplication app(argc, argv);
    if (foreign) {
        QMessageBox::critical(nullptr, QStringLiteral("Glyphinstall"),
                              QStringLiteral("المجلد %1 ملك لمستخدم آخر، فلم يثبت شيء. شغّل برنامج التثبيت باسم "
                                             "صاحب المجلد، دون sudo.")
                                  .arg(QString::fromStdString(foreign->string())));
        return 1;
    }
    LinuxSystemProbe probe(LinuxSystemProbe::RunningProgramFolder());
    LinuxFileSystem files(paths);
    LinuxDesktop desktop(paths);
    installer::wizard::WizardWindow window(probe, files, desktop);
    window.show();
    return app.exec();
}
