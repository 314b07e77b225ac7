#include "Win32LogFile.h"

#include <windows.h>

namespace installer::win {
namespace {

// One byte far past any log's end stands for the record being written:
// locked for the whole run, it keeps out the next run's first line without
// keeping anyone from reading the file ("LockFileEx function
// (fileapi.h)": a lock may lie beyond the end of the file; the handle
// needs GENERIC_READ or GENERIC_WRITE, so it is a handle of its own).
constexpr DWORD kRecordByteLow = 0xFFFFFFFF;
constexpr DWORD kRecordByteHigh = 0x7FFFFFFF;

class Win32LogFile final : public LogFile {
public:
    Win32LogFile(HANDLE lines, HANDLE record) : lines_(lines), record_(record) { }
    Win32LogFile(const Win32LogFile&) = delete;
    Win32LogFile& operator=(const Win32LogFile&) = delete;
    ~Win32LogFile() override
    {
        CloseHandle(lines_);
        // Closing the handle lets go of its lock.
        CloseHandle(record_);
    }

    void Append(std::string_view line) override
    {
        DWORD written = 0;
        WriteFile(lines_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }

private:
    HANDLE lines_;
    HANDLE record_;
};

} // namespace

std::unique_ptr<LogFile> OpenLogFile(const std::filesystem::path& path)
{
    // With FILE_APPEND_DATA and without FILE_WRITE_DATA every write goes to
    // the end of the file, wherever another run has left it ("File
    // Security and Access Rights").
    HANDLE lines = CreateFileW(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lines == INVALID_HANDLE_VALUE)
        return nullptr;
    HANDLE record = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED at = {};
    at.Offset = kRecordByteLow;
    at.OffsetHigh = kRecordByteHigh;
    if (record == INVALID_HANDLE_VALUE || !LockFileEx(record, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        if (record != INVALID_HANDLE_VALUE)
            CloseHandle(record);
        CloseHandle(lines);
        return nullptr;
    }
    return std::make_unique<Win32LogFile>(lines, record);
}

} // namespace installer::win
