#pragma once

// A stand-in for a running office, for the Linux installation's tests.

#include <QStandardPaths>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace installer::testing {

// The kernel's name of the process, with its newline.
inline std::string ProcessName(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/comm", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A process that looks like an office of this user running on the profile
// below `root`/home: sleep started under LibreOffice's main program's name,
// with that home in its environment. Ends when this is destroyed.
class Office {
public:
    explicit Office(const std::filesystem::path& root)
    {
        const std::filesystem::path program = root / "soffice.bin";
        // The kernel names a process after the file it was started from, a
        // link's own name included.
        std::filesystem::create_symlink(QStandardPaths::findExecutable(QStringLiteral("sleep")).toStdString(),
                                        program);
        pid_ = fork();
        if (pid_ == 0) {
            ::setenv("HOME", (root / "home").c_str(), 1);
            ::execl(program.c_str(), "soffice.bin", "600", nullptr);
            _exit(127);
        }
        // Until the program runs, the child is still called after us.
        for (int i = 0; i < 500 && ProcessName(pid_) != "soffice.bin\n"; ++i)
            ::usleep(10000);
        std::filesystem::remove(program);
    }
    ~Office()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    Office(const Office&) = delete;
    Office& operator=(const Office&) = delete;

private:
    pid_t pid_ = -1;
};

} // namespace installer::testing
