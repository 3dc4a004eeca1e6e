#pragma once

namespace ew {

class Game;

// The two ways the docks fill the bonus pools.
namespace forge {

// The free daily bonus: the daily pool becomes 2000 (a remainder is
// replaced), the next one comes a day later, the reminders move, and the way
// back to the anvil opens.
void claimDailyBonus(Game& game);

// A stone enhancement paid with a gem: the cash pool grows by 2000. This is
// the gem box's "stoneenhance" effect; the box takes the gem before and closes
// itself after.
void addBoughtEnhancement(Game& game);

}  // namespace forge
}  // namespace ew
