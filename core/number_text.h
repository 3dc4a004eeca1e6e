#pragma once
#include <string>

namespace ew {

// A count as the player reads it: whole, never in exponent form.
std::string wholeNumber(double value);

}  // namespace ew
