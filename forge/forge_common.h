#pragma once
#include <string>

#include "platform/colour.h"

namespace ew {

class Game;

namespace forge {

inline constexpr double TextSize = 22;
inline constexpr Colour textColour{244, 236, 220, 255};
inline constexpr Colour sharpBlue{70, 150, 255, 255};

// A count as the player reads it: whole numbers without a decimal point.
std::string whole(double value);

// What an object armed by the tutorial (tutorialGo 1) does first on its tap:
// the page closes and the tutorial moves on one step, saved at once.
void tutorialHook(Game& game, int& tutorialGo);

}  // namespace forge
}  // namespace ew
