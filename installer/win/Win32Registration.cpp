// Makes the installed palette known to the system (a start-menu entry, an
// entry under the installed programs, the word processor's personal
// templates) and removes all of it again.

#include "Win32Registration.h"

#include "AnnouncedValues.h"
#include "PendingMoves.h"
#include "Registry.h"
#include "QuietInstallation.h"
#include "TrueTypeNames.h"
#include "UninstallPlan.h"
#include "Win32SystemProbe.h"
#include "Win32FileSystem.h"
#include "Utf8.h"
#include "WholeFile.h"
#include "WinText.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace installer::win {

using glyphboard::win::FromWide;
using glyphboard::win::ReadWholeFile;
using glyphboard::win::RegistryString;
using glyphboard::win::SetRegistryNumber;
using glyphboard::win::SetRegistryString;
using glyphboard::win::ToWide;

namespace {

// Lines of the success page and texts of the uninstaller.
constexpr char16_t kPersonalTemplateNote[] =
    u"الوورد 2007 وما بعده: القالب VovediVoda.dot في القوالب الشخصية (ملف ← جديد ← شخصي)";
constexpr char16_t kOwnTemplatesKeptNote[] =
    u"الوورد 2007 وما بعده: القالب VovediVoda.dot في مجلد القوالب، وبقي مجلد القوالب الشخصية الذي اختير في الوورد كما هو";
constexpr char16_t kNormalTemplateNote[] = u"الوورد 2003 وما قبله: القالب العام Normal.dot هو قالب البرنامج";
constexpr char16_t kRemoved[] = u"أزيل برنامج Glyphboard وخطوطه وقالبه.";
constexpr char16_t kBackupsKept[] = u"بقيت نسخ القالب العام القديم (OldNormal*.dot) في مجلد القوالب.";
constexpr char16_t kNothingInstalled[] = u"برنامج Glyphboard غير مثبت.";
constexpr char16_t kNeedsAdministrator[] = u"ثُبّت البرنامج لكل المستخدمين، فإزالته تحتاج صلاحية المسؤول.";
constexpr char16_t kUninstallBusy[] = u"برنامج تثبيت آخر يعمل الآن، فضلا انتظر حتى ينتهي.";
// Something the removal could not delete; the lines after it name each.
constexpr char16_t kNotRemoved[] = u"لم تكتمل الإزالة، فبقي ما يلي. أغلق ما يستعمله ثم أعد الإزالة:";
// A font the system held goes when the computer restarts.
constexpr char16_t kRemovedAtRestart[] = u"أعد تشغيل الجهاز لتكتمل الإزالة.";
// The program folder holds files the installation did not put there: they
// and the folder stay.
constexpr char16_t kFolderKept[] = u"بقي المجلد c:\\Nurvel لأن فيه ملفات لم يضعها التثبيت.";

std::optional<std::wstring> KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::optional<std::wstring> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

std::wstring ProgramsFolder(bool machine)
{
    return KnownFolder(machine ? FOLDERID_CommonPrograms : FOLDERID_Programs).value_or(L"");
}

// The size of the files in the folder, in kilobytes rounded up.
DWORD KilobytesIn(const std::wstring& folder)
{
    ULONGLONG bytes = 0;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            bytes += (ULONGLONG(found.nFileSizeHigh) << 32) + found.nFileSizeLow;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return static_cast<DWORD>((bytes + 1023) / 1024);
}

[[noreturn]] void Fail(const std::string& what, DWORD code)
{
    throw FileError(FailureKind::Other, what + " (error " + std::to_string(code) + ")");
}

// A shell link to the palette ("IShellLinkW interface (shobjidl_core.h)").
void MakeShortcut(const std::wstring& file, const std::wstring& target, const std::wstring& folder)
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&link));
    if (SUCCEEDED(result)) {
        link->SetPath(target.c_str());
        link->SetWorkingDirectory(folder.c_str());
        if (target.size() > 4 && target.compare(target.size() - 4, 4, L".exe") == 0)
            link->SetIconLocation(target.c_str(), 0);
        IPersistFile* persist = nullptr;
        result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
        if (SUCCEEDED(result)) {
            result = persist->Save(file.c_str(), TRUE);
            persist->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(initialised))
        CoUninitialize();
    if (FAILED(result))
        Fail("cannot make the start-menu entry", static_cast<DWORD>(result));
}

// The version of Word the system starts for automation ("Word.Application"
// names its current version under CurVer, "Word.Application.16"), or 0.
int InstalledWordVersion()
{
    const std::optional<std::wstring> current =
        RegistryString(HKEY_CLASSES_ROOT, L"Word.Application\\CurVer", nullptr);
    if (!current)
        return 0;
    const std::size_t dot = current->find_last_of(L'.');
    return dot == std::wstring::npos ? 0 : _wtoi(current->c_str() + dot + 1);
}

// Word 2007 to 365 keep their options under their versions ("12.0" ...
// "16.0"). Each reads its personal templates folder from
// Options\PersonalTemplates in HKCU.
std::wstring WordOptionsKey(const std::wstring& version)
{
    return L"Software\\Microsoft\\Office\\" + version + L"\\Word\\Options";
}

// Sets the personal templates folder of every Word version given where the
// user has set none; returns the versions set, separated by ";".
std::wstring SetPersonalTemplates(const std::wstring& templates, const std::vector<std::u16string>& versions)
{
    std::wstring set;
    for (const std::u16string& name : versions) {
        const std::wstring version = ToWide(name);
        const std::wstring key = WordOptionsKey(version);
        if (RegistryString(HKEY_CURRENT_USER, key, L"PersonalTemplates"))
            continue;
        if (SetRegistryString(HKEY_CURRENT_USER, key, L"PersonalTemplates", templates, REG_EXPAND_SZ)
            != ERROR_SUCCESS)
            continue;
        set += std::wstring(set.empty() ? L"" : L";") + version;
    }
    return set;
}

std::wstring Trimmed(std::wstring folder)
{
    while (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

bool StartsWithPath(const std::wstring& path, const std::wstring& folder)
{
    return path.size() > folder.size() + 1
           && CompareStringOrdinal(path.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                                   static_cast<int>(folder.size()), TRUE)
                  == CSTR_EQUAL
           && path[folder.size()] == L'\\';
}

// The text between the n-th pair of double quotes, or nothing.
std::wstring Quoted(const std::wstring& text, int n)
{
    std::size_t open = std::wstring::npos;
    std::size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        open = text.find(L'"', from);
        if (open == std::wstring::npos)
            return {};
        from = text.find(L'"', open + 1);
        if (from == std::wstring::npos)
            return {};
        ++from;
    }
    return text.substr(open + 1, from - open - 2);
}

// Replacements of installed fonts still waiting for the next start would
// bring a removed font back: the user's sign-in commands of this installer
// and the system's delayed moves into the fonts folder are cancelled, with
// their temporary copies. Other programs' entries stay.
void CancelPendingReplacements(const std::wstring& fontsFolder)
{
    HKEY runOnce = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &runOnce)
        == ERROR_SUCCESS) {
        std::vector<std::wstring> ours;
        const std::wstring prefix = kRestartMovePrefix;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256] = {};
            DWORD nameLength = 256;
            if (RegEnumValueW(runOnce, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (std::wstring(name).compare(0, prefix.size(), prefix) == 0)
                ours.emplace_back(name);
        }
        for (const std::wstring& name : ours) {
            const std::wstring command = RegistryString(HKEY_CURRENT_USER, kRunOnceKey, name.c_str()).value_or(L"");
            if (!StartsWithPath(Quoted(command, 1), fontsFolder))
                continue;
            const std::wstring temporary = Quoted(command, 0);
            if (StartsWithPath(temporary, fontsFolder))
                DeleteFileW(temporary.c_str());
            RegDeleteValueW(runOnce, name.c_str());
        }
        RegCloseKey(runOnce);
    }

    // The system's delayed moves into the fonts folder, with their
    // temporary copies.
    DropPendingMoves([&](const std::wstring& source, const std::wstring& destination) {
        if (!StartsWithPath(destination, fontsFolder))
            return false;
        if (StartsWithPath(source, fontsFolder))
            DeleteFileW(source.c_str());
        return true;
    });
}

// What became of one thing the uninstall removes.
enum class Removal {
    Done,      // gone, or not there
    AtRestart, // the system holds it; it goes at the next start
    Failed,
};

// Deletes a file. A file the system still holds goes at the next start
// where the process may arrange that (administrators, "MoveFileExW function
// (winbase.h)": MOVEFILE_DELAY_UNTIL_REBOOT with no new name deletes it
// then); otherwise it stays and the removal failed.
Removal RemoveFileNow(const std::wstring& path, bool atRestart)
{
    if (DeleteFileW(path.c_str()))
        return Removal::Done;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return Removal::Done;
    if (atRestart && MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        return Removal::AtRestart;
    // The failure reported is the deletion's.
    SetLastError(error);
    return Removal::Failed;
}

Removal RemoveFont(const std::wstring& path, HKEY root, bool elevated)
{
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return Removal::Done;
    const std::string bytes = ReadWholeFile(path).bytes;
    if (const std::optional<std::u16string> name = TrueTypeFullName(bytes)) {
        HKEY fonts = nullptr;
        if (RegOpenKeyExW(root, kFontsRegistryKey, 0, KEY_SET_VALUE, &fonts) == ERROR_SUCCESS) {
            const LSTATUS status = RegDeleteValueW(fonts, ToWide(*name + u" (TrueType)").c_str());
            RegCloseKey(fonts);
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
                SetLastError(static_cast<DWORD>(status));
                return Removal::Failed;
            }
        }
    }
    Win32FileSystem().UnloadFont(FromWide(path));
    return RemoveFileNow(path, elevated);
}

// A registry key or value that is not there counts as removed; a failure
// leaves its code as the last error.
Removal RegistryRemoval(LSTATUS status)
{
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND)
        return Removal::Done;
    SetLastError(static_cast<DWORD>(status));
    return Removal::Failed;
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Word's own line on the last page: that its personal templates setting
// now names the templates folder, or that the folder the teacher chose was
// kept; Word before 2007 has the template as Normal.dot only.
std::u16string WordNote(int word, const std::wstring& wordSettings)
{
    if (word >= 12)
        return wordSettings.find(std::to_wstring(word) + L".0") != std::wstring::npos ? kPersonalTemplateNote
                                                                                      : kOwnTemplatesKeptNote;
    if (word > 0)
        return kNormalTemplateNote;
    return {};
}

// The uninstaller is this program, copied beside the palette; its path.
std::wstring PlaceUninstaller(Win32FileSystem& files, const std::wstring& folder, const std::u16string& name)
{
    const std::wstring self = RunningProgramPath();
    const std::wstring uninstaller = folder + L"\\" + ToWide(name);
    if (CompareStringOrdinal(self.c_str(), -1, uninstaller.c_str(), -1, TRUE) != CSTR_EQUAL)
        files.CopyFileReplacing(FromWide(self), FromWide(uninstaller));
    return uninstaller;
}

// The Start-menu shortcuts; a shortcut to a file the medium did not carry
// (the guide) is left out. The first one's target, the palette.
std::wstring MakeShortcuts(const Announcement& announcement, const std::wstring& folder)
{
    const std::wstring programs = ProgramsFolder(announcement.forMachine);
    if (programs.empty())
        Fail("no start-menu folder", ERROR_PATH_NOT_FOUND);
    std::wstring palette;
    for (const Announcement::Shortcut& shortcut : announcement.shortcuts) {
        const std::wstring target = folder + L"\\" + ToWide(shortcut.target);
        if (palette.empty())
            palette = target;
        if (target == palette || GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
            MakeShortcut(programs + L"\\" + ToWide(shortcut.name), target, folder);
    }
    return palette;
}

// The values of a key below `root`, each as a string or a number; fails
// naming `what` when one cannot be written.
void SetValues(HKEY root, const std::wstring& key, const std::vector<RegistryValue>& values, const char* what)
{
    for (const RegistryValue& value : values) {
        const std::wstring name = ToWide(value.name);
        const LSTATUS status = value.number ? SetRegistryNumber(root, key, name.c_str(), *value.number)
                                            : SetRegistryString(root, key, name.c_str(), ToWide(value.text));
        if (status != ERROR_SUCCESS)
            Fail(what, static_cast<DWORD>(status));
    }
}

void WriteUninstallEntry(const Announcement& announcement, const EntryPlaces& places)
{
    SetValues(announcement.forMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kUninstallKey,
              UninstallEntryValues(announcement, places), "cannot make the uninstall entry");
}

// Every other user gets her part at her next logon; the component's
// version is the medium's, so a newer medium runs it once more for each.
void RegisterLogonComponent(const Announcement& announcement, const std::wstring& uninstaller)
{
    const std::wstring key = kLogonComponentsKey + ToWide(announcement.logonComponent);
    SetValues(HKEY_LOCAL_MACHINE, key, LogonComponentValues(announcement, FromWide(uninstaller)),
              "cannot register the logon component");
    // She has had her part just now: her own copy of the component's key
    // with the same Version tells the logon not to run it for her again
    // (the comparison kLogonComponentsKey describes, the one packaging
    // tools rely on when they run the StubPath for the installing user at
    // once).
    if (announcement.userPartDone) {
        const LSTATUS marked =
            SetRegistryString(HKEY_CURRENT_USER, key, L"Version", ToWide(CommaVersion(announcement.version)));
        if (marked != ERROR_SUCCESS)
            Fail("cannot mark the logon component done for this user", static_cast<DWORD>(marked));
    }
}

} // namespace

std::u16string Win32FileSystem::AnnounceInstallation(const Announcement& announcement)
{
    const int word = InstalledWordVersion();
    const std::wstring templates = Trimmed(ToWide(announcement.templatesFolder));
    const std::wstring wordSettings = word >= 12 ? SetPersonalTemplates(templates, announcement.wordVersions) : L"";
    // Each user's own part: her Word setting is all there is to announce.
    if (announcement.entryName.empty())
        return WordNote(word, wordSettings);

    const std::wstring folder = Trimmed(ToWide(announcement.installFolder));
    const std::wstring uninstaller = PlaceUninstaller(*this, folder, announcement.uninstaller);
    EntryPlaces places;
    places.folder = FromWide(folder);
    places.uninstaller = FromWide(uninstaller);
    places.palette = FromWide(MakeShortcuts(announcement, folder));
    places.templates = FromWide(templates);
    places.fontsFolder = FromWide(Trimmed(ToWide(announcement.fontsFolder)));
    places.wordSettings = FromWide(wordSettings);
    places.kilobytes = KilobytesIn(folder);
    WriteUninstallEntry(announcement, places);
    if (announcement.forMachine && !announcement.logonComponent.empty())
        RegisterLogonComponent(announcement, uninstaller);
    return WordNote(word, wordSettings);
}

namespace {

// One removal carried out step by step: what it removes from, and what
// could not be removed, one line each, or goes at the next start.
class UninstallRun {
public:
    UninstallRun(HKEY root, bool elevated, const InstalledRecord& record)
        : root_(root),
          machine_(root == HKEY_LOCAL_MACHINE),
          elevated_(elevated),
          templates_(ToWide(record.templatesFolder)),
          productBytes_(ReadWholeFile(templates_ + L"\\VovediVoda.dot").bytes),
          self_(RunningProgramPath())
    {
        // A program folder that is a link, or a file, is not followed:
        // nothing of it is removed, and the removal can run again.
        if (!record.installFolder.empty()) {
            try {
                TestPlainFolder(record.installFolder);
            } catch (const FileError& error) {
                folderRefused_ = true;
                failed_ += u"\n" + glyphboard::FromUtf8Replacing(error.what());
            }
        }
    }

    void Carry(const UninstallStep& step);

    UninstallReport Report() const
    {
        if (!failed_.empty())
            return {RunResult::Failed, std::u16string(kNotRemoved) + failed_, {}};
        std::u16string text = std::u16string(kRemoved) + u"\n" + kBackupsKept;
        if (folderKept_)
            text.append(u"\n").append(kFolderKept);
        if (atRestart_)
            return {RunResult::DoneRestartPending, text + u"\n" + kRemovedAtRestart, folderAfterExit_};
        return {RunResult::Done, text, folderAfterExit_};
    }

private:
    void Note(Removal removal, const std::wstring& what)
    {
        if (removal == Removal::AtRestart)
            atRestart_ = true;
        if (removal == Removal::Failed)
            failed_ += u"\n" + FromWide(what) + u" (error " + FromWide(std::to_wstring(GetLastError())) + u")";
    }
    void ResetWordPersonalTemplates(const std::wstring& version);
    void RemoveLogonComponent(const std::wstring& component);
    void RemoveFolder(const std::wstring& folder);

    HKEY root_;
    bool machine_;
    bool elevated_;
    std::wstring templates_;
    std::string productBytes_;
    std::wstring self_;
    std::u16string failed_;
    bool atRestart_ = false;
    bool folderRefused_ = false;   // the program folder is a link: nothing in it is touched
    bool selfInFolder_ = false;    // the running uninstaller is the one to remove
    bool folderKept_ = false;      // it holds files the installation did not put there
    std::wstring folderAfterExit_; // goes once the uninstaller has ended
};

void UninstallRun::Carry(const UninstallStep& step)
{
    const std::wstring target = ToWide(step.target);
    switch (step.action) {
    case UninstallAction::RemoveShortcut: {
        const std::wstring shortcut = ProgramsFolder(machine_) + L"\\" + target;
        Note(RemoveFileNow(shortcut, false), shortcut);
        break;
    }
    case UninstallAction::CancelPendingFontUpdates: CancelPendingReplacements(target); break;
    case UninstallAction::RemoveFont: Note(RemoveFont(target, root_, elevated_), target); break;
    case UninstallAction::RemoveNormalIfProducts:
        if (!productBytes_.empty() && ReadWholeFile(target).bytes == productBytes_)
            Note(RemoveFileNow(target, false), target);
        break;
    case UninstallAction::RemoveFile:
        if (!folderRefused_)
            Note(RemoveFileNow(target, false), target);
        break;
    case UninstallAction::ResetWordPersonalTemplates: ResetWordPersonalTemplates(target); break;
    // Something not removed keeps what lets the removal run again: the
    // logon component while product files remain, the entry and the
    // uninstaller it names, and its folder.
    case UninstallAction::RemoveLogonComponent:
        if (failed_.empty())
            RemoveLogonComponent(target);
        break;
    case UninstallAction::RemoveEntry:
        if (failed_.empty())
            Note(RegistryRemoval(RegDeleteKeyW(root_, kUninstallKey)), std::wstring(kUninstallKey));
        break;
    // The running uninstaller cannot delete its own file: it goes with the
    // folder once the uninstaller has ended.
    case UninstallAction::RemoveUninstaller:
        if (failed_.empty() && SamePath(target, self_))
            selfInFolder_ = true;
        else if (failed_.empty())
            Note(RemoveFileNow(target, false), target);
        break;
    case UninstallAction::RemoveFolderAfterExit:
        if (failed_.empty())
            RemoveFolder(target);
        break;
    }
}

// Only what the installation put there goes: a folder that still holds
// anything else (a log IT wrote there) stays with it, and the removal
// says so.
void UninstallRun::RemoveFolder(const std::wstring& folder)
{
    if (selfInFolder_) {
        folderAfterExit_ = folder;
        WIN32_FIND_DATAW found = {};
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L".." && !SamePath(folder + L"\\" + name, self_))
                folderKept_ = true;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return;
    }
    if (RemoveDirectoryW(folder.c_str()))
        return;
    const DWORD error = GetLastError();
    if (error == ERROR_DIR_NOT_EMPTY)
        folderKept_ = true;
    else if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        Note(Removal::Failed, folder);
}

// Only while Word's setting is still the one this installation made.
void UninstallRun::ResetWordPersonalTemplates(const std::wstring& version)
{
    const std::wstring key = WordOptionsKey(version);
    if (RegistryString(HKEY_CURRENT_USER, key, L"PersonalTemplates") == Trimmed(templates_))
        Note(RegistryRemoval(RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"PersonalTemplates")),
             L"HKCU\\" + key + L"\\PersonalTemplates");
}

// The user's own mark that she has had her part goes too: a later
// installation of the same version gives her the part at her logon again.
void UninstallRun::RemoveLogonComponent(const std::wstring& component)
{
    const std::wstring key = kLogonComponentsKey + component;
    if (machine_)
        Note(RegistryRemoval(RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str())), L"HKLM\\" + key);
    Note(RegistryRemoval(RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str())), L"HKCU\\" + key);
}

// The entries to look in, in order: the scope asked for only, or without
// one the run's own first (the machine's for an administrator).
std::vector<HKEY> EntryRoots(InstallScope scope, bool elevated)
{
    switch (scope) {
    case InstallScope::AllUsers: return {HKEY_LOCAL_MACHINE};
    case InstallScope::CurrentUser: return {HKEY_CURRENT_USER};
    case InstallScope::Automatic: break;
    }
    if (elevated)
        return {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    return {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
}

} // namespace

UninstallReport RunUninstall(InstallScope scope, InstallLog& log)
{
    Win32FileSystem files;
    if (!AwaitInstallationLock(files, log, kLockWait) || !files.LockInstallation())
        return {RunResult::AnotherInstallationRunning, kUninstallBusy, {}};
    const bool elevated = IsElevated();
    HKEY root = nullptr;
    std::optional<std::wstring> folder;
    for (HKEY candidate : EntryRoots(scope, elevated)) {
        folder = RegistryString(candidate, kUninstallKey, L"InstallLocation");
        root = candidate;
        if (folder)
            break;
    }
    if (!folder)
        return {RunResult::NothingInstalled, kNothingInstalled, {}};
    if (root == HKEY_LOCAL_MACHINE && !elevated)
        return {RunResult::NotAdministrator, kNeedsAdministrator, {}};
    log.Step(u"installation",
             FromWide((root == HKEY_LOCAL_MACHINE ? L"HKLM\\" : L"HKCU\\") + std::wstring(kUninstallKey)));

    const InstalledRecord record{
        FromWide(*folder),
        FromWide(RegistryString(root, kUninstallKey, L"TemplatesFolder").value_or(L"")),
        FromWide(RegistryString(root, kUninstallKey, L"FontsFolder").value_or(L"")),
        FromWide(RegistryString(root, kUninstallKey, L"WordPersonalTemplatesSet").value_or(L"")),
    };
    UninstallRun run(root, elevated, record);
    for (const UninstallStep& step : PlanUninstall(record))
        run.Carry(step);
    return run.Report();
}

// The running uninstaller's file cannot be deleted while it runs, but it
// can be renamed: it takes a name of its own, so that the hidden command
// that deletes it once this program has ended deletes nothing else (a
// later installation's uninstaller under the usual name). The command then
// removes the folder only if it is empty and no installation holds it
// open; it does not empty it ("rmdir" without /s). It waits for the file
// to be let go, checking once a second for half a minute.
void RemoveFolderAfterExit(const std::wstring& folder)
{
    const std::wstring self = RunningProgramPath();
    std::wstring leaving = folder + L"\\Glyphinstall-" + std::to_wstring(GetCurrentProcessId()) + L".removed";
    if (!MoveFileExW(self.c_str(), leaving.c_str(), 0))
        leaving = self;
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(system)
                           + L"\\cmd.exe\" /d /c for /l %i in (1,1,30) do @(ping -n 2 "
                             L"127.0.0.1 >nul & del /f /q \""
                           + leaving + L"\" 2>nul & if not exist \"" + leaving + L"\" (rmdir \"" + folder
                           + L"\" 2>nul & exit))";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, system,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

} // namespace installer::win
