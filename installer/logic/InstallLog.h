#pragma once

#include "ExitCodes.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

// The log of one run, in UTF-8, one line an entry: what was asked, every
// step with its outcome, and the exit code last. Each line reaches the
// file as it is written, so a run that fails or is killed leaves the lines
// up to that point. Without a path nothing is written.
class InstallLog {
public:
    explicit InstallLog(const std::optional<std::filesystem::path>& path);

    // False when a path was given and the file cannot be written.
    bool Writable() const { return !path_ || file_.is_open(); }

    void Line(std::u16string_view text);
    void Line(std::string_view utf8Text);
    // A step and its outcome: "ok", or the failure as the installation words it.
    void Step(std::u16string_view step, std::u16string_view outcome);
    // The last line: the exit code the run ends with and what it means.
    void End(RunResult result, int exitCode);

private:
    std::optional<std::filesystem::path> path_;
    std::ofstream file_;
};

} // namespace installer
