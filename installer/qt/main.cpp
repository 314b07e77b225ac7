// Glyphinstall on Linux: the wizard, or with --quiet the same installation
// for the user running it with no window and no display; --uninstall (with
// or without --quiet) takes it away again; --restore-writer-default. The
// exit status says how the run ended.

#include "CommandLine.h"
#include "CommandRun.h"
#include "ExitCodes.h"
#include "HomeOwner.h"
#include "LinuxDesktop.h"
#include "LinuxFileSystem.h"
#include "LinuxPaths.h"
#include "LinuxSystemProbe.h"
#include "RunningOffice.h"
#include "Utf8.h"
#include "WizardWindow.h"
#include "WriterProfile.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace installer;
using namespace installer::xdg;

class LinuxCommandPlatform final : public CommandPlatform {
public:
    LinuxCommandPlatform(int& argc, char** argv)
        : argc_(argc),
          argv_(argv),
          paths_(LinuxPaths::FromEnvironment()),
          foreign_(FolderOfAnotherUser(paths_, HomeFolderOfEnvironment())),
          probe_(LinuxSystemProbe::RunningProgramFolder()),
          files_(paths_),
          steps_(LinuxSteps(files_))
    {
    }

    // Linux installs for the user running it; there is no all-users switch.
    bool RunsAsAdministrator() override { return false; }
    SystemProbe& Probe() override { return probe_; }
    PlatformSteps& Steps() override { return steps_; }

    RunResult ShowWizard(const CommandRequest& request, InstallLog& log) override
    {
        QApplication app(argc_, argv_);
        if (foreign_) {
            ReportForeignHome();
            QMessageBox::critical(nullptr, QStringLiteral("Glyphinstall"),
                                  QStringLiteral("المجلد %1 ملك لمستخدم آخر، فلم يثبت شيء. شغّل برنامج التثبيت باسم "
                                                 "صاحب المجلد، دون sudo.")
                                      .arg(QString::fromStdString(foreign_->string())));
            return RunResult::Failed;
        }
        LinuxDesktop desktop;
        installer::wizard::WizardWindow window(probe_, steps_, desktop,
                                               {request.scope == InstallScope::CurrentUser, &log});
        window.show();
        app.exec();
        return window.Result();
    }

    // The removal's message, in a box of its own.
    void ShowRemoval(const RemovalReport& report) override
    {
        QApplication app(argc_, argv_);
        QMessageBox box(report.result == RunResult::Done || report.result == RunResult::DoneRestartPending
                            ? QMessageBox::Information
                            : QMessageBox::Warning,
                        QStringLiteral("إزالة Glyphboard"), QString::fromStdU16String(report.text));
        box.setLayoutDirection(Qt::RightToLeft);
        box.exec();
    }

    // A home of another user (the installer run with sudo) gets nothing.
    bool RefusesHere(InstallLog& log) override
    {
        if (!foreign_)
            return false;
        ReportForeignHome();
        log.Step(u"home", glyphboard::FromUtf8Replacing(foreign_->string())
                              + u" belongs to another user; nothing was installed");
        return true;
    }

    void ReportQuietEnd(RunResult result) override
    {
        if (result != RunResult::Done)
            std::fprintf(stderr, "Glyphinstall: %s.\n", std::string(ExitCodeOf(result).meaning).c_str());
    }

    // Puts back the Writer default template that the latest installation
    // found and kept.
    RunResult RestoreWriterDefault(InstallLog& log) override
    {
        if (RefusesHere(log))
            return RunResult::Failed;
        const std::filesystem::path profile = paths_.templatesFolder.parent_path();
        if (OfficeRunsOnProfile(profile)) {
            std::fprintf(stderr, "Glyphinstall: LibreOffice is running on %s; close it and try again.\n",
                         profile.c_str());
            return RunResult::WordProcessorHoldsTemplate;
        }
        try {
            if (const auto kept = installer::xdg::RestoreWriterDefault(profile)) {
                std::printf("Glyphinstall: Writer's default template is set back as %s keeps it.\n", kept->c_str());
                return RunResult::Done;
            }
            std::fprintf(stderr, "Glyphinstall: no kept setting in %s.\n", profile.c_str());
        } catch (const installer::FileError& error) {
            std::fprintf(stderr, "Glyphinstall: %s; nothing was changed.\n", error.what());
        }
        return RunResult::Failed;
    }

    void Refuse(const CommandLineError& error) override
    {
        std::fprintf(stderr, "Glyphinstall: %s: %s\n%s\n", glyphboard::ToUtf8(error.argument).c_str(),
                     glyphboard::ToUtf8(error.reason).c_str(), LinuxUsage().c_str());
    }

private:
    void ReportForeignHome() const
    {
        std::fprintf(stderr,
                     "Glyphinstall: %s belongs to another user; run the installer as that user (without sudo). "
                     "Nothing was installed.\n",
                     foreign_->c_str());
    }

    int& argc_;
    char** argv_;
    LinuxPaths paths_;
    std::optional<std::filesystem::path> foreign_;
    LinuxSystemProbe probe_;
    LinuxFileSystem files_;
    PlatformSteps steps_;
};

} // namespace

int main(int argc, char* argv[])
{
    LinuxCommandPlatform platform(argc, argv);
    return RunCommandLine(ParseLinuxCommandLine(std::vector<std::string>(argv + 1, argv + argc)), platform,
                          LinuxExitStatus);
}
