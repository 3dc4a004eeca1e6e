// Wood, brick, parchment and iron: the materials the scenes and boxes are made of.
#include <algorithm>
#include <cmath>

#include "app/art_kit.h"

namespace ew::app::kit {

// Builds each material from layered fills, lines, frames and circles, painted back to front, so a
// later call covers what an earlier one laid down. The varied surfaces draw their scatter from a
// Dice made afresh inside the call, seeded by the caller or by the size of the sheet, so a redraw
// repeats the same picture. Nothing is kept between calls, but the order in which the dice are
// rolled is part of the look.
void planks(Painter& p, double x, double y, double w, double h, Colour base, double pw, bool vertical,
            std::uint32_t seed) {
    Dice dice(seed);
    const double extent = vertical ? w : h;
    // Boards start every pw units and the last is cut to what remains: an extent of 100 with pw 30
    // gives 30, 30, 30 and 10. A remainder of half a unit or less gets no board. The step must be
    // positive or the loop would not end.
    for (double at = 0; at < extent - 0.5; at += pw) {
        const double size = std::min(pw, extent - at);
        const Colour c = shade(base, dice.range(0.86, 1.1));
        if (vertical) {
            fill(p, x + at, y, size, h, shade(c, 1.06), shade(c, 0.88));
            line(p, x + at, y, x + at, y + h, alpha(shade(base, 0.45), 0.9), 1.5);
        } else {
            fill(p, x, y + at, w, size, shade(c, 1.05), shade(c, 0.85));
            line(p, x, y + at, x + w, y + at, alpha(shade(base, 0.45), 0.9), 1.5);
            line(p, x, y + at + 1.5, x + w, y + at + 1.5, alpha(shade(base, 1.4), 0.25), 1);
        }
        // A knot or two in the grain.
        const int knots = dice.unit() < 0.5 ? 1 : 0;
        // A board uses two rolls, for its shade and for whether it has a knot, and a third only
        // when it has one. Adding or moving a roll changes every later board.
        for (int k = 0; k < knots; ++k) {
            const double along = dice.range(0.1, 0.9) * (vertical ? h : w);
            const double kx = vertical ? x + at + size / 2 : x + along, ky = vertical ? y + along : y + at + size / 2;
            p.circle(kx, ky, size * 0.12, alpha(shade(base, 0.55), 0.7));
        }
    }
}

void bricks(Painter& p, double x, double y, double w, double h, Colour base, Colour mortar, double bw, double bh,
            std::uint32_t seed) {
    Dice dice(seed);
    fill(p, x, y, w, h, mortar);
    int row = 0;
    for (double by = y; by < y + h - 0.5; by += bh, ++row) {
        const double rowH = std::min(bh, y + h - by);
        // Odd rows start half a brick to the left, so the upright joints are staggered. With x 0
        // and bw 40, the first brick of such a row begins at -20 and is cut to run from 1.2 to
        // 18.8.
        for (double bx = x - (row % 2 ? bw / 2 : 0); bx < x + w; bx += bw) {
            const double l = std::max(bx, x) + 1.2, r = std::min(bx + bw, x + w) - 1.2;
            // A sliver cut off at the wall's side is left as mortar, and it is skipped before the
            // shade is rolled, so it uses up no dice.
            if (r - l < 2) continue;
            const Colour c = shade(base, dice.range(0.82, 1.12));
            fill(p, l, by + 1.2, r - l, rowH - 2.4, shade(c, 1.08), shade(c, 0.9));
        }
    }
}

void beam(Painter& p, double x, double y, double w, double h, Colour base) {
    // The shadow hangs below the beam, outside its h, and is at most 10 deep.
    fill(p, x, y + h, w, std::min(10.0, h * 0.5), alpha(pal::shadow, 0.3), alpha(pal::shadow, 0.01));
    fill(p, x, y, w, h, shade(base, 1.15), shade(base, 0.7));
    line(p, x, y + 1, x + w, y + 1, alpha(pal::cream, 0.18), 1.5);
    line(p, x, y + h - 1, x + w, y + h - 1, alpha(pal::shadow, 0.5), 1.5);
}

void skyGradient(Painter& p, double w, double h, Colour top, Colour bottom) {
    fill(p, 0, 0, w, h, top, bottom);
}

void lantern(Painter& p, double x, double y, double size) {
    // The light goes first so that the iron and the glass lie over it.
    glow(p, x, y, size * 2.6, pal::emberBright, 0.45);
    line(p, x, y - size * 1.3, x, y - size * 0.7, pal::ironDark, 2);
    fill(p, x - size * 0.45, y - size * 0.7, size * 0.9, size * 1.2, pal::emberBright, pal::ember, size * 0.2);
    frame(p, x - size * 0.45, y - size * 0.7, size * 0.9, size * 1.2, pal::ironDark, 2, size * 0.2);
    fill(p, x - size * 0.55, y - size * 0.8, size * 1.1, size * 0.18, pal::ironDark, colours::none, 2);
    fill(p, x - size * 0.55, y + size * 0.45, size * 1.1, size * 0.18, pal::ironDark, colours::none, 2);
}

void parchment(Painter& p, double x, double y, double w, double h, double radius) {
    fill(p, x, y, w, h, pal::parchment, mix(pal::parchment, pal::parchmentDark, 0.6), radius);
    // Edges browned by age, darker the nearer the rim.
    for (int i = 1; i <= 4; ++i)
        frame(p, x, y, w, h, alpha(Colour{150, 108, 58, 255}, 0.12), 3.0 * i, radius);
    // The seed comes from the size alone, so sheets of equal size carry the same stains wherever
    // they lie: 300 by 86 gives 2186.
    Dice dice(static_cast<std::uint32_t>(w * 7 + h));
    for (int i = 0; i < 4; ++i)
        p.circle(x + dice.range(0.2, 0.8) * w, y + dice.range(0.2, 0.8) * h, std::min(w, h) * dice.range(0.1, 0.25),
                 alpha(Colour{190, 160, 110, 255}, 0.1));
    frame(p, x, y, w, h, alpha(Colour{110, 76, 40, 255}, 0.8), 1.5, radius);
}

void woodPanel(Painter& p, double x, double y, double w, double h, double radius) {
    fill(p, x, y, w, h, pal::woodLight, pal::wood, radius);
    // The inner radius shrinks with the inset to keep the corners matched, 14 becoming 9, and
    // stops at zero for nearly square panels.
    fill(p, x + 6, y + 6, w - 12, h - 12, shade(pal::wood, 0.92), shade(pal::woodDark, 1.05), std::max(radius - 5, 0.0));
    frame(p, x + 6, y + 6, w - 12, h - 12, alpha(pal::shadow, 0.5), 1.5, std::max(radius - 5, 0.0));
    frame(p, x, y, w, h, pal::woodDark, 2, radius);
    frame(p, x + 2, y + 2, w - 4, h - 4, alpha(pal::cream, 0.22), 1, std::max(radius - 2, 0.0));
}

void rivet(Painter& p, double x, double y, double r, Colour c) {
    p.circle(x, y + r * 0.3, r, alpha(pal::shadow, 0.4));
    p.circle(x, y, r, shade(c, 0.75));
    // The highlight reaches about 0.9 r from the centre, so it stays within the body.
    p.circle(x - r * 0.25, y - r * 0.25, r * 0.55, shade(c, 1.25));
}

}  // namespace ew::app::kit
