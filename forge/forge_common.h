#pragma once
#include <string>

#include "platform/colour.h"
#include "platform/draw_list.h"

namespace ew {

class Game;

namespace forge {

inline constexpr double TextSize = 22;
inline constexpr Colour textColour{244, 236, 220, 255};
inline constexpr Colour sharpBlue{70, 150, 255, 255};

// A line of the forge's text, centred on (x, y).
DrawText centredText(std::string text, double x, double y, Colour colour = textColour);

// What an object armed by the tutorial (tutorialGo 1) does first on its tap:
// the page closes and the tutorial moves on one step, saved at once.
void tutorialHook(Game& game, int& tutorialGo);

}  // namespace forge
}  // namespace ew
