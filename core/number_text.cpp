#include "core/number_text.h"

#include <charconv>
#include <cmath>

namespace ew {

std::string wholeNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::round(value) + 0.0, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace ew
