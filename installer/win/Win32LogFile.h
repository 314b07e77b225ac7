#pragma once

#include "InstallLog.h"

#include <filesystem>
#include <memory>

namespace installer::win {

// The log file asked for, opened so that two runs given the same path each
// keep their whole record: every line goes to the end of the file, and a
// run that finds another run's record still open waits until it ends
// before it writes its own. Nothing when the file cannot be opened.
std::unique_ptr<LogFile> OpenLogFile(const std::filesystem::path& path);

} // namespace installer::win
