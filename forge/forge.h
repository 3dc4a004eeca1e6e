#pragma once

namespace ew {

// Puts the forge on its screens: the anvil with the weapon, the grade badge,
// the stone and the bonus shortcut on the smith screen, the type and metal
// choices, the way back from the docks, the gem box's stone enhancement, and
// the apprentice and tutorial controllers.
class Game;
void installForge(Game& game);

}  // namespace ew
