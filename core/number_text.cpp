/*
 * Turns a number into display digits, with "0" for NaN and infinities.
 */
#include "core/number_text.h"

#include <cmath>

#include "platform/float_text.h"

namespace ew {

std::string wholeNumber(double value) {
    if (!std::isfinite(value)) return "0";
    return floattext::whole(value);
}

}  // namespace ew
