#include "QuietInstallation.h"

#include "Installation.h"
#include "InstallationFacts.h"
#include "Utf8.h"

#include <exception>
#include <thread>

namespace installer {
namespace {

// Opens nothing: a quiet run leaves the desktop as it was.
class NoDesktop final : public Desktop {
public:
    explicit NoDesktop(InstallLog& log) : log_(log) { }
    void ExploreFolder(const std::u16string& path) override { log_.Step(u"fonts folder (not opened)", path); }
    void ShowShutdownDialog() override { }

private:
    InstallLog& log_;
};

// Shows nothing: the log holds what the pages would say.
class NoPages final : public InstallationControls {
public:
    void Started() override { }
    void SetConsentCaption(const std::u16string&) override { }
    void SetYesVisible(bool) override { }
    void ShowSuccessPage() override { }
    void ShowIncompletePage(const std::u16string&) override { }
};

} // namespace

bool AwaitInstallationLock(PlatformSteps& steps, InstallLog& log, std::chrono::milliseconds limit)
{
    constexpr std::chrono::milliseconds step{250};
    bool said = false;
    for (std::chrono::milliseconds waited{0};; waited += step) {
        if (steps.lock()) {
            steps.unlock();
            return true;
        }
        if (waited >= limit)
            return false;
        if (!said)
            log.Step(u"installation lock", u"held by another installation; waiting for it to end");
        said = true;
        std::this_thread::sleep_for(step);
    }
}

RunResult RunQuietInstallation(SystemProbe& probe, PlatformSteps& steps, InstallLog& log,
                               const CommandRequest& request, std::chrono::milliseconds lockWait)
{
    try {
        InstallationFacts facts = ProbeFacts(probe);
        facts.userPartOnly = request.action == CommandAction::CompleteUser;
        facts.currentUserOnly = request.scope == InstallScope::CurrentUser;
        LogFacts(log, facts);
        AwaitInstallationLock(steps, log, lockWait);
        NoPages pages;
        NoDesktop desktop(log);
        return ResultOf(RunInstallation(pages, steps, desktop, facts, log));
    } catch (const std::exception& error) {
        // A failure the procedure does not handle still ends the run with
        // its code and a line that says what it was.
        log.Step(u"failed", glyphboard::FromUtf8Replacing(error.what()));
        return RunResult::Failed;
    }
}

} // namespace installer
