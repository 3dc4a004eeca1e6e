#pragma once
#include "core/screen_table.h"

namespace ew {

// Every screen's background, gold bar, back button and signs as the screen
// table gives them, and the box the info screen shows on arrival.
void installScreens(ScreenContents& contents);

}  // namespace ew
