#pragma once
#include "core/screen_table.h"
#include "platform/sprite_catalogue.h"

namespace ew {

// Puts the trade on its screens: the entrances and the daily renewal on the
// market selection, the clients and the reset button on each market, the
// notice on the empty square; and the gem box's client renewal.
void installMarket(ScreenContents& contents);

// The pictures of the trade: entrances, clients, the reset button, the sale
// and announcement boxes and their buttons.
void registerMarketSprites(SpriteCatalogue& sprites);

}  // namespace ew
