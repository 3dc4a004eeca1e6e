#pragma once
#include "platform/colour.h"

namespace ew::board_palette {

// The settings and credits boards: parchment letters and ember highlights on
// dark wood with a brass rim.
inline constexpr Colour Parchment{250, 236, 205, 255};
inline constexpr Colour Ember{255, 176, 80, 255};
inline constexpr Colour Board{40, 26, 16, 225}, BoardLow{24, 15, 9, 225}, Rim{170, 120, 60, 255};

}  // namespace ew::board_palette
