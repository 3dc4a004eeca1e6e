#pragma once
#include "core/screen_table.h"

namespace ew {

// Puts the forge on its screens: the anvil with the weapon, the grade badge,
// the stone and the bonus shortcut on the smith screen, the type and metal
// choices, the way back from the docks, and the gem box's stone enhancement.
void installForge(ScreenContents& contents);

}  // namespace ew
