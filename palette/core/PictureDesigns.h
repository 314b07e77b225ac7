#pragma once

#include "Panels.h"

#include <cstdint>
#include <cstring>

namespace palette {

// The pictures of the palette window, by owner (the control that shows
// them, or Form1Icon for the window icon), with their size in pixels at
// 15 twips a pixel. Each is drawn at build time as <owner>.png.
struct PictureDesign {
    const char* owner;
    int width;
    int height;
};

// The tint of a missing picture's placeholder, where its panel row gives
// none.
inline constexpr std::uint32_t kPlainPlaceholderTint = 0xF4F4F4;

// Every panel picture has the same size.
inline constexpr int kPanelPictureWidth = 628;
inline constexpr int kPanelPictureHeight = 139;

constexpr PictureDesign PanelPicture(Panel panel)
{
    return {kPanels[panel].owner, kPanelPictureWidth, kPanelPictureHeight};
}

// The panel pictures are the owners of kPanels' rows; the build's list of
// pictures (cmake/PictureOwners.cmake) reads them from there.
// One row a line, as a table reads.
// clang-format off
inline constexpr PictureDesign kPictures[] = {
    {"Form1Icon", 32, 32},
    PanelPicture(PanelAlgebra),
    PanelPicture(PanelLetters),
    PanelPicture(PanelGeometry),
    PanelPicture(PanelCalculus),
    {"Image4", 628, 35},    // the editing strip
    {"Image5", 46, 35},     // expand icon
    {"Image6", 46, 35},     // collapse icon
    {"Image7", 246, 174},   // about logo
    {"Image8", 370, 172},   // about credits
    {"Menu", 77, 36},       // logo lettering that opens the about panel
};
// clang-format on

// The picture design of `owner`; nullptr for a control without a picture.
inline const PictureDesign* FindPicture(const char* owner)
{
    for (const PictureDesign& picture : kPictures)
        if (std::strcmp(picture.owner, owner) == 0)
            return &picture;
    return nullptr;
}

} // namespace palette
