/*
 * An 8-bit RGBA colour, opaque white by default, with a few named constants.
 */
#pragma once
#include <cstdint>

namespace ew {

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Colour&) const = default;
    // Returns a changed copy, so a shared constant can serve as the base.
    constexpr Colour withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

namespace colours {
inline constexpr Colour white{255, 255, 255, 255};
inline constexpr Colour black{0, 0, 0, 255};
inline constexpr Colour none{0, 0, 0, 0};
inline constexpr Colour red{220, 40, 40, 255};
}  // namespace colours

}  // namespace ew
