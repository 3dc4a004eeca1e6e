#pragma once
#include <string_view>
#include <vector>

#include "core/screen_table.h"

namespace ew {

struct PlacedButton {
    std::string_view kind;
    double x, y;
};

// What the core puts on a screen besides its background: the gold bar along
// the top, the back button in the bottom-left corner, and the signs.
struct ScreenLayout {
    std::string_view screen;
    bool goldBar;
    bool backButton;
    std::vector<PlacedButton> buttons;
};
const std::vector<ScreenLayout>& screenLayouts();

// Every screen's background, the layouts, and the box the info screen shows
// on arrival.
void installScreens(ScreenContents& contents);

}  // namespace ew
