// The shop's three sections, the docks and the notice board of the info screen.
#include <cmath>

#include "app/art_backgrounds.h"

namespace ew::app {

namespace {

using namespace kit;
using namespace scenery;

// A price tag of parchment on a string.
void tag(Painter& p, double x, double y, double angle) {
    // The origin is moved before it is turned, so the tag swings about (x, y), the point where the
    // string ends and the top edge of the parchment begins. Turning first would also swing the
    // tag's position round the room.
    Painter::Saved saved(p);
    p.translate(x, y);
    p.rotate(angle);
    line(p, 0, -14, 0, 0, alpha(pal::ink, 0.8), 1.2);
    parchment(p, -14, 0, 28, 18, 3);
    line(p, -8, 9, 8, 9, alpha(pal::ink, 0.5), 1.5);
}

// The shop: a wall of shelves over a dark board where the goods are listed,
// and the counter along the bottom.
void shopRoom(Painter& p, void (*goods)(Painter&, double y, int shelf)) {
    // Everything here is painted back to front, each layer covering the last: wall, goods,
    // shelves, tags, the listing board, the counter, then the light and the darkened edges. The
    // glow and vignette come last so that they tint the whole room.
    fill(p, 0, 0, 480, 800, Colour{60, 40, 28, 255}, Colour{30, 20, 14, 255});
    planks(p, 0, 40, 480, 680, Colour{132, 92, 58, 255}, 36, true, 71);
    fill(p, 0, 40, 480, 680, alpha(Colour{30, 18, 10, 255}, 0.3), alpha(Colour{30, 18, 10, 255}, 0.55));
    // The shelves lie at y 108 and 178. The goods go first and are built upwards from y, so the
    // shelf board, painted afterwards, covers anything that hangs below their feet.
    for (int i = 0; i < 2; ++i) {
        const double y = 108 + i * 70;
        goods(p, y, i);
        shelf(p, 12, y, 456);
    }
    tag(p, 60, 196, 6);
    tag(p, 420, 196, -5);
    // The board behind the list of goods, framed, dark so the list reads.
    woodPanel(p, 14, 214, 452, 470, 12);
    fill(p, 26, 226, 428, 446, alpha(Colour{24, 16, 12, 255}, 0.55), colours::none, 8);
    // The counter.
    fill(p, 0, 700, 480, 100, pal::woodLight, pal::woodDark);
    planks(p, 0, 712, 480, 88, Colour{120, 80, 48, 255}, 22, false, 5);
    fill(p, 0, 694, 480, 14, pal::woodPale, pal::woodLight, 3);
    glow(p, 240, 140, 260, Colour{255, 210, 150, 255}, 0.25);
    vignette(p, 0, 0, 480, 800, 0.45);
}

// Seven pairs of bars stand 62 apart. The second bar of a pair is moved 10 right and 10 up and
// overlaps the first. The last one ends at 30 + 372 + 10 + 40 = 452, inside the shelf's end at
// 468.
void barGoods(Painter& p, double y, int shelf) {
    const Colour metals[] = {{190, 110, 60, 255}, {196, 150, 70, 255}, {140, 142, 148, 255}, {170, 186, 204, 255},
                             {70, 74, 96, 255},   {206, 232, 238, 255}, {130, 70, 190, 255}};
    for (int i = 0; i < 7; ++i) {
        // The shift by shelf keeps the two rows from matching: shelf 0 starts at metals[0], shelf
        // 1 at metals[3]. The 7 must equal the length of the table.
        const Colour c = metals[(i + shelf * 3) % 7];
        for (int k = 0; k < 2; ++k) {
            const double x = 30 + i * 62 + k * 10, by = y - k * 10;
            polygonAny(p, {{x, by}, {x + 40, by}, {x + 34, by - 12}, {x + 6, by - 12}}, c);
            line(p, x + 6, by - 11, x + 34, by - 11, shade(c, 1.4), 2);
        }
    }
}

void toolGoods(Painter& p, double y, int shelf) {
    // The same rotation as for the bars, over six names: shelf 1 starts at "claw-hammer". The 6 in
    // the loop and in the remainder both follow the length of this list.
    const char* tools[] = {"stone-block", "bellows", "claw-hammer", "furnace", "rune-stone", "mining"};
    for (int i = 0; i < 6; ++i)
        icon(p, tools[(i + shelf * 2) % 6], 48 + i * 77, y - 22, 44, Colour{200, 190, 170, 255}, 0.6);
}

void scrollGoods(Painter& p, double y, int shelf) {
    // The seed depends on the shelf alone, so the two shelves draw from different seeds and a
    // shelf has the same scrolls at each repaint.
    Dice dice(static_cast<std::uint32_t>(shelf + 3));
    for (int i = 0; i < 8; ++i) {
        const double x = 34 + i * 56;
        // Scrolls are 56 apart and at most 48 long, so neighbours never run into each other.
        const double len = dice.range(36, 48);
        fill(p, x, y - 16, len, 16, pal::parchment, pal::parchmentDark, 8);
        p.circle(x + 4, y - 8, 8, shade(pal::parchmentDark, 0.9), shade(pal::parchmentDark, 0.6), 1.5);
        fill(p, x + len * 0.5, y - 16, 5, 16, Colour{150, 40, 40, 255});
    }
}

// A scene is registered as a function of the painter alone, so these wrappers fix which goods fill
// the shared room.
void shop1(Painter& p) { shopRoom(p, barGoods); }
void shop2(Painter& p) { shopRoom(p, toolGoods); }
void shop3(Painter& p) { shopRoom(p, scrollGoods); }

// The harbour: sky, the sea, a pier in front.
void harbour(Painter& p, bool ship) {
    // Leaves the edges undarkened: both callers add their own things on the pier and then lay the
    // vignette over the lot.
    skyGradient(p, 480, 260, Colour{96, 150, 200, 255}, Colour{240, 220, 190, 255});
    hills(p, 220, 30, Colour{110, 130, 140, 255}, 33);
    water(p, 210, 220, Colour{60, 120, 150, 255}, Colour{30, 76, 110, 255}, 7);
    if (ship) {
        // A merchant ship at anchor.
        polygonAny(p, {{250, 300}, {450, 300}, {420, 340}, {280, 340}}, Colour{90, 54, 34, 255});
        // The mast runs from y 150 to 302, two units into the hull that starts at 300, so no gap
        // shows. The sails meet its edges at x 340 and 346.
        fill(p, 340, 150, 6, 152, pal::woodDark);
        polygonAny(p, {{346, 160}, {420, 270}, {346, 270}}, Colour{236, 226, 200, 255});
        polygonAny(p, {{340, 170}, {340, 270}, {280, 270}}, Colour{220, 210, 186, 255});
        fill(p, 260, 318, 180, 4, alpha(pal::gold, 0.7));
    } else {
        // Small boats at x 80, 230 and 380, the middle one 20 lower. They replace the ship, whose
        // hull spans 250 to 450 and would collide with two of them.
        for (int i = 0; i < 3; ++i) {
            const double x = 80 + i * 150, y = 250 + (i % 2) * 20;
            polygonAny(p, {{x, y - 30}, {x + 20, y}, {x, y}}, alpha(pal::cream, 0.8));
            fill(p, x - 14, y, 40, 6, Colour{80, 60, 50, 255}, colours::none, 3);
        }
    }
    icon(p, "seagull", 120, 120, 30, Colour{240, 240, 240, 255}, 0);
    // The pier.
    fill(p, 0, 420, 480, 380, Colour{132, 98, 66, 255}, Colour{80, 56, 36, 255});
    planks(p, 0, 430, 480, 370, Colour{128, 94, 62, 255}, 28, false, 13);
    fill(p, 0, 420, 480, 14, pal::woodDark);
    // The posts are painted after the planks so that they stand in front of the pier's edge. The
    // ropes below run between post centres, 30 to 170 and 310 to 450, which leaves the middle
    // open.
    for (double x : {20.0, 160.0, 300.0, 440.0}) fill(p, x, 390, 20, 50, pal::woodLight, pal::woodDark, 4);
    line(p, 30, 396, 170, 400, Colour{200, 180, 130, 255}, 3);
    line(p, 310, 400, 450, 396, Colour{200, 180, 130, 255}, 3);
    fill(p, 0, 440, 480, 360, alpha(pal::shadow, 0.2), alpha(pal::shadow, 0.5));
}

void gemSeller(Painter& p) {
    harbour(p, false);
    // The gem merchant's stall, with a glint of stones.
    stall(p, 300, 300, 160, 130, Colour{90, 60, 150, 255}, Colour{236, 220, 190, 255}, false, 3);
    // The stones alternate, rose for even i and cyan for odd, and each glow is painted after its
    // stone so the light lies over it.
    for (int i = 0; i < 4; ++i) {
        const double x = 326 + i * 36, y = 372;
        const Colour c = i % 2 ? Colour{90, 220, 230, 255} : Colour{220, 90, 170, 255};
        polygonAny(p, {{x - 7, y}, {x, y - 10}, {x + 7, y}, {x, y + 8}}, c);
        glow(p, x, y, 16, c, 0.4);
    }
    crate(p, 50, 480, 56);
    barrel(p, 108, 484, 50);
    vignette(p, 0, 0, 480, 800, 0.4);
}

void importer(Painter& p) {
    harbour(p, true);
    crate(p, 60, 470, 60);
    crate(p, 110, 470, 48);
    crate(p, 84, 424, 42);
    barrel(p, 420, 476, 56);
    icon(p, "anchor", 240, 470, 50, alpha(pal::ironDark, 0.8), 0.3);
    vignette(p, 0, 0, 480, 800, 0.4);
}

// The notice board the first-visit notes are pinned to.
void info(Painter& p) {
    fill(p, 0, 0, 480, 800, Colour{64, 44, 30, 255}, Colour{30, 20, 14, 255});
    planks(p, 0, 0, 480, 800, Colour{110, 76, 48, 255}, 40, true, 91);
    fill(p, 0, 0, 480, 800, alpha(pal::shadow, 0.35));
    woodPanel(p, 8, 60, 464, 700, 10);
    Dice dice(5);
    // Three columns and two rows: i = 4 gives column 1, row 1, so x is 180 give or take 8 and y
    // 680 give or take 6. The rows sit 600 apart, which keeps the middle of the board free.
    for (int i = 0; i < 6; ++i) {
        const double x = 30 + (i % 3) * 150 + dice.range(-8, 8), y = 80 + (i / 3) * 600 + dice.range(-6, 6);
        parchment(p, x, y, 110, 60, 3);
        p.circle(x + 55, y + 6, 4, Colour{180, 40, 40, 255});
    }
    lantern(p, 240, 44, 14);
    vignette(p, 0, 0, 480, 800, 0.45);
}

}  // namespace

void addTradeScenes(ArtRegistry& art) {
    addScene(art, "shop1", shop1);
    addScene(art, "shop2", shop2);
    addScene(art, "shop3", shop3);
    addScene(art, "gemSeller", gemSeller);
    addScene(art, "importer", importer);
    addScene(art, "info", info);
}

}  // namespace ew::app
