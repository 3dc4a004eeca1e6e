#pragma once
namespace ew {

class Game;

// Puts the trade on its screens: the entrances and the daily renewal on the
// market selection, the clients and the reset button on each market, the
// notice on the empty square; its pictures; and the gem box's client renewal.
void installMarket(Game& game);

}  // namespace ew
