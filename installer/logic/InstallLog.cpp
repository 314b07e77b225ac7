#include "InstallLog.h"

#include "Utf8.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace installer {
namespace {

class StreamLogFile final : public LogFile {
public:
    explicit StreamLogFile(const std::filesystem::path& path) : file_(path, std::ios::binary | std::ios::app) { }
    bool IsOpen() const { return file_.is_open(); }
    void Append(std::string_view line) override
    {
        file_.write(line.data(), static_cast<std::streamsize>(line.size()));
        file_.flush();
    }

private:
    std::ofstream file_;
};

} // namespace

std::unique_ptr<LogFile> OpenAppendingLog(const std::filesystem::path& path)
{
    auto file = std::make_unique<StreamLogFile>(path);
    if (!file->IsOpen())
        return nullptr;
    return file;
}

void InstallLog::Line(std::string_view utf8Text)
{
    if (!file_)
        return;
    // A text of several lines stays one entry: its later lines are indented.
    std::string line;
    for (const char c : utf8Text) {
        line += c;
        if (c == '\n')
            line += "  ";
    }
    line += '\n';
    file_->Append(line);
}

void InstallLog::Line(std::u16string_view text)
{
    Line(std::string_view(glyphboard::ToUtf8(text)));
}

void InstallLog::Step(std::u16string_view step, std::u16string_view outcome)
{
    Line(glyphboard::ToUtf8(step) + ": " + glyphboard::ToUtf8(outcome));
}

void InstallLog::Start()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    Line("run started " + std::string(stamp));
}

void InstallLog::End(RunResult result, int exitCode)
{
    Line("exit code " + std::to_string(exitCode) + ": " + std::string(ExitCodeOf(result).meaning));
}

} // namespace installer
