#pragma once
// Pieces of the screens' scenes, in canvas coordinates (0..480 across,
// 0..800 down) once a background has moved its origin to the top-left corner.
#include <cstdint>

#include "app/art_kit.h"

namespace ew::app::scenery {

// A house front: walls, a pitched roof, windows lit or dark and a door.
struct House {
    double x, y, w, h;  // the walls; the roof rises above y
    Colour wall, roof;
    double roofHeight;
    bool lit;
    bool timbered;
};
void house(Painter& p, const House& h);

// A market stall: posts, a counter and a striped awning.
void stall(Painter& p, double x, double y, double w, double h, Colour stripe, Colour stripe2, bool goods,
           std::uint32_t seed);
// A striped awning over a shop front.
void awning(Painter& p, double x, double y, double w, double h, Colour a, Colour b);
// Cobbles filling a band, smaller towards the top for depth.
void cobbles(Painter& p, double x, double y, double w, double h, Colour base, std::uint32_t seed);
// Rolling hills along a horizon.
void hills(Painter& p, double y, double amplitude, Colour colour, std::uint32_t seed);
// A strip of little triangular flags hanging between two points.
void bunting(Painter& p, double x1, double y1, double x2, double y2, double sag, std::uint32_t seed);
// A hanging banner with an icon.
void banner(Painter& p, double x, double y, double w, double h, Colour cloth, const char* iconName, Colour iconTint);
// Rock walls of a cave, closing in from the sides and the top.
void caveWalls(Painter& p, Colour rock, Colour deep, std::uint32_t seed);
// Wooden props holding up a mine gallery.
void timberFrame(Painter& p, double x, double y, double w, double h);
// A crate and a barrel, standing on the ground at their bottom centre.
void crate(Painter& p, double cx, double bottom, double size);
void barrel(Painter& p, double cx, double bottom, double size);
// A shelf board with its brackets.
void shelf(Painter& p, double x, double y, double w);
// A flaming torch in a wall bracket.
void torch(Painter& p, double x, double y, double size);
// A stone column.
void pillar(Painter& p, double x, double y, double w, double h, Colour stone);
// Water with bands of light on it.
void water(Painter& p, double y, double h, Colour top, Colour bottom, std::uint32_t seed);
// A glowing hearth opening: coals and flames in a dark mouth.
void hearth(Painter& p, double x, double y, double w, double h, double heat);
// Stars in a night sky.
void stars(Painter& p, double h, int count, std::uint32_t seed);
// A wooden floor seen from above at a slant.
void floorboards(Painter& p, double y, double h, Colour base);

}  // namespace ew::app::scenery
