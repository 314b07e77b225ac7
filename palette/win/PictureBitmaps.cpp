#include "PictureBitmaps.h"

#include "PictureDesigns.h"
#include "Placeholders.h"

#include <objidl.h>
// Only GDI+'s flat API is used.
#include <gdiplus.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace palette {
namespace {

HBITMAP Decode(HINSTANCE instance, const std::string& name)
{
    HRSRC resource = FindResourceA(instance, name.c_str(), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!resource)
        return nullptr;
    const DWORD size = SizeofResource(instance, resource);
    const void* bytes = LockResource(LoadResource(instance, resource));
    if (!bytes || !size)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy)
        return nullptr;
    CopyMemory(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
        GlobalFree(copy);
        return nullptr;
    }
    HBITMAP bitmap = nullptr;
    Gdiplus::GpBitmap* decoded = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &decoded) == Gdiplus::Ok) {
        // Transparent pixels over the dialog colour the pictures sit on.
        const Gdiplus::ARGB background = 0xFF000000u | (GetRValue(GetSysColor(COLOR_BTNFACE)) << 16)
                                         | (GetGValue(GetSysColor(COLOR_BTNFACE)) << 8)
                                         | GetBValue(GetSysColor(COLOR_BTNFACE));
        Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(decoded, &bitmap, background);
        Gdiplus::DllExports::GdipDisposeImage(decoded);
    }
    stream->Release();
    return bitmap;
}

COLORREF Colour(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The placeholder of the picture, at its size in pixels at 96 DPI.
HBITMAP Placeholder(const PictureDesign& picture)
{
    const PlaceholderDesign design = PlaceholderFor(picture.owner);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.width, picture.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, picture.width, picture.height};
    HBRUSH fill = CreateSolidBrush(Colour(design.tint));
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, Colour(kPlaceholderOutline));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, picture.width, picture.height);
    for (const TwipRect& box : design.boxes)
        Rectangle(dc, glyphboard::TwipsToPixels(box.left), glyphboard::TwipsToPixels(box.top),
                  glyphboard::TwipsToPixels(box.left + box.width), glyphboard::TwipsToPixels(box.top + box.height));
    if (design.boxes.empty()) {
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, picture.width, picture.height);
        MoveToEx(dc, 0, picture.height - 1, nullptr);
        LineTo(dc, picture.width, -1);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

} // namespace

PictureBitmaps::PictureBitmaps()
{
    Gdiplus::GdiplusStartupInput input{};
    input.GdiplusVersion = 1;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

PictureBitmaps::~PictureBitmaps()
{
    if (token_)
        Gdiplus::GdiplusShutdown(token_);
}

HBITMAP PictureBitmaps::Load(HINSTANCE instance, const char* owner)
{
    const PictureDesign* design = FindPicture(owner);
    if (!design)
        return nullptr;
    std::string name = std::string("PNG_") + owner;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (HBITMAP bitmap = Decode(instance, name))
        return bitmap;
    return Placeholder(*design);
}

} // namespace palette
