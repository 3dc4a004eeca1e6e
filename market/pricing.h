#pragma once
#include <string_view>

#include "core/game_state.h"

namespace ew {

// What a client wants, as its stored numbers and the type's text.
struct Wish {
    std::string_view type;
    int materialQuality = 0;
    int gradeQuality = 0;
};

struct Price {
    double preTotal = 0;  // bar value times mass
    double total = 0;     // what the client offers
};

namespace pricing {

// Gold per bar of the metal named by its text; 0 for a text that is no metal.
double barValue(std::string_view metal);

// The price a client offers for the weapon on the anvil: the metal and size,
// the grade reached, the wishes met and the revivals, in that order; then the
// ceiling, and for grade F half of it taken down.
Price clientPrice(const GameState& gs, const Wish& wish);

}  // namespace pricing
}  // namespace ew
