// The mountain with the mine entrances, and the five mines inside it.
#include <cmath>

#include "app/art_backgrounds.h"

namespace ew::app {

namespace {

using namespace kit;
using namespace scenery;

// Rails running from the foreground into the dark.
void rails(Painter& p, double topY, double bottomY, double topHalf, double bottomHalf) {
    // The power 1.6 bunches the sleepers in the distance and spreads them towards the viewer. With
    // topY 280 and bottomY 800 the first gap is about 15 pixels and the last about 89.
    for (int i = 0; i < 10; ++i) {
        const double t = std::pow(i / 9.0, 1.6), y = topY + (bottomY - topY) * t;
        // The half width follows the same t as y, so the sleepers keep to the straight rails drawn
        // below; the factor 1.3 lets them stick out beyond the rails on both sides.
        const double half = topHalf + (bottomHalf - topHalf) * t;
        fill(p, 240 - half * 1.3, y - 2 - 4 * t, half * 2.6, 4 + 8 * t, pal::wood, pal::woodDark, 2);
    }
    for (double side : {-1.0, 1.0}) {
        // The dark line goes on second and a little lower, 2 pixels at the far end and 4 at the
        // near one, which leaves a lit top edge on the rail and makes it look thicker close by.
        line(p, 240 + side * topHalf, topY, 240 + side * bottomHalf, bottomY, pal::ironLight, 4);
        line(p, 240 + side * topHalf, topY + 2, 240 + side * bottomHalf, bottomY + 4, pal::ironDark, 2);
    }
}

// Veins of ore catching the light in a rock wall.
void veins(Painter& p, Colour ore, int count, std::uint32_t seed, bool glowing) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // Ore lands only in the side strips, 10 to 90 or 390 to 470, leaving the middle of the
        // screen free. The draws of x, y and r follow one another on the same dice, so an added or
        // reordered draw moves the veins after it.
        const double x = dice.unit() < 0.5 ? dice.range(10, 90) : dice.range(390, 470), y = dice.range(80, 760);
        const double r = dice.range(3, 7);
        if (glowing) glow(p, x, y, r * 5, ore, 0.5);
        polygonAny(p, {{x - r, y}, {x, y - r * 1.3}, {x + r, y}, {x, y + r}}, ore);
        p.circle(x - r * 0.3, y - r * 0.3, r * 0.3, alpha(pal::cream, 0.7));
    }
}

void mines(Painter& p) {
    // Painted from back to front. The sky reaches down to 300 and the rock face starts at 240, so
    // the two overlap and no gap can show between the peaks.
    skyGradient(p, 480, 300, Colour{90, 130, 180, 255}, Colour{220, 200, 180, 255});
    // Peaks and a rock face filling the screen.
    polygonAny(p, {{-40, 300}, {110, 90}, {210, 220}, {300, 70}, {520, 300}}, Colour{110, 104, 110, 255});
    // The snow caps start at the very tips of the two peaks above, (300, 70) and (110, 90); move a
    // peak and its cap has to move with it.
    polygonAny(p, {{300, 70}, {330, 110}, {300, 104}, {270, 112}}, Colour{240, 240, 245, 255});
    polygonAny(p, {{110, 90}, {132, 122}, {108, 118}, {90, 124}}, Colour{240, 240, 245, 255});
    fill(p, 0, 240, 480, 560, Colour{120, 106, 96, 255}, Colour{70, 60, 54, 255});
    // Strata across the rock face.
    Dice dice(11);
    for (int i = 0; i < 12; ++i) {
        // Layers start 44 apart and shift by at most 8 each way, so at the left edge neighbours
        // stay at least 28 apart and the 10-pixel bands never touch there. The tilt moves only the
        // right end.
        const double y = 270 + i * 44 + dice.range(-8, 8), tilt = dice.range(-14, 14);
        polygonAny(p, {{0, y}, {480, y + tilt}, {480, y + tilt + 14}, {0, y + 10}},
                   alpha(shade(Colour{120, 106, 96, 255}, dice.range(0.75, 1.2)), 0.7));
    }
    // A timbered entrance at the top with rails leading out of it.
    fill(p, 170, 150, 140, 130, Colour{14, 10, 10, 255}, Colour{30, 24, 22, 255}, 60);
    timberFrame(p, 160, 160, 160, 120);
    // The rails begin at 280, the bottom edge of the dark opening (150 + 130), so they seem to
    // come out of it.
    rails(p, 280, 800, 30, 110);
    // A cart of ore at the foot, a lantern on the post.
    fill(p, 360, 260, 80, 44, pal::iron, pal::ironDark, 6);
    // The lumps are centred on the cart's top edge at 260, from x 372 to 428, which keeps them
    // within its 360 to 440 width, and get lighter from left to right.
    for (int i = 0; i < 5; ++i) p.circle(372 + i * 14, 260, 9, shade(Colour{130, 100, 80, 255}, 0.8 + 0.05 * i));
    p.circle(376, 306, 9, pal::ironDark, pal::ironLight, 2);
    p.circle(424, 306, 9, pal::ironDark, pal::ironLight, 2);
    lantern(p, 150, 180, 12);
    fill(p, 0, 300, 480, 500, alpha(pal::shadow, 0.1), alpha(pal::shadow, 0.4));
    vignette(p, 0, 0, 480, 800, 0.45);
}

// The look of one cave. The scenes fill it by position, five colours and then three flags, so
// swapping two fields of the same type still compiles and silently changes each cave.
struct Cave {
    Colour back, backLow, rock, deep, ore;
    bool timber, glowingOre, lamps;
};

// The common base of four of the mines. It ends with its own vignette, so what a scene adds after
// the call, such as a torch or a pillar, lies on top of that darkening and keeps its full
// brightness.
void cave(Painter& p, const Cave& c, std::uint32_t seed) {
    fill(p, 0, 0, 480, 800, c.back, c.backLow);
    glow(p, 240, 430, 300, shade(c.back, 1.6), 0.35);
    caveWalls(p, c.rock, c.deep, seed);
    // The veins take seed + 1 so as not to repeat the walls' dice. The callers' seeds 41, 43, 47
    // and 53 are at least two apart, so no cave shares a seed with another.
    veins(p, c.ore, 16, seed + 1, c.glowingOre);
    if (c.timber) {
        timberFrame(p, 40, 60, 400, 700);
        rails(p, 420, 800, 50, 150);
    }
    if (c.lamps) {
        lantern(p, 90, 140, 14);
        lantern(p, 390, 140, 14);
    }
    vignette(p, 0, 0, 480, 800, 0.6);
}

void smallCave(Painter& p) {
    cave(p, {{70, 54, 40, 255}, {34, 26, 20, 255}, {104, 80, 60, 255}, {40, 28, 20, 255}, {196, 116, 70, 255}, false,
             false, false},
         41);
    // Roots hanging through the roof.
    Dice dice(4);
    // Roots hang 60 pixels apart, from x 60 to 420 with up to 10 of jitter, and end somewhere
    // between y 80 and 130.
    for (int i = 0; i < 7; ++i) {
        const double x = 60 + i * 60 + dice.range(-10, 10);
        line(p, x, 40, x + dice.range(-12, 12), 40 + dice.range(40, 90), Colour{90, 64, 40, 255}, 3);
    }
    torch(p, 420, 280, 24);
}

void shallowMine(Painter& p) {
    cave(p, {{66, 60, 56, 255}, {30, 26, 24, 255}, {110, 100, 92, 255}, {40, 34, 30, 255}, {200, 140, 70, 255}, true,
             false, true},
         43);
}

void ferrousLode(Painter& p) {
    cave(p, {{80, 44, 34, 255}, {34, 18, 14, 255}, {130, 70, 52, 255}, {50, 20, 14, 255}, {160, 160, 170, 255}, true,
             false, true},
         47);
    // Rust streaks running down the walls.
    for (int i = 0; i < 8; ++i) {
        // Four streaks go to each side: x 20 to 74 for the first four and 400 to 454 for the rest,
        // so the middle stays clear.
        const double x = i < 4 ? 20 + i * 18 : 400 + (i - 4) * 18;
        line(p, x, 100, x + 6, 500, alpha(Colour{170, 80, 40, 255}, 0.35), 5);
    }
}

void dwarvenMine(Painter& p) {
    cave(p, {{60, 54, 50, 255}, {24, 20, 20, 255}, {90, 84, 80, 255}, {30, 26, 24, 255}, {240, 200, 90, 255}, false,
             true, false},
         53);
    // Carved halls: pillars and a great arch.
    pillar(p, 60, 120, 50, 600, Colour{130, 120, 110, 255});
    pillar(p, 370, 120, 50, 600, Colour{130, 120, 110, 255});
    // The corner radius of 130 is half the width, which turns the top into a half circle. The dark
    // inner shape is inset by 16 and its radius is 16 less, 114, so the stone band stays equally
    // wide round the curve. It also reaches 6 pixels lower, to 736, so no band is left along the
    // bottom.
    fill(p, 110, 130, 260, 600, Colour{120, 106, 84, 255}, Colour{80, 70, 56, 255}, 130);
    fill(p, 126, 146, 228, 590, Colour{20, 16, 16, 255}, Colour{44, 36, 32, 255}, 114);
    glow(p, 240, 520, 150, Colour{255, 200, 120, 255}, 0.3);
    // Five runes from x 160 to 320, centred on 240, sit just above the top of the arch at 130.
    for (int i = 0; i < 5; ++i) icon(p, "rune-stone", 160 + i * 40, 110, 24, alpha(pal::gold, 0.6), 0);
    torch(p, 85, 300, 26);
    torch(p, 395, 300, 26);
}

// The one mine that does without cave(), since it lies under an open sky instead of between rock
// walls.
void arcaneCrater(Painter& p) {
    skyGradient(p, 480, 800, Colour{14, 10, 34, 255}, Colour{60, 30, 80, 255});
    stars(p, 360, 80, 61);
    // The crater's rim and its glowing floor.
    polygonAny(p, {{-20, 330}, {120, 290}, {260, 310}, {380, 280}, {500, 320}, {500, 800}, {-20, 800}}, Colour{50, 36, 64, 255});
    ellipse(p, 240, 560, 230, 120, Colour{70, 40, 100, 255});
    glow(p, 240, 560, 260, Colour{170, 90, 255, 255}, 0.45);
    Dice dice(8);
    for (int i = 0; i < 12; ++i) {
        const double x = dice.unit() < 0.5 ? dice.range(20, 120) : dice.range(360, 460), y = dice.range(380, 760);
        const double s = dice.range(14, 30);
        // The glow is painted before its crystal, so the light surrounds the shape without washing
        // out its edges.
        glow(p, x, y - s * 0.5, s * 2, Colour{200, 140, 255, 255}, 0.5);
        polygonAny(p, {{x - s * 0.3, y}, {x, y - s * 1.4}, {x + s * 0.3, y}}, Colour{190, 150, 255, 255});
        // The right half is painted again in a darker violet, using the same tip and right corner,
        // which gives the crystal a lit and a shaded face. For s = 20 it is 12 wide and 28 high.
        polygonAny(p, {{x, y}, {x, y - s * 1.4}, {x + s * 0.3, y}}, Colour{140, 90, 220, 255});
    }
    // A falling star's trail.
    line(p, 60, 60, 160, 120, alpha(pal::cream, 0.6), 2);
    p.circle(160, 120, 3, pal::cream);
    vignette(p, 0, 0, 480, 800, 0.5);
}

}  // namespace

// The names become part of the registry keys, "background_mines" for the first, so renaming one
// here means changing whatever asks for it.
void addMineScenes(ArtRegistry& art) {
    addScene(art, "mines", mines);
    addScene(art, "smallCave", smallCave);
    addScene(art, "shallowMine", shallowMine);
    addScene(art, "ferrousLode", ferrousLode);
    addScene(art, "dwarvenMine", dwarvenMine);
    addScene(art, "arcaneCrater", arcaneCrater);
}

}  // namespace ew::app
