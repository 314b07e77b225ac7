#pragma once

namespace installer {

enum class InstallationOutcome {
    Completed,   // success page shown, Yes hidden
    WordRunning, // consent page asks to close the word processor; Yes shown
    Failed,      // a program file could not be copied, or nothing was touched; consent page names it
    Incomplete,  // program files copied, the template or the fonts not; the
                 // last page says which and why, Yes hidden
    Busy,        // another installer holds the lock; nothing touched, the
                 // consent page says so, Yes shown
};

// How an installation ended: its outcome and, for a completed one, whether
// a restart completes it (a font the system held open is replaced at its
// next start).
struct InstallationResult {
    InstallationOutcome outcome;
    bool restartNeeded = false;

    bool operator==(const InstallationResult&) const = default;
};

} // namespace installer
