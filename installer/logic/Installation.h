#pragma once

#include "FileSystem.h"
#include "InstallationControls.h"
#include "InstallationFacts.h"
#include "InstallationPlan.h"
#include "PlatformSteps.h"
#include "SystemProbe.h"

#include <string>

namespace installer {

enum class InstallationOutcome {
    Completed,   // success page shown, Yes hidden
    WordRunning, // consent page asks to close the word processor; Yes shown
    Failed,      // a program file could not be copied; consent page names it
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

// The installation run by the Yes button, the one engine that carries out
// the plan (InstallationPlan.h) that the facts give: keeps the user's
// Normal.dot as OldNormal.dot and puts the product's template in its place,
// copies the fonts into the fonts folder and shows it, creates the install
// folder and copies the program files into it, then does what the
// platform's plan adds. Every source file is in facts.mediumFolder. The
// platform steps beyond the copies are those of PlatformSteps.h that
// `files` implements. Nothing already done is undone on failure, and no file
// of the user's is lost: an existing backup is never replaced, and a
// Normal.dot that is neither the product's template nor a backup already is
// kept under the next free numbered name (OldNormal2.dot, OldNormal3.dot
// ...). The template and the fonts are independent parts: a failure in one
// (other than a file held open) leaves the other to run, and the last page
// names what was not installed. `controls` only shows progress and outcome.
InstallationResult RunInstallation(InstallationControls& controls, FileSystem& files, Desktop& desktop,
                                   const InstallationFacts& facts);

// What the plan's uninstaller, shortcuts, Word settings and entry tell the
// system, with the folders the installation used.
Announcement MakeAnnouncement(const InstallationPlan& plan, std::u16string installFolder,
                              std::u16string templatesFolder, std::u16string fontsFolder);

} // namespace installer
