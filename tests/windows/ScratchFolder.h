#pragma once

// A fresh folder under the temporary folder for one test, removed with what
// it holds when the test ends.

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace glyphboard::testing {

class ScratchFolder {
public:
    // The folder is named `prefix` followed by the process number.
    explicit ScratchFolder(const wchar_t* prefix)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder()
    {
        std::wstring tree = path_;
        tree.push_back(L'\0'); // a double-NUL-terminated list of one
        SHFILEOPSTRUCTW remove = {};
        remove.wFunc = FO_DELETE;
        remove.pFrom = tree.c_str();
        remove.fFlags = FOF_NO_UI;
        SHFileOperationW(&remove);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A folder `name` made inside it.
    std::wstring Sub(const wchar_t* name) const
    {
        const std::wstring sub = path_ + L"\\" + name;
        CreateDirectoryW(sub.c_str(), nullptr);
        return sub;
    }

    // The path of `name` inside it, as the installation's file system takes it.
    std::u16string operator/(const std::u16string& name) const
    {
        return std::u16string(path_.begin(), path_.end()) + u"\\" + name;
    }

private:
    std::wstring path_;
};

} // namespace glyphboard::testing
