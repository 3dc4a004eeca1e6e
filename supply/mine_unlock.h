#pragma once

namespace ew {

class Game;

// The second furnace, earned by a claim dismissed in the Shallow Mine: sets
// and saves its flag, raises the furnace offer to 2, counts the unlock once
// and opens its announcement, whose OK leads back to the mines. Returns false,
// doing nothing, when the furnace is already unlocked.
bool grantSecondFurnace(Game& game);
// What the announcement's OK does.
void addSecondFurnaceStep(Game& game);

}  // namespace ew
