// The fake Word of FakeWord.h in processes of its own, so that a program
// can be tested against it across processes as against Word:
//
//   fake_word_server.exe /RegServer <log>   registers this program as the
//                                           local server of Word's Global
//                                           and Application classes
//   fake_word_server.exe <log> -Embedding   what COM starts for a creation:
//                                           a hidden Word without a
//                                           document, single-use, that logs
//                                           "hidden Word started" and ends
//                                           when its object is released
//   fake_word_server.exe /User <log>        the user's Word: a shown window
//                                           with a document, reached through
//                                           its pane or the Running Object
//                                           Table; ends when its window is
//                                           closed
//   fake_word_server.exe /User <log> /Hang <member> <ms>
//                                           the same Word hung: the first
//                                           call of <member> answers only
//                                           after <ms> milliseconds
//   fake_word_server.exe /Started <flag>    the user's Word as it runs, with no
//                                           window: it holds her Normal.dot
//                                           until <flag> exists
//
// Every process appends its logged lines to <log>. Registering also makes
// the _Global interface known to COM (a type library declaring it a
// dispinterface, marshalled by the standard dispatch proxy), without which
// it cannot cross processes.

#include "FakeWord.h"
#include "WordClasses.h"

#include <windows.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The fake's own type library.
constexpr GUID kLibrary = {0x5B3E7A24, 0x1C9D, 0x4E8F, {0xA2, 0xB6, 0x0F, 0x4D, 0x8C, 0x9E, 0x1A, 0x37}};
constexpr wchar_t kDispatchProxy[] = L"{00020420-0000-0000-C000-000000000046}";

std::wstring GuidText(const GUID& guid)
{
    wchar_t text[40];
    StringFromGUID2(guid, text, 40);
    return text;
}

bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr)
        != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// Writes a type library that declares _Global a dispinterface and
// registers it.
bool RegisterGlobalInterface(const std::wstring& path)
{
    ITypeLib* standard = nullptr;
    ITypeInfo* dispatch = nullptr;
    if (FAILED(LoadTypeLib(L"stdole2.tlb", &standard))
        || FAILED(standard->GetTypeInfoOfGuid(IID_IDispatch, &dispatch)))
        return false;
    ICreateTypeLib2* library = nullptr;
    ICreateTypeInfo* global = nullptr;
    HREFTYPE base = 0;
    bool written = SUCCEEDED(CreateTypeLib2(SYS_WIN64, path.c_str(), &library))
                   && SUCCEEDED(library->SetGuid(kLibrary)) && SUCCEEDED(library->SetVersion(1, 0))
                   && SUCCEEDED(library->SetName(const_cast<LPOLESTR>(L"GlyphboardFakeWord")))
                   && SUCCEEDED(library->CreateTypeInfo(const_cast<LPOLESTR>(L"_Global"), TKIND_DISPATCH, &global))
                   && SUCCEEDED(global->SetGuid(doclink::word::kGlobalInterface))
                   && SUCCEEDED(global->AddRefTypeInfo(dispatch, &base)) && SUCCEEDED(global->AddImplType(0, base))
                   && SUCCEEDED(global->LayOut()) && SUCCEEDED(library->SaveAllChanges());
    if (global)
        global->Release();
    if (library)
        library->Release();
    dispatch->Release();
    standard->Release();
    if (!written)
        return false;

    ITypeLib* saved = nullptr;
    if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_REGISTER, &saved)))
        return false;
    saved->Release();
    // What registering the library writes for a dispinterface, spelt out.
    const std::wstring key = L"Interface\\" + GuidText(doclink::word::kGlobalInterface);
    return SetValue(key, nullptr, L"_Global") && SetValue(key + L"\\ProxyStubClsid32", nullptr, kDispatchProxy)
           && SetValue(key + L"\\TypeLib", nullptr, GuidText(kLibrary))
           && SetValue(key + L"\\TypeLib", L"Version", L"1.0");
}

int Register(const std::wstring& log)
{
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring server = L"\"" + std::wstring(program) + L"\" \"" + log + L"\"";
    bool registered = RegisterGlobalInterface(log + L".tlb");
    for (const CLSID* id : {&doclink::word::kGlobalClass, &doclink::word::kApplicationClass}) {
        registered = registered && SetValue(L"CLSID\\" + GuidText(*id), nullptr, L"Word fake")
                     && SetValue(L"CLSID\\" + GuidText(*id) + L"\\LocalServer32", nullptr, server);
    }
    std::printf("%s\n", registered ? "registered" : "registration failed");
    return registered ? 0 : 1;
}

std::FILE* OpenLog(const std::wstring& logPath, fakeword::Script& script)
{
    std::FILE* log = _wfopen(logPath.c_str(), L"ab");
    if (log) {
        script.onRecord = [log](const std::string& line) {
            std::fprintf(log, "%s\n", line.c_str());
            std::fflush(log);
        };
    }
    return log;
}

// A Word started by a creation: serves that one creation, then ends when
// its object is let go, as Word's automation server does.
int ServeHidden(const std::wstring& logPath)
{
    fakeword::Script script;
    std::FILE* log = OpenLog(logPath, script);
    if (!log)
        return 1;
    const DWORD thread = GetCurrentThreadId();
    const auto write = script.onRecord;
    script.onRecord = [&](const std::string& line) {
        write(line);
        if (line == "Global released" || line == "Application released")
            PostThreadMessageW(thread, WM_QUIT, 0, 0);
    };
    {
        fakeword::WordClasses classes(script);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
    }
    std::fclose(log);
    return 0;
}

// The user's Word, until its window is closed: a Word 2010 or later, with
// Application.UndoRecord, whose document a test reads from the log.
int ServeUser(const std::wstring& logPath, const std::wstring& hangOn = {}, DWORD hangFor = 0)
{
    fakeword::Script script;
    script.hasUndoRecord = true;
    script.logDocument = true;
    script.hangOn = hangOn;
    script.hangFor = hangFor;
    std::FILE* log = OpenLog(logPath, script);
    if (!log)
        return 1;
    {
        fakeword::UserWord word(script);
        std::printf("user's Word shown\n");
        std::fflush(stdout);
        while (IsWindow(word.MainWindow())) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    std::fclose(log);
    return 0;
}

// Word opens the user's global template when it starts and keeps it as
// its Normal template until it ends ("Global.NormalTemplate property
// (Word)": it can be saved back at any time), so the file stays open: other
// programs may read it, but neither replace nor delete it. A Word 97-2003
// that finds no Normal.dot makes one, with the templates folder.
int HoldNormalTemplate(const std::wstring& flag)
{
    PWSTR roaming = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)))
        return 1;
    const std::wstring templates = std::wstring(roaming) + L"\\Microsoft\\Templates";
    CoTaskMemFree(roaming);
    CreateDirectoryW((templates.substr(0, templates.find_last_of(L'\\'))).c_str(), nullptr);
    CreateDirectoryW(templates.c_str(), nullptr);
    HANDLE normal = CreateFileW((templates + L"\\Normal.dot").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (normal == INVALID_HANDLE_VALUE)
        return 1;
    std::printf("Normal.dot held\n");
    std::fflush(stdout);
    while (GetFileAttributesW(flag.c_str()) == INVALID_FILE_ATTRIBUTES)
        Sleep(100);
    CloseHandle(normal);
    return 0;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int status = 2;
    if (count == 3 && std::wstring(arguments[1]) == L"/RegServer")
        status = Register(arguments[2]);
    else if (count == 3 && std::wstring(arguments[1]) == L"/User")
        status = ServeUser(arguments[2]);
    else if (count == 6 && std::wstring(arguments[1]) == L"/User" && std::wstring(arguments[3]) == L"/Hang")
        status = ServeUser(arguments[2], arguments[4], static_cast<DWORD>(std::wcstoul(arguments[5], nullptr, 10)));
    else if (count == 3 && std::wstring(arguments[1]) == L"/Started")
        status = HoldNormalTemplate(arguments[2]);
    else if (count >= 2)
        status = ServeHidden(arguments[1]);
    else
        std::fprintf(stderr, "usage: fake_word_server /RegServer <log> | <log> -Embedding"
                             " | /User <log> [/Hang <member> <ms>] | /Started <flag>\n");
    CoUninitialize();
    LocalFree(arguments);
    return status;
}
