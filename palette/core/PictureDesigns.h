#pragma once

#include "Panels.h"

#include <cstdint>
#include <cstring>

namespace palette {

// The pictures of the palette window, by owner (the control that shows
// them, or Form1Icon for the window icon), with their size in pixels at
// 15 twips a pixel. Each is drawn at build time as <owner>.png. The list
// is data, palette/pictures.tsv, which the build's list of pictures
// (cmake/PictureOwners.cmake) follows too.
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

// The rows of palette/pictures.tsv, in its order: the panel pictures are
// the owners of kPanels' rows.
#include "PictureTable.inc"

// The picture design of `owner`; nullptr for a control without a picture.
inline const PictureDesign* FindPicture(const char* owner)
{
    for (const PictureDesign& picture : kPictures)
        if (std::strcmp(picture.owner, owner) == 0)
            return &picture;
    return nullptr;
}

} // namespace palette
