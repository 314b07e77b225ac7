#include "PendingMoves.h"

#include <windows.h>

#include <vector>

namespace installer::win {
namespace {

// Where the system keeps the moves MoveFileExW delays to the next start.
constexpr wchar_t kSessionManagerKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPendingRenames[] = L"PendingFileRenameOperations";

// The moves MoveFileExW delays to the next start (administrators only,
// "MoveFileExW function (winbase.h)") wait in this value, which the
// session manager reads at the start ("PendMoves v1.3 and MoveFile
// v1.02"): pairs of names, the source first and an empty destination for a
// deletion, as the system wrote them.
std::vector<std::wstring> StoredNames(HKEY session)
{
    DWORD type = 0;
    DWORD size = 0;
    std::vector<wchar_t> list;
    if (RegQueryValueExW(session, kPendingRenames, nullptr, &type, nullptr, &size) == ERROR_SUCCESS
        && type == REG_MULTI_SZ && size > 0) {
        list.resize(size / sizeof(wchar_t));
        if (RegQueryValueExW(session, kPendingRenames, nullptr, &type, reinterpret_cast<BYTE*>(list.data()), &size)
            != ERROR_SUCCESS)
            list.clear();
        list.resize(size / sizeof(wchar_t));
    }
    // Deletions' empty destinations make the list's strings end only by
    // its size: each pair is two strings, and the list's own closing NUL
    // leaves one empty string over.
    std::vector<std::wstring> names;
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = at;
        while (end < list.size() && list[end] != L'\0')
            ++end;
        names.emplace_back(list.data() + at, list.data() + end);
        at = end + 1;
    }
    if (names.size() % 2 == 1 && names.back().empty())
        names.pop_back();
    if (names.size() % 2 == 1)
        names.emplace_back();
    return names;
}

// The system writes each name as "\\??\\<path>" and a replacing
// destination with a leading "!"; names are compared without those marks.
std::wstring Plain(std::wstring name)
{
    if (!name.empty() && name[0] == L'!')
        name.erase(0, 1);
    if (name.compare(0, 4, L"\\??\\") == 0)
        name.erase(0, 4);
    return name;
}

} // namespace

std::vector<PendingMove> PendingMoves()
{
    HKEY session = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_QUERY_VALUE, &session) != ERROR_SUCCESS)
        return {};
    const std::vector<std::wstring> names = StoredNames(session);
    RegCloseKey(session);
    std::vector<PendingMove> moves;
    for (std::size_t i = 0; i < names.size(); i += 2)
        moves.push_back({Plain(names[i]), Plain(names[i + 1])});
    return moves;
}

bool DropPendingMoves(const std::function<bool(const std::wstring& source, const std::wstring& destination)>& drop)
{
    // Only an administrator may change the list.
    HKEY session = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &session)
        != ERROR_SUCCESS)
        return false;
    const std::vector<std::wstring> names = StoredNames(session);
    std::vector<wchar_t> kept;
    bool cancelled = false;
    for (std::size_t i = 0; i < names.size(); i += 2) {
        if (drop(Plain(names[i]), Plain(names[i + 1]))) {
            cancelled = true;
            continue;
        }
        for (const std::wstring& name : {names[i], names[i + 1]}) {
            kept.insert(kept.end(), name.begin(), name.end());
            kept.push_back(L'\0');
        }
    }
    if (cancelled) {
        if (kept.empty()) {
            RegDeleteValueW(session, kPendingRenames);
        } else {
            kept.push_back(L'\0');
            RegSetValueExW(session, kPendingRenames, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.data()),
                           static_cast<DWORD>(kept.size() * sizeof(wchar_t)));
        }
    }
    RegCloseKey(session);
    return cancelled;
}

} // namespace installer::win
