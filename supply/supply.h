#pragma once
#include "core/screen_table.h"

namespace ew {

class SpriteCatalogue;

// Puts the shop, the mines and the furnace on their screens.
void installSupply(ScreenContents& contents);
// The pictures of the shop, the mines and the furnace.
void registerSupplySprites(SpriteCatalogue& sprites);

}  // namespace ew
