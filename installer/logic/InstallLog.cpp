#include "InstallLog.h"

#include "Utf8.h"

namespace installer {

InstallLog::InstallLog(const std::optional<std::filesystem::path>& path) : path_(path)
{
    if (path_)
        file_.open(*path_, std::ios::binary | std::ios::trunc);
}

void InstallLog::Line(std::string_view utf8Text)
{
    if (!file_.is_open())
        return;
    // A text of several lines stays one entry: its later lines are indented.
    for (const char c : utf8Text) {
        file_ << c;
        if (c == '\n')
            file_ << "  ";
    }
    file_ << '\n';
    file_.flush();
}

void InstallLog::Line(std::u16string_view text)
{
    Line(std::string_view(glyphboard::ToUtf8(text)));
}

void InstallLog::Step(std::u16string_view step, std::u16string_view outcome)
{
    Line(glyphboard::ToUtf8(step) + ": " + glyphboard::ToUtf8(outcome));
}

void InstallLog::End(RunResult result, int exitCode)
{
    Line("exit code " + std::to_string(exitCode) + ": " + std::string(ExitCodeOf(result).meaning));
}

} // namespace installer
