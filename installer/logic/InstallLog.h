#pragma once

#include "ExitCodes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

// Where the lines of a log go: a file opened for appending, so that a run
// never takes away what earlier runs wrote there.
class LogFile {
public:
    virtual ~LogFile() = default;
    // Appends one whole line, its end included, and lets it reach the file.
    virtual void Append(std::string_view line) = 0;
};

// The file at `path` opened for appending, or nothing when it cannot be.
// Lines of two runs that share the file may alternate; a platform layer
// that can keep each run's record in one piece opens the file its own way
// (CommandPlatform::OpenLog).
std::unique_ptr<LogFile> OpenAppendingLog(const std::filesystem::path& path);

// The log of one run, in UTF-8, one line an entry: when and what was
// asked, every step with its outcome, and the exit code last. Each line
// reaches the file as it is written, so a run that fails or is killed
// leaves the lines up to that point. Without a file nothing is written.
class InstallLog {
public:
    // A log of nowhere: writes nothing.
    InstallLog() = default;
    // A log asked for: its file, or nothing when it could not be opened.
    explicit InstallLog(std::unique_ptr<LogFile> file) : asked_(true), file_(std::move(file)) { }
    // Appends to the file at the path, where one is given.
    explicit InstallLog(const std::optional<std::filesystem::path>& path)
        : asked_(path.has_value()), file_(path ? OpenAppendingLog(*path) : nullptr)
    {
    }

    // False when a log was asked for and its file cannot be written.
    bool Writable() const { return !asked_ || file_; }

    void Line(std::u16string_view text);
    void Line(std::string_view utf8Text);
    // A step and its outcome: "ok", or the failure as the installation words it.
    void Step(std::u16string_view step, std::u16string_view outcome);
    // The first line of a run's record: the time it started, in UTC.
    void Start();
    // The last line: the exit code the run ends with and what it means.
    void End(RunResult result, int exitCode);

private:
    bool asked_ = false;
    std::unique_ptr<LogFile> file_;
};

} // namespace installer
