#include "ExitCodes.h"

#include <algorithm>

namespace installer {

const ExitCodeRow& ExitCodeOf(RunResult result)
{
    return *std::find_if(kExitCodes.begin(), kExitCodes.end(),
                         [result](const ExitCodeRow& row) { return row.result == result; });
}

RunResult ResultOf(const InstallationResult& installation)
{
    switch (installation.outcome) {
    case InstallationOutcome::Completed:
        return installation.restartNeeded ? RunResult::DoneRestartPending : RunResult::Done;
    case InstallationOutcome::WordRunning: return RunResult::WordProcessorHoldsTemplate;
    case InstallationOutcome::Busy: return RunResult::AnotherInstallationRunning;
    case InstallationOutcome::Failed:
    case InstallationOutcome::Incomplete: break;
    }
    return RunResult::Failed;
}

} // namespace installer
