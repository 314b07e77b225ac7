// What both front ends draw for a picture missing from their resources:
// each panel tells itself apart, and the boxes match the controls that lie
// over the picture.

#include "Check.h"
#include "Placeholders.h"

#include <set>

using namespace palette;

namespace {

void EachPanelHasATintOfItsOwn()
{
    std::set<std::uint32_t> tints;
    for (const PanelDesign& panel : kPanels)
        tints.insert(PlaceholderFor(panel.owner).tint);
    CHECK_EQ(tints.size(), std::size(kPanels));
}

void BoxesFollowTheControlsOverThePicture()
{
    const struct {
        const char* owner;
        std::size_t boxes; // 0: the diagonals
    } cases[] = {
        {"Picture1", 56}, // the base panel: a box per cell
        {"Image3", 56},   // an overlay panel
        {"Image4", 6},    // the strip: a box per strip cell
        {"Image7", 0},    {"Form1Icon", 0},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = c.owner;
        CHECK_EQ(PlaceholderFor(c.owner).boxes.size(), c.boxes);
    }
    check::CurrentCase() = "BoxesFollowTheControlsOverThePicture";
    // The first cell's box sits where the cell does within Picture1, and
    // the space bar's box at its cell, raised by the strip's top.
    CHECK_EQ(PlaceholderFor("Picture1").boxes.front().left, 75);
    const TwipRect space = PlaceholderFor("Image4").boxes.front();
    CHECK_EQ(space.left, 2070);
    CHECK_EQ(space.top, 45);
}

} // namespace

int main()
{
    return check::Run({
        {"EachPanelHasATintOfItsOwn", EachPanelHasATintOfItsOwn},
        {"BoxesFollowTheControlsOverThePicture", BoxesFollowTheControlsOverThePicture},
    });
}
