// Glyphboard.exe: the palette window typing into Microsoft Word.

#include "DocumentLinkFactory.h"
#include "Dpi.h"
#include "ExpressionsFileWin.h"
#include "Form1Window.h"
#include "OwnExpressions.h"
#include "PictureBitmaps.h"
#include "PendingUserPart.h"
#include "RegistryRecentStore.h"
#include "SystemDllsOnly.h"
#include "Win32Finder.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    glyphboard::win::LoadDllsFromSystemOnly();
    palette::CompletePendingUserPart();
    palette::dpi::BecomePerMonitorAware();
    // A COM apartment from the start: a screen reader may ask for the
    // cells' object (WM_GETOBJECT) before the first click, and the answer
    // is marshalled through COM. The link, made below, shares it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const palette::PictureBitmaps pictures;
    palette::Form1Window::RegisterClasses(instance);
    palette::Win32Finder::RegisterClasses(instance);

    int status = 0;
    {
        // The link outlives the window: Word's global object is released when
        // the program ends, after the last click.
        const std::unique_ptr<doclink::DocumentLink> link = doclink::CreateDocumentLink();
        palette::RegistryRecentStore recent;
        palette::ExpressionsFileWin expressionsFile;
        palette::OwnExpressions own(expressionsFile);
        own.Load();
        palette::Form1Window window(instance, *link, &recent, &own);
        window.Load();

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = static_cast<int>(message.wParam);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}
