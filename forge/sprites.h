#pragma once
#include "platform/sprite_catalogue.h"

namespace ew {

// The pictures of the forge: the weapons with their glows, grade overlays and
// forging, the effects of sharpening, the grade badge, the stones and bars,
// the arm and the buttons of the smith, type and material screens.
// Button frames: 0 normal or available, 1 pressed or selected, 2 disabled or locked.
void registerForgeSprites(SpriteCatalogue& sprites);

}  // namespace ew
