#pragma once

namespace ew {

class Game;
class SpriteCatalogue;

// Puts the shop, the mines and the furnace on their screens, with their
// pictures and what their boxes do.
void installSupply(Game& game);
// The pictures of the shop, the mines and the furnace.
void registerSupplySprites(SpriteCatalogue& sprites);

}  // namespace ew
