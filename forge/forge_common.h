#pragma once
#include <string>

#include "platform/colour.h"
#include "platform/draw_list.h"

namespace ew {

namespace forge {

inline constexpr double TextSize = 22;
inline constexpr Colour textColour{244, 236, 220, 255};
inline constexpr Colour sharpBlue{70, 150, 255, 255};
// A price out of reach, light enough to read on the dark cards.
inline constexpr Colour priceRed{255, 110, 100, 255};
// Letters on the orange plank of a button.
inline constexpr Colour plankInk{48, 26, 10, 255};

// A line of the forge's text, centred on (x, y).
DrawText centredText(std::string text, double x, double y, Colour colour = textColour);

}  // namespace forge
}  // namespace ew
