/*
 * Paints the pieces that make up the screens' scenes straight onto the Painter it is given, back
 * to front, so the order of the calls inside each piece decides what covers what. Pieces with
 * random detail start their own Dice from a seed or from their position, so a redraw with the same
 * arguments looks the same, and a draw added or moved changes the ones after it. No state passes
 * between pieces. Some take a box of their own, while hills, cave walls, water, stars and
 * floorboards span the fixed 480 width.
 */
#include "app/art_scenery.h"

#include <algorithm>
#include <cmath>

namespace ew::app::scenery {

using namespace kit;

// y is the top of the walls, so the roof needs roofHeight of free room above it. Windows have a
// fixed size of 18 by 22 and only their number follows the width.
void house(Painter& p, const House& hs) {
    const double x = hs.x, y = hs.y, w = hs.w, h = hs.h;
    // The wall covers the upper half of this shadow, leaving 4 below it and 4 out to the right.
    fill(p, x + 4, y + h - 4, w, 8, alpha(pal::shadow, 0.3));
    fill(p, x, y, w, h, shade(hs.wall, 1.05), shade(hs.wall, 0.8));
    if (hs.timbered) {
        const Colour timber = shade(pal::woodDark, 1.2);
        fill(p, x, y, w, 5, timber);
        fill(p, x, y + h * 0.48, w, 5, timber);
        fill(p, x, y, 5, h, timber);
        fill(p, x + w - 5, y, 5, h, timber);
        line(p, x + 5, y + 5, x + w * 0.3, y + h * 0.48, timber, 4);
        line(p, x + w - 5, y + 5, x + w * 0.7, y + h * 0.48, timber, 4);
    }
    // Roof, with a darker underside line.
    const double over = std::min(12.0, w * 0.08);
    polygonAny(p, {{x - over, y + 2}, {x + w / 2, y - hs.roofHeight}, {x + w + over, y + 2}}, hs.roof);
    // The right half of the roof is painted again in a darker tone, as the side turned from the
    // light.
    polygonAny(p, {{x + w / 2, y - hs.roofHeight}, {x + w + over, y + 2}, {x + w / 2 + 2, y + 2}},
               shade(hs.roof, 0.8));
    line(p, x - over, y + 3, x + w + over, y + 3, shade(hs.roof, 0.55), 3);
    // Windows on two floors and a door.
    const Colour lit{255, 214, 130, 255}, dark{40, 44, 60, 255};
    // One column for each 46 of width, but at least one: a wall 150 wide gets three.
    const int cols = std::max(1, static_cast<int>(w / 46));
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < cols; ++c) {
            const double wx = x + (c + 0.5) * w / cols - 9, wy = y + 14 + row * h * 0.48;
            // On the lower floor this column is left out for the door. With three columns it is
            // the middle one, right where the door stands.
            if (row == 1 && c == cols / 2) continue;
            // Lit windows alternate like a chessboard, so even a lit house keeps some dark ones.
            const bool on = hs.lit && (c + row) % 2 == 0;
            if (on) glow(p, wx + 9, wy + 11, 26, lit, 0.35);
            fill(p, wx, wy, 18, 22, on ? lit : dark, on ? shade(lit, 0.85) : shade(dark, 0.7), 2);
            frame(p, wx, wy, 18, 22, shade(pal::woodDark, 0.8), 2, 2);
            line(p, wx + 9, wy, wx + 9, wy + 22, shade(pal::woodDark, 0.8), 1.5);
        }
    // The door follows the size of a small house but stops growing at 26 by 40.
    const double dw = std::min(26.0, w * 0.3), dh = std::min(h * 0.42, 40.0);
    fill(p, x + w / 2 - dw / 2, y + h - dh, dw, dh, pal::woodLight, pal::wood, 3);
    frame(p, x + w / 2 - dw / 2, y + h - dh, dw, dh, pal::woodDark, 2, 3);
    p.circle(x + w / 2 + dw * 0.28, y + h - dh * 0.45, 1.8, pal::gold);
}

// The scallops hang half a stripe's width below y + h, so the awning takes up more height than h
// says.
void awning(Painter& p, double x, double y, double w, double h, Colour a, Colour b) {
    // Stripes are about 22 wide and there are at least two, so both colours show: a width of 110
    // gives five.
    const int stripes = std::max(2, static_cast<int>(w / 22));
    const double sw = w / stripes;
    fill(p, x, y + h, w, 8, alpha(pal::shadow, 0.35), alpha(pal::shadow, 0.0));
    for (int i = 0; i < stripes; ++i) {
        const Colour c = i % 2 ? b : a;
        // Each stripe spreads by 2 at both sides towards the bottom, so neighbours overlap there
        // and leave no gap.
        polygonAny(p, {{x + i * sw, y}, {x + (i + 1) * sw, y}, {x + (i + 1) * sw + 2, y + h}, {x + i * sw - 2, y + h}},
                   c);
        // Scalloped hem.
        p.circle(x + (i + 0.5) * sw, y + h, sw / 2, shade(c, 0.92));
    }
    fill(p, x, y, w, h * 0.3, alpha(pal::cream, 0.18), alpha(pal::cream, 0.0));
    line(p, x - 2, y, x + w + 2, y, shade(pal::woodDark, 1.1), 4);
}

// Painted from the back forwards: posts, dark inside, goods, counter, awning. The awning is 34
// high whatever h is, and reaches 8 past the stall at each side.
void stall(Painter& p, double x, double y, double w, double h, Colour s1, Colour s2, bool goods,
           std::uint32_t seed) {
    Dice dice(seed);
    const double counterY = y + h * 0.62;
    fill(p, x + 6, y + h - 4, w - 12, 10, alpha(pal::shadow, 0.35), alpha(pal::shadow, 0.0), 5);
    fill(p, x + 4, y + 10, 6, h - 10, pal::woodLight, pal::wood);
    fill(p, x + w - 10, y + 10, 6, h - 10, pal::woodLight, pal::wood);
    fill(p, x + 10, y + 30, w - 20, counterY - y - 30, alpha(pal::shadow, 0.25));
    if (goods)
        for (int i = 0; i < 5; ++i) {
            // Five heaps are spread evenly: on a stall 200 wide they stand at 20, 60, 100, 140 and
            // 180. The larger ones dip below the counter's top, and the counter painted afterwards
            // hides that part.
            const double gx = x + 20 + i * (w - 40) / 4.0, gy = counterY - 8;
            const Colour c = mix(Colour{200, 80, 50, 255}, Colour{230, 190, 80, 255}, dice.unit());
            p.circle(gx, gy, dice.range(6, 10), c, shade(c, 0.6), 1.2);
        }
    fill(p, x, counterY, w, h - (counterY - y), pal::woodLight, pal::wood, 3);
    // The planks take the same seed, so one number fixes the look of the whole stall.
    planks(p, x + 2, counterY + 6, w - 4, h - (counterY - y) - 8, pal::wood, 12, false, seed);
    fill(p, x - 4, counterY - 2, w + 8, 8, pal::woodPale, pal::woodLight, 2);
    awning(p, x - 8, y, w + 16, 34, s1, s2);
}

// The dark fill goes first and shows between the stones as joints. The last row and the stones at
// the sides can reach past the band, since nothing here clips them.
void cobbles(Painter& p, double x, double y, double w, double h, Colour base, std::uint32_t seed) {
    Dice dice(seed);
    fill(p, x, y, w, h, shade(base, 0.62), shade(base, 0.5));
    double rowY = y;
    int row = 0;
    while (rowY < y + h) {
        const double t = (rowY - y) / std::max(h, 1.0);
        // Rows grow from 11 high at the top towards 31 at the bottom. In a band 100 high the first
        // three are 11, 13.2 and about 15.8. A row is at least 11 high, so the loop always ends.
        const double sh = 11 + 20 * t, sw = sh * 1.6;
        // Odd rows start half a stone to the left, so the joints don't line up from row to row.
        for (double cx = x - (row % 2) * sw / 2; cx < x + w; cx += sw) {
            const Colour c = shade(base, dice.range(0.9, 1.06));
            fill(p, cx + 1.5, rowY + 1.5, sw - 3, sh - 3, shade(c, 1.04), shade(c, 0.9), sh * 0.4);
        }
        rowY += sh;
        ++row;
    }
}

// The colour fills everything from the ridge down to 800, so farther hills must be painted before
// nearer ones. The ridge stays between y - amp and y.
void hills(Painter& p, double y, double amp, Colour colour, std::uint32_t seed) {
    Dice dice(seed);
    double phase = dice.range(0, 6.28), freq = dice.range(0.008, 0.014);
    for (double x = 0; x < 480; x += 24) {
        const double y1 = y - amp * (0.5 + 0.5 * std::sin(phase + x * freq));
        const double y2 = y - amp * (0.5 + 0.5 * std::sin(phase + (x + 24) * freq));
        // Each strip runs 0.5 over into the next one, which hides the seam between them.
        p.polygon({{x, y1}, {x + 24.5, y2}, {x + 24.5, 800}, {x, 800}}, colour);
    }
}

void bunting(Painter& p, double x1, double y1, double x2, double y2, double sag, std::uint32_t seed) {
    Dice dice(seed);
    const Colour flags[] = {{200, 60, 50, 255}, {240, 190, 70, 255}, {70, 130, 170, 255}, {90, 150, 80, 255}};
    // One flag for each 26 of distance, but at least three: 300 apart gives 11.
    const int n = std::max(3, static_cast<int>(std::hypot(x2 - x1, y2 - y1) / 26));
    auto at = [&](double t) {
        // The added term is a parabola that is 0 at both ends and exactly sag at t = 0.5, so the
        // string meets its two points and hangs lowest against the straight line midway.
        return Point{x1 + (x2 - x1) * t, y1 + (y2 - y1) * t + sag * 4 * t * (1 - t)};
    };
    for (int i = 0; i < 16; ++i) {
        const Point a = at(i / 16.0), b = at((i + 1) / 16.0);
        line(p, a.x, a.y, b.x, b.y, alpha(pal::woodDark, 0.9), 1.5);
    }
    // The seed only picks which colour comes first; after that the four colours follow in turn.
    const int first = static_cast<int>(dice.unit() * 4);
    for (int i = 0; i < n; ++i) {
        // A flag takes the middle eight tenths of its share of the string, which leaves a gap to
        // the next. Its top corners lie on the curve, so it follows the sag.
        const Point a = at((i + 0.1) / n), b = at((i + 0.9) / n);
        const Point tip{(a.x + b.x) / 2, (a.y + b.y) / 2 + 18};
        p.polygon({a, b, tip}, flags[(first + i) % 4]);
    }
}

void banner(Painter& p, double x, double y, double w, double h, Colour cloth, const char* iconName, Colour tint) {
    line(p, x - 6, y, x + w + 6, y, pal::woodDark, 5);
    fill(p, x + 3, y + 3, w, h, alpha(pal::shadow, 0.3));
    // The middle of the lower edge is pulled up by 0.3 of the width, which cuts the cloth into two
    // tails.
    polygonAny(p, {{x, y}, {x + w, y}, {x + w, y + h}, {x + w / 2, y + h - w * 0.3}, {x, y + h}}, cloth);
    polygonAny(p, {{x + w * 0.55, y}, {x + w, y}, {x + w, y + h}, {x + w * 0.55, y + h - w * 0.22}},
               shade(cloth, 0.82));
    frame(p, x + 4, y + 4, w - 8, h * 0.7, alpha(pal::gold, 0.6), 1.5);
    // A null or empty name gives a plain banner with no icon.
    if (iconName && *iconName) icon(p, iconName, x + w / 2, y + h * 0.4, w * 0.62, tint, 0.35);
}

void caveWalls(Painter& p, Colour rock, Colour deep, std::uint32_t seed) {
    Dice dice(seed);
    // Two layers of jagged rock on each side, the nearer darker, each band of
    // it a convex slab with a lit rim along its inner edge.
    for (int layer = 0; layer < 2; ++layer) {
        const double reach = layer == 0 ? 110 : 70;
        const Colour c = shade(rock, layer == 0 ? 1.0 : 0.7);
        for (int side = 0; side < 2; ++side) {
            // Each band starts at the depth where the last one ended, so the wall's edge runs on
            // without steps.
            double prev = reach * dice.range(0.5, 1.0);
            // The bands start above the canvas and end below it, so no gap shows at the top or
            // bottom.
            for (double y = -20; y < 820; y += 50) {
                const double next = reach * dice.range(0.45, 1.0);
                // Side 1 mirrors the depth from the right edge: a depth of 70 puts the edge at
                // 410.
                const double x1 = side == 0 ? prev : 480 - prev, x2 = side == 0 ? next : 480 - next;
                const double edge = side == 0 ? 0 : 480;
                p.polygon({{edge, y}, {x1, y}, {x2, y + 50.5}, {edge, y + 50.5}}, shade(c, dice.range(0.85, 1.1)));
                line(p, x1, y, x2, y + 50, alpha(shade(rock, 1.4), 0.5), 2);
                prev = next;
            }
        }
        // The ceiling works the same way, from left to right. The far layer hangs down 28 to 70
        // and the near one 16 to 40, so the far rock stays visible below the near.
        double prev = 40 + layer * 10;
        for (double x = -20; x < 500; x += 48) {
            const double next = (layer == 0 ? 70 : 40) * dice.range(0.4, 1.0);
            p.polygon({{x, 0}, {x + 48.5, 0}, {x + 48.5, next}, {x, prev}}, shade(c, dice.range(0.75, 0.95)));
            prev = next;
        }
    }
    // Cracks.
    for (int i = 0; i < 16; ++i) {
        // Cracks start within 60 of either side, which leaves the open middle of the cave clear.
        const double x = dice.unit() < 0.5 ? dice.range(0, 60) : dice.range(420, 480), y = dice.range(60, 780);
        line(p, x, y, x + dice.range(-16, 16), y + dice.range(10, 36), alpha(deep, 0.8), 2);
    }
}

// The beam is painted over the tops of the posts and juts out 10 at each side. The braces reach 48
// in from each side, so they would meet at a width of 96.
void timberFrame(Painter& p, double x, double y, double w, double h) {
    fill(p, x, y, 18, h, pal::woodLight, pal::woodDark, 2);
    fill(p, x + w - 18, y, 18, h, pal::woodLight, pal::woodDark, 2);
    beam(p, x - 10, y, w + 20, 20, pal::wood);
    line(p, x + 18, y + 20, x + 48, y + 50, pal::wood, 8);
    line(p, x + w - 18, y + 20, x + w - 48, y + 50, pal::wood, 8);
}

void crate(Painter& p, double cx, double bottom, double s) {
    const double x = cx - s / 2, y = bottom - s;
    fill(p, x + 3, bottom - 4, s, 8, alpha(pal::shadow, 0.35), alpha(pal::shadow, 0.0), 3);
    fill(p, x, y, s, s, pal::woodPale, pal::woodLight, 2);
    frame(p, x, y, s, s, pal::woodDark, 2.5, 2);
    frame(p, x + s * 0.1, y + s * 0.1, s * 0.8, s * 0.8, alpha(pal::woodDark, 0.7), 2);
    // The diagonal board comes last and lies over the inner frame.
    line(p, x + s * 0.12, y + s * 0.12, x + s * 0.88, y + s * 0.88, shade(pal::wood, 1.1), s * 0.1);
}

void barrel(Painter& p, double cx, double bottom, double s) {
    const double w = s * 0.8, x = cx - w / 2, y = bottom - s;
    fill(p, x + 3, bottom - 4, w, 8, alpha(pal::shadow, 0.35), alpha(pal::shadow, 0.0), 3);
    fill(p, x, y, w, s, pal::woodLight, pal::wood, w * 0.3);
    // Staves are a fifth of the width apart. At size 100 the barrel is 80 wide with lines at 16,
    // 32, 48 and 64; stopping 2 short keeps a line off the right edge.
    for (double bx = x + w * 0.2; bx < x + w - 2; bx += w * 0.2) line(p, bx, y + 3, bx, y + s - 3, alpha(pal::woodDark, 0.5), 1);
    // The iron hoops are painted after the staves to cross them, and stand out 1 at each side.
    fill(p, x - 1, y + s * 0.18, w + 2, s * 0.07, pal::ironLight, pal::iron, 1);
    fill(p, x - 1, y + s * 0.75, w + 2, s * 0.07, pal::ironLight, pal::iron, 1);
    fill(p, x + 3, y, w - 6, s * 0.3, alpha(pal::cream, 0.15), alpha(pal::cream, 0.0), w * 0.3);
}

void shelf(Painter& p, double x, double y, double w) {
    fill(p, x, y + 10, w, 10, alpha(pal::shadow, 0.35), alpha(pal::shadow, 0.0));
    fill(p, x, y, w, 10, pal::woodPale, pal::wood, 2);
    // The brackets are 8 wide, so these offsets leave 14 free at both ends of the board.
    for (double bx : {x + 14, x + w - 22}) polygonAny(p, {{bx, y + 10}, {bx + 8, y + 10}, {bx + 8, y + 26}}, pal::ironDark);
}

// y is near the foot of the flame, not the top of the torch: the tip rises 1.3 s above it and the
// handle reaches 0.9 s below.
void torch(Painter& p, double x, double y, double s) {
    glow(p, x, y - s * 0.6, s * 3.2, pal::ember, 0.5);
    fill(p, x - s * 0.14, y - s * 0.2, s * 0.28, s * 1.1, pal::woodLight, pal::woodDark, 2);
    fill(p, x - s * 0.3, y + s * 0.4, s * 0.6, s * 0.12, pal::ironDark);
    polygonAny(p, {{x - s * 0.3, y - s * 0.2}, {x + s * 0.3, y - s * 0.2}, {x + s * 0.1, y - s * 0.9}, {x, y - s * 1.3},
                   {x - s * 0.12, y - s * 0.85}},
               pal::ember);
    polygonAny(p, {{x - s * 0.15, y - s * 0.2}, {x + s * 0.15, y - s * 0.2}, {x, y - s * 0.8}}, pal::emberBright);
}

void pillar(Painter& p, double x, double y, double w, double h, Colour stone) {
    fill(p, x + 6, y, w, h, alpha(pal::shadow, 0.3));
    fill(p, x, y, w, h, shade(stone, 1.1), shade(stone, 0.8));
    fill(p, x, y, w * 0.3, h, alpha(pal::cream, 0.12));
    fill(p, x + w * 0.75, y, w * 0.25, h, alpha(pal::shadow, 0.2));
    // The top and bottom blocks lie within h but stick out 8 at each side, so the neighbours need
    // that much room.
    fill(p, x - 8, y, w + 16, 16, shade(stone, 1.2), shade(stone, 0.9), 2);
    fill(p, x - 8, y + h - 16, w + 16, 16, shade(stone, 1.1), shade(stone, 0.8), 2);
}

// h must be greater than 8, because the streaks keep 4 clear of the top and bottom.
void water(Painter& p, double y, double h, Colour top, Colour bottom, std::uint32_t seed) {
    Dice dice(seed);
    fill(p, 0, y, 480, h, top, bottom);
    for (int i = 0; i < 26; ++i) {
        const double wy = y + dice.range(4, h - 4), wx = dice.range(-20, 460), len = dice.range(20, 70);
        // Streaks fade with depth, from nearly 0.30 at the surface to about 0.12 at the bottom.
        line(p, wx, wy, wx + len, wy, alpha(pal::cream, 0.12 + 0.18 * (1 - (wy - y) / h)), 2);
    }
}

// heat scales the glows, the coals' brightness and the height of the flames. At 0 the mouth is
// dark, with coals in their deepest colour and flames of no height.
void hearth(Painter& p, double x, double y, double w, double h, double heat) {
    glow(p, x + w / 2, y + h * 0.7, w * 1.4, pal::ember, 0.55 * heat);
    fill(p, x, y, w, h, Colour{20, 12, 10, 255}, Colour{50, 20, 10, 255}, w * 0.2);
    glow(p, x + w / 2, y + h * 0.85, w * 0.6, pal::emberBright, 0.8 * heat);
    // Seeding from the position keeps the coals in place when only the heat changes.
    Dice dice(static_cast<std::uint32_t>(x * 13 + y));
    for (int i = 0; i < 9; ++i) {
        const double cx = x + w * dice.range(0.15, 0.85), cy = y + h * dice.range(0.75, 0.92);
        p.circle(cx, cy, w * dice.range(0.05, 0.09), mix(pal::emberDeep, pal::emberBright, dice.unit() * heat));
    }
    for (int i = 0; i < 3; ++i) {
        const double fx = x + w * (0.3 + 0.2 * i), fh = h * dice.range(0.35, 0.55) * heat;
        // All flames stand at 0.82 of the height, among the coals. The bright core painted over
        // each one is half as wide and 0.6 as high.
        polygonAny(p, {{fx - w * 0.1, y + h * 0.82}, {fx + w * 0.1, y + h * 0.82}, {fx + w * 0.02, y + h * 0.82 - fh}},
                   alpha(pal::ember, 0.85));
        polygonAny(p, {{fx - w * 0.05, y + h * 0.82}, {fx + w * 0.05, y + h * 0.82}, {fx, y + h * 0.82 - fh * 0.6}},
                   pal::emberBright);
    }
}

// A count of 0 leaves the sky empty. Size and brightness are drawn for each star on its own, so a
// small one may be bright.
void stars(Painter& p, double h, int count, std::uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i)
        p.circle(dice.range(0, 480), dice.range(0, h), dice.range(0.6, 1.6), alpha(pal::cream, dice.range(0.3, 0.9)));
}

void floorboards(Painter& p, double y, double h, Colour base) {
    fill(p, 0, y, 480, h, shade(base, 0.9), shade(base, 0.6));
    Dice dice(static_cast<std::uint32_t>(y));
    for (int i = 0; i <= 12; ++i) {
        const double bx = i * 40.0;
        // The joints fan out from the middle of the canvas, squeezed to 0.7 at the far edge and
        // spread to 1.15 at the near one. The joint for bx = 0 runs from 72 at the top to -36 at
        // the bottom.
        const double topX = 240 + (bx - 240) * 0.7;
        line(p, topX, y, bx + (bx - 240) * 0.15, y + h, alpha(shade(base, 0.4), 0.9), 1.5);
    }
    for (int i = 0; i < 6; ++i) {
        // The short end joints lie closer together at the far edge, which adds depth: the first is
        // at about 0.09 of the height, the second at 0.20, and the last two at 0.63 and 0.81.
        const double ly = y + h * (i + 1) / 7.0 * (0.6 + 0.4 * (i + 1) / 7.0);
        const double lx = dice.range(0, 440);
        line(p, lx, ly, lx + 40, ly, alpha(shade(base, 0.4), 0.8), 1.5);
    }
    // The shadow along the far edge goes on last, so it darkens the boards and their joints alike.
    fill(p, 0, y, 480, 12, alpha(pal::shadow, 0.4), alpha(pal::shadow, 0.0));
}

}  // namespace ew::app::scenery
