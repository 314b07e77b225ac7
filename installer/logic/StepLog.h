#pragma once

// How the engine writes the platform's steps to the log: each step once,
// where the engine calls it, with its outcome.

#include "FileError.h"
#include "InstallLog.h"
#include "Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// Runs a platform step and writes it to `log` with its outcome: "ok", or
// the failure, which then goes on to the caller.
template <typename Operation>
void LoggedStep(InstallLog& log, const std::u16string& line, Operation operation)
{
    try {
        operation();
    } catch (const FileError& error) {
        log.Step(line, u"failed: " + glyphboard::FromUtf8Replacing(error.what()));
        throw;
    }
    log.Step(line, u"ok");
}

// Adds `name` to the steps the platform lacks, once, where `present` says
// the platform has no such step.
inline void NoteMissingStep(bool present, std::u16string_view name, std::vector<std::u16string>& missing)
{
    if (!present && std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.emplace_back(name);
}

// Writes that the platform lacks the steps named in `missing`, and that
// nothing was changed; gives their names as one line.
inline std::u16string LogMissingSteps(InstallLog& log, const std::vector<std::u16string>& missing)
{
    std::u16string names;
    for (const std::u16string& name : missing)
        names += (names.empty() ? u"" : u", ") + name;
    log.Step(u"this system has no step to", names + u"; nothing was changed");
    return names;
}

} // namespace installer
