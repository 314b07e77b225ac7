#include "ExitCodes.h"

#include "InstallationTexts.h"

#include <algorithm>

namespace installer {

const ExitCodeRow& ExitCodeOf(RunResult result)
{
    return *std::find_if(kExitCodes.begin(), kExitCodes.end(),
                         [result](const ExitCodeRow& row) { return row.result == result; });
}

RunResult ResultOf(InstallationOutcome outcome, std::u16string_view notes)
{
    switch (outcome) {
    case InstallationOutcome::Completed:
        return notes.find(kRestartNote) == std::u16string_view::npos ? RunResult::Done
                                                                     : RunResult::DoneRestartPending;
    case InstallationOutcome::WordRunning: return RunResult::WordProcessorHoldsTemplate;
    case InstallationOutcome::Busy: return RunResult::AnotherInstallationRunning;
    case InstallationOutcome::Failed:
    case InstallationOutcome::Incomplete: break;
    }
    return RunResult::Failed;
}

} // namespace installer
