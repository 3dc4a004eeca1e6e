#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"

namespace ew {

// The look of each weapon on the anvil, shared by the logic (where the edge
// zones are) and the art (what is drawn), so both always agree.
// Points are logical pixels relative to the anvil centre, y downwards; every
// weapon picture ("weapon_<code>", its glows, its grade overlay and its forging)
// is drawn centred on the anvil centre at the size given by the shape.
namespace shapes {

inline constexpr double AnvilX = 240, AnvilY = 400;

struct Point {
    double x = 0, y = 0;
};

enum class PartKind { Blade, Head, Spike, Guard, Grip, Haft, Pommel };

// One closed polygon of the body, filled in the metal's colours (blade, head,
// spike, guard, pommel) or in wood and leather (grip, haft).
struct Part {
    PartKind kind;
    std::vector<Point> outline;
};

// One edge zone: the touch box the finger hits and the edge line it sharpens
// (from a to b), where its glow is drawn.
struct Zone {
    double x = 0, y = 0, w = 0, h = 0;
    Point a, b;
    std::string glowName;  // the zone's word in its glow picture's name
};

struct Shape {
    std::string_view code;   // the catalogue's type code
    std::string spriteCode;  // the code with its blank as an underscore
    double width = 0, height = 0;  // the picture, centred on the anvil centre
    std::vector<Part> parts;       // back to front
    std::vector<Zone> zones;       // Edge1 .. EdgeN
};

// Null for a code that is no type.
const Shape* shapeOf(std::string_view typeCode);
const std::vector<Shape>& allShapes();

// Picture names.
std::string bodySprite(const Shape& s);                  // "weapon_<code>", one frame per metal
std::string overlaySprite(const Shape& s);               // "weaponGrade_<code>", one frame per grade
std::string forgingSprite(const Shape& s);               // "forging_<code>", the forging animation
std::string glowSprite(const Shape& s, std::size_t zone);  // "weaponGlow_<code>_<zone word>"

// The colours of a metal, by its body frame 0..6 (copper .. starmetal).
struct MetalLook {
    Colour base, highlight, shadow;
};
inline constexpr std::array<MetalLook, 7> metalLooks{{
    {{184, 104, 58, 255}, {236, 164, 110, 255}, {112, 58, 30, 255}},    // copper: warm orange-brown
    {{176, 128, 52, 255}, {226, 186, 104, 255}, {106, 72, 26, 255}},    // bronze: golden brown
    {{132, 134, 138, 255}, {190, 192, 196, 255}, {72, 74, 78, 255}},    // iron: grey
    {{150, 170, 192, 255}, {214, 228, 242, 255}, {80, 96, 116, 255}},   // steel: bright blue-grey
    {{40, 44, 62, 255}, {92, 100, 132, 255}, {14, 16, 26, 255}},        // darksteel: near-black blue
    {{196, 226, 232, 255}, {240, 252, 255, 255}, {120, 156, 166, 255}}, // mithril: pale silver-cyan
    {{86, 38, 138, 255}, {208, 170, 255, 255}, {38, 12, 70, 255}},      // starmetal: deep violet, bright sheen
}};
inline constexpr Colour woodColour{122, 80, 44, 255};
inline constexpr Colour leatherColour{70, 40, 26, 255};

}  // namespace shapes
}  // namespace ew
