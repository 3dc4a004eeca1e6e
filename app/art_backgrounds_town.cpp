// The town's screens: the street, the merchant district, the market square,
// the five markets and the deserted market.
#include <cmath>

#include "app/art_backgrounds.h"

namespace ew::app {

namespace {

using namespace kit;
using namespace scenery;

constexpr Colour Plaster{222, 204, 168, 255}, PlasterWarm{214, 180, 140, 255}, PlasterGrey{190, 186, 178, 255};
constexpr Colour RoofRed{150, 62, 46, 255}, RoofBrown{110, 70, 50, 255}, RoofSlate{76, 82, 96, 255};

// Paints only the top h pixels; the caller has to cover the rest. The clouds lie between y 70 and
// 150 whatever h is, and their seed is fixed, not passed in.
void daySky(Painter& p, double h) {
    skyGradient(p, 480, h, Colour{112, 160, 214, 255}, Colour{250, 214, 168, 255});
    Dice dice(3);
    for (int c = 0; c < 3; ++c) {
        const double cx = dice.range(40, 440), cy = dice.range(70, 150);
        // Five overlapping puffs make one cloud: the middle one has radius 18 and sits highest,
        // the outer ones shrink to 15 and 12 and sink by 4 and 8.
        for (int i = 0; i < 5; ++i)
            p.circle(cx + (i - 2) * 16, cy + std::abs(i - 2) * 4, 18 - std::abs(i - 2) * 3, alpha(pal::cream, 0.55));
    }
}

// A far castle in the haze: a keep between two towers.
void castleOnHill(Painter& p, double x, double y, double size) {
    const Colour c{104, 118, 150, 255}, roof{84, 96, 128, 255};
    // The numbers below are written for a size of 100 and scaled by s. The point (x, y) is not the
    // castle's foot: the walls go down to y + 20 * s.
    const double s = size / 100;
    fill(p, x - 30 * s, y - 40 * s, 60 * s, 60 * s, c);
    // These are left edges. A tower is 14 wide, so -48 and 34 place the pair evenly about x, each
    // 4 away from the keep. The roof overhangs by 4 on both sides with its tip over the tower's
    // middle, at tx + 7.
    for (double tx : {-48.0, 34.0}) {
        fill(p, x + tx * s, y - 64 * s, 14 * s, 84 * s, c);
        polygonAny(p, {{x + (tx - 4) * s, y - 64 * s}, {x + (tx + 7) * s, y - 86 * s}, {x + (tx + 18) * s, y - 64 * s}}, roof);
    }
    // Battlements 8 wide every 13, from -30 to 30, which is exactly the keep's width.
    for (int i = 0; i < 5; ++i) fill(p, x + (-30 + i * 13) * s, y - 48 * s, 8 * s, 9 * s, c);
    fill(p, x - 8 * s, y - 8 * s, 16 * s, 28 * s, shade(c, 0.8), colours::none, 8 * s);
}

// Placed by its foot: the post rises h above bottom and the lantern is centred 8 higher still, so
// the whole lamp is taller than h.
void lampPost(Painter& p, double x, double bottom, double h) {
    fill(p, x - 3, bottom - h, 6, h, pal::ironDark);
    fill(p, x - 9, bottom - 8, 18, 8, pal::ironDark, colours::none, 2);
    lantern(p, x, bottom - h - 8, 12);
}

// Placed by its middle and the ground line, with all parts measured up from bottom. The posts go
// on after the rim and the roof after the posts, so that the roof hides the post tops.
void well(Painter& p, double cx, double bottom) {
    fill(p, cx - 52, bottom - 6, 104, 12, alpha(pal::shadow, 0.35), colours::none, 6);
    bricks(p, cx - 46, bottom - 46, 92, 46, pal::stoneLight, pal::stoneDark, 23, 12, 5);
    fill(p, cx - 50, bottom - 52, 100, 10, pal::stoneLight, pal::stone, 3);
    fill(p, cx - 42, bottom - 120, 8, 70, pal::woodLight, pal::wood);
    fill(p, cx + 34, bottom - 120, 8, 70, pal::woodLight, pal::wood);
    polygonAny(p, {{cx - 60, bottom - 112}, {cx, bottom - 150}, {cx + 60, bottom - 112}}, RoofRed);
    line(p, cx, bottom - 110, cx, bottom - 70, pal::woodDark, 2);
    // The bucket is painted after the rope and starts 4 pixels above the rope's end, covering it.
    fill(p, cx - 8, bottom - 74, 16, 16, pal::wood, pal::woodDark, 2);
}

void town(Painter& p) {
    daySky(p, 480);
    hills(p, 230, 40, Colour{120, 150, 120, 255}, 4);
    castleOnHill(p, 380, 160, 90);
    // In each row the second and fourth numbers add up to 440, the line where the cobbles begin,
    // as in 250 + 190. Keep that sum when changing a house, or it will float or sink into the
    // street.
    const House row[] = {
        {-20, 250, 110, 190, Plaster, RoofRed, 60, false, true},
        {95, 230, 100, 210, PlasterWarm, RoofBrown, 56, false, false},
        {200, 260, 90, 180, PlasterGrey, RoofSlate, 50, false, true},
        {295, 236, 96, 204, Plaster, RoofRed, 58, false, false},
        {396, 254, 110, 186, PlasterWarm, RoofBrown, 54, false, true},
    };
    for (const House& h : row) house(p, h);
    cobbles(p, 0, 440, 480, 360, Colour{150, 136, 120, 255}, 6);
    // A shadow at the foot of the houses that fades to nothing within 30 pixels.
    fill(p, 0, 440, 480, 30, alpha(pal::shadow, 0.3), alpha(pal::shadow, 0.0));
    well(p, 380, 640);
    lampPost(p, 80, 600, 110);
    barrel(p, 446, 760, 50);
    vignette(p, 0, 0, 480, 800, 0.4);
}

void merchantDistrict(Painter& p) {
    // The sky below covers only the top 260 pixels, so a plain colour goes under everything first
    // and shows through the narrow gaps between the shops.
    fill(p, 0, 0, 480, 800, Colour{80, 70, 60, 255});
    daySky(p, 260);
    // A street of shop fronts, each with its awning.
    const Colour fronts[] = {Plaster, PlasterWarm, PlasterGrey, Plaster};
    const Colour stripes[][2] = {{{176, 52, 44, 255}, {236, 220, 190, 255}},
                                 {{52, 110, 150, 255}, {236, 220, 190, 255}},
                                 {{70, 130, 70, 255}, {236, 220, 190, 255}},
                                 {{200, 150, 40, 255}, {236, 220, 190, 255}}};
    // Four shops of 120 fill the 480 width. Each front is 116 wide with 2 pixels free on both
    // sides, and ends at 670, just under the cobbles that start at 668.
    for (int i = 0; i < 4; ++i) {
        const double x = i * 120;
        house(p, {x + 2, 130, 116, 540, fronts[i], i % 2 ? RoofBrown : RoofRed, 46, true, i % 2 == 0});
        awning(p, x + 4, 420, 112, 40, stripes[i][0], stripes[i][1]);
    }
    bunting(p, -10, 110, 490, 110, 40, 8);
    cobbles(p, 0, 668, 480, 132, Colour{150, 136, 120, 255}, 12);
    crate(p, 440, 780, 50);
    barrel(p, 400, 784, 46);
    vignette(p, 0, 0, 480, 800, 0.45);
}

// One square for both states of the market. The open flag picks the sky, the bunting, the strength
// of the shade and the lamp, and is handed on to the houses and stalls.
void marketSquare(Painter& p, bool open) {
    if (open) daySky(p, 300);
    else {
        skyGradient(p, 480, 300, Colour{16, 20, 44, 255}, Colour{60, 50, 80, 255});
        stars(p, 260, 60, 77);
        p.circle(390, 110, 26, Colour{240, 236, 210, 255});
        glow(p, 390, 110, 80, Colour{240, 236, 210, 255}, 0.2);
    }
    // Houses 120 wide stand every 124 from -10, so the last one ends at 482 and the row runs off
    // both edges. Their feet at 310 are covered by the cobbles, which start at 300.
    for (int i = 0; i < 4; ++i) house(p, {i * 124.0 - 10, 170, 120, 140, i % 2 ? PlasterWarm : Plaster, i % 2 ? RoofRed : RoofBrown, 44, !open, false});
    cobbles(p, 0, 300, 480, 500, Colour{156, 140, 122, 255}, 14);
    const Colour stripes[][2] = {{{176, 52, 44, 255}, {240, 226, 196, 255}},
                                 {{52, 110, 150, 255}, {240, 226, 196, 255}},
                                 {{200, 150, 40, 255}, {240, 226, 196, 255}}};
    // Stalls 128 wide every 156 leave gaps of 28 and a margin of 20 at both edges. Each gets its
    // own seed, 31 to 33.
    for (int i = 0; i < 3; ++i) stall(p, 20 + i * 156, 210, 128, 120, stripes[i][0], stripes[i][1], open, 31 + i);
    if (open) bunting(p, -10, 80, 490, 90, 36, 3);
    // The shade starts at 330, the foot of the stalls (210 + 120), and is much heavier at night.
    fill(p, 0, 330, 480, 470, alpha(pal::shadow, open ? 0.15 : 0.45), alpha(pal::shadow, open ? 0.35 : 0.6));
    if (!open) {
        // The lamp comes after the shade so that it isn't dimmed. Its lantern is centred at 460 -
        // 100 - 8 = 352, and the glow at 350 is meant for it; move them together.
        lampPost(p, 50, 460, 100);
        glow(p, 50, 350, 120, pal::emberBright, 0.25);
    }
    vignette(p, 0, 0, 480, 800, 0.45);
}

// Scene is a plain function pointer that takes only the painter, so the flag has to be fixed in a
// function of its own for each state.
void market(Painter& p) { marketSquare(p, true); }
void emptyMarket(Painter& p) { marketSquare(p, false); }

void ruralCommons(Painter& p) {
    daySky(p, 320);
    hills(p, 250, 50, Colour{120, 160, 96, 255}, 9);
    hills(p, 300, 40, Colour{104, 146, 74, 255}, 10);
    // A barn and a field of furrows.
    fill(p, 40, 200, 110, 80, Colour{160, 56, 44, 255}, Colour{120, 40, 32, 255});
    // The roof starts 2 pixels below the top of the walls to close the seam, and overhangs them by
    // 10 on both sides.
    polygonAny(p, {{30, 202}, {95, 160}, {160, 202}}, Colour{90, 60, 44, 255});
    fill(p, 78, 226, 34, 54, Colour{236, 220, 190, 255});
    // The two braces join opposite corners of the door, 78 to 112 across and 226 to 280 down.
    line(p, 78, 226, 112, 280, Colour{160, 56, 44, 255}, 4);
    line(p, 112, 226, 78, 280, Colour{160, 56, 44, 255}, 4);
    fill(p, 0, 330, 480, 470, Colour{120, 160, 84, 255}, Colour{80, 116, 56, 255});
    // The lines fan out: the left ends are 10 apart and the right ends 12. The first rises to the
    // right (340 to 330), the sixth is level at 390 and the last falls (420 to 426).
    for (int i = 0; i < 9; ++i) line(p, 0, 340 + i * 10, 480, 330 + i * 12, alpha(Colour{90, 120, 60, 255}, 0.7), 3);
    // A dirt path winding down and a fence.
    polygonAny(p, {{220, 330}, {260, 330}, {330, 800}, {150, 800}}, Colour{170, 140, 100, 255});
    // The posts climb 2 pixels for every 22 across, nearly the slope of the two rails below, which
    // rise 18 over 190. Change one and the other has to follow.
    for (int i = 0; i < 9; ++i) fill(p, 10 + i * 22, 420 - i * 2, 6, 40, pal::woodLight, pal::wood);
    line(p, 10, 430, 200, 412, pal::woodLight, 4);
    line(p, 10, 446, 200, 428, pal::woodLight, 4);
    // Hay bales.
    for (double x : {390.0, 430.0}) {
        p.circle(x, 420, 24, Colour{220, 190, 100, 255}, Colour{170, 140, 70, 255}, 2);
        // A ring without a fill, so the bale's own colour shows inside it. The second bale
        // overlaps the first and so stands in front.
        p.circle(x, 420, 12, colours::none, Colour{170, 140, 70, 255}, 2);
    }
    icon(p, "farmer", 440, 250, 60, alpha(Colour{60, 70, 50, 255}, 0.8), 0);
    fill(p, 0, 470, 480, 330, alpha(pal::shadow, 0.0), alpha(pal::shadow, 0.3));
    vignette(p, 0, 0, 480, 800, 0.4);
}

void citySquare(Painter& p) {
    daySky(p, 300);
    // As in the town, the second and fourth numbers of each row share a sum, here 340, the top of
    // the paving.
    const House row[] = {
        {-10, 160, 130, 180, PlasterGrey, RoofSlate, 50, false, false},
        {120, 130, 120, 210, Plaster, RoofSlate, 60, false, false},
        {240, 150, 120, 190, PlasterGrey, RoofRed, 54, false, false},
        {360, 140, 130, 200, Plaster, RoofSlate, 56, false, false},
    };
    for (const House& h : row) house(p, h);
    // Paving in large slabs with a fountain.
    bricks(p, 0, 340, 480, 460, Colour{176, 166, 150, 255}, Colour{110, 100, 90, 255}, 80, 40, 19);
    fill(p, 0, 340, 480, 460, alpha(pal::shadow, 0.1), alpha(pal::shadow, 0.35));
    fill(p, 150, 690, 180, 60, Colour{150, 144, 136, 255}, Colour{110, 104, 96, 255}, 24);
    fill(p, 162, 698, 156, 30, Colour{80, 140, 180, 255}, Colour{60, 110, 150, 255}, 14);
    // The column is painted after the water and ends at 710, inside the pool, so it seems to stand
    // in it.
    fill(p, 226, 620, 28, 90, pal::stoneLight, pal::stone, 4);
    // Five jets leave the column's top at (240, 624) and land at 700, up to 52 to either side,
    // which is well within the pool's 162 to 318.
    for (int i = -2; i <= 2; ++i) line(p, 240, 624, 240 + i * 26, 700, alpha(Colour{170, 210, 240, 255}, 0.6), 2);
    lampPost(p, 60, 520, 120);
    lampPost(p, 420, 520, 120);
    vignette(p, 0, 0, 480, 800, 0.4);
}

void huntersGuild(Painter& p) {
    fill(p, 0, 0, 480, 800, Colour{70, 44, 28, 255}, Colour{34, 22, 14, 255});
    // A wall of logs.
    for (int i = 0; i < 14; ++i) {
        // Logs 34 high every 36 leave dark gaps of 2. The last ends at 542, right above the floor
        // at 544. The radius of 17 is half a log's height, which makes the ends round.
        const double y = 40 + i * 36;
        fill(p, 0, y, 480, 34, Colour{140, 94, 56, 255}, Colour{96, 60, 34, 255}, 17);
        p.circle(10, y + 17, 14, Colour{170, 126, 80, 255}, Colour{110, 70, 40, 255}, 2);
        p.circle(470, y + 17, 14, Colour{170, 126, 80, 255}, Colour{110, 70, 40, 255}, 2);
    }
    // Darkens the logs alone: the trophies come later and keep their colours, so they stand out
    // from the wall.
    fill(p, 0, 40, 480, 504, alpha(Colour{20, 10, 4, 255}, 0.35));
    // Trophies: a stag's head, crossed bows.
    p.circle(240, 130, 46, Colour{90, 56, 30, 255}, Colour{60, 36, 20, 255}, 3);
    icon(p, "deer-head", 240, 126, 78, Colour{176, 130, 86, 255}, 0.5);
    icon(p, "bow-arrow", 80, 180, 70, Colour{190, 150, 100, 255}, 0.5);
    icon(p, "bow-arrow", 400, 180, 70, Colour{190, 150, 100, 255}, 0.5);
    // A floor of planks with a fur rug.
    floorboards(p, 544, 256, Colour{110, 72, 44, 255});
    ellipse(p, 240, 690, 130, 52, Colour{150, 112, 76, 255}, Colour{96, 64, 40, 255}, 6);
    ellipse(p, 240, 690, 96, 36, colours::none, alpha(Colour{210, 170, 120, 255}, 0.6), 3);
    torch(p, 40, 320, 26);
    torch(p, 440, 320, 26);
    vignette(p, 0, 0, 480, 800, 0.5);
}

void militiaBarracks(Painter& p) {
    skyGradient(p, 480, 260, Colour{100, 130, 170, 255}, Colour{200, 200, 196, 255});
    // Fortress walls with crenellations.
    bricks(p, 0, 120, 480, 380, Colour{138, 132, 122, 255}, Colour{80, 76, 70, 255}, 56, 28, 23);
    // Merlons 28 wide with gaps of 16. They reach down to 122, 2 pixels into the wall that starts
    // at 120, so no seam shows.
    for (int i = 0; i < 12; ++i) fill(p, i * 44, 96, 28, 26, Colour{140, 134, 124, 255}, Colour{118, 112, 104, 255});
    banner(p, 70, 150, 60, 130, Colour{140, 36, 36, 255}, "crossed-swords", pal::gold);
    banner(p, 350, 150, 60, 130, Colour{140, 36, 36, 255}, "crossed-swords", pal::gold);
    // The gate, oak with iron bands.
    fill(p, 186, 250, 108, 250, Colour{70, 66, 62, 255}, Colour{50, 46, 44, 255}, 54);
    // The door is inset by 10 in its stone frame. Both radii are half the width, 44 of 88 and 54
    // of 108, so the two arches are concentric half circles, and both shapes end at 500 where the
    // yard begins.
    fill(p, 196, 262, 88, 238, pal::woodLight, pal::wood, 44);
    for (double y : {320.0, 420.0}) fill(p, 196, y, 88, 8, pal::ironLight, pal::iron);
    for (double x : {218.0, 240.0, 262.0}) line(p, x, 270, x, 500, alpha(pal::woodDark, 0.6), 2);
    // A packed earth yard.
    fill(p, 0, 500, 480, 300, Colour{156, 130, 98, 255}, Colour{110, 90, 66, 255});
    Dice dice(5);
    for (int i = 0; i < 40; ++i)
        p.circle(dice.range(0, 480), dice.range(510, 800), dice.range(1, 3), alpha(Colour{90, 70, 50, 255}, 0.6));
    // A weapon rack.
    fill(p, 380, 430, 90, 10, pal::woodLight, pal::wood);
    fill(p, 380, 480, 90, 10, pal::woodLight, pal::wood);
    // Four shafts from x 392 to 458, painted over the two bars so that they lean in front of the
    // rack.
    for (int i = 0; i < 4; ++i) line(p, 392 + i * 22, 400, 392 + i * 22, 500, pal::ironLight, 4);
    fill(p, 0, 500, 480, 30, alpha(pal::shadow, 0.3), alpha(pal::shadow, 0.0));
    vignette(p, 0, 0, 480, 800, 0.4);
}

void dukesCourt(Painter& p) {
    fill(p, 0, 0, 480, 800, Colour{60, 40, 50, 255}, Colour{30, 20, 26, 255});
    // Panelled walls, pillars and banners with the crown.
    fill(p, 0, 40, 480, 430, Colour{120, 60, 60, 255}, Colour{80, 36, 40, 255});
    // Each frame is centred in a cell of 80, with 12 free on both sides, and six cells make up the
    // 480 width. The pillars painted later cover most of the outer two.
    for (int i = 0; i < 6; ++i) frame(p, 12 + i * 80, 80, 56, 300, alpha(pal::gold, 0.35), 2, 6);
    banner(p, 120, 90, 56, 150, Colour{40, 60, 130, 255}, "crown", pal::gold);
    banner(p, 304, 90, 56, 150, Colour{40, 60, 130, 255}, "crown", pal::gold);
    pillar(p, 10, 40, 44, 440, Colour{200, 190, 176, 255});
    pillar(p, 426, 40, 44, 440, Colour{200, 190, 176, 255});
    // The throne at the back.
    fill(p, 200, 200, 80, 160, pal::gold, pal::goldDeep, 10);
    fill(p, 212, 230, 56, 110, Colour{150, 30, 40, 255}, Colour{110, 20, 30, 255}, 6);
    // The seat comes last and covers the bottom 20 pixels of the red cushion, which ends at 340.
    fill(p, 190, 320, 100, 40, pal::gold, pal::goldDeep, 6);
    // A chequered marble floor and the red carpet.
    fill(p, 0, 470, 480, 330, Colour{220, 214, 204, 255}, Colour{170, 164, 156, 255});
    // The floor is already light, so only squares with an odd r + c are painted. Seven rows of 48
    // from 470 reach 806, just past the bottom edge, and ten columns fill the width.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 2) fill(p, c * 48, 470 + r * 48, 48, 48, alpha(Colour{60, 50, 50, 255}, 0.35));
    // The carpet starts at the throne's foot, 360, well above the floor's edge at 470, and widens
    // from 60 to 240 to give depth. It has to follow the chequers, which would otherwise show on
    // it.
    polygonAny(p, {{210, 360}, {270, 360}, {360, 800}, {120, 800}}, Colour{160, 30, 40, 255});
    polygonAny(p, {{214, 360}, {222, 360}, {140, 800}, {128, 800}}, alpha(pal::gold, 0.6));
    // The mirror image of the left trim about x = 240: 222 becomes 258 and 140 becomes 340.
    polygonAny(p, {{258, 360}, {266, 360}, {352, 800}, {340, 800}}, alpha(pal::gold, 0.6));
    fill(p, 0, 470, 480, 330, alpha(pal::shadow, 0.1), alpha(pal::shadow, 0.35));
    vignette(p, 0, 0, 480, 800, 0.45);
}

}  // namespace

// The one function here visible to other files. Adding a scene takes a painter function above and
// a line here. A name used twice keeps only the later scene, because the registry overwrites.
void addTownScenes(ArtRegistry& art) {
    addScene(art, "town", town);
    addScene(art, "merchantDistrict", merchantDistrict);
    addScene(art, "market", market);
    addScene(art, "emptyMarket", emptyMarket);
    addScene(art, "ruralCommons", ruralCommons);
    addScene(art, "citySquare", citySquare);
    addScene(art, "huntersGuild", huntersGuild);
    addScene(art, "militiaBarracks", militiaBarracks);
    addScene(art, "dukesCourt", dukesCourt);
}

}  // namespace ew::app
