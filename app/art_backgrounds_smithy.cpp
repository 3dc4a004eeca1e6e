// The smithy's screens: the anvil, the hub, the furnace, the workshop, the
// forging choices, settings, and the title card of the start-up screens.
#include <cmath>

#include "app/art_backgrounds.h"

namespace ew::app {

namespace {

using namespace kit;
using namespace scenery;

constexpr Colour WallStone{112, 86, 68, 255}, Mortar{50, 37, 30, 255};

// A stone wall lit warm in the middle, dark at the top.
void smithyWall(Painter& p, double top, double bottom, std::uint32_t seed) {
    bricks(p, 0, top, 480, bottom - top, WallStone, Mortar, 64, 32, seed);
    fill(p, 0, top, 480, (bottom - top) * 0.6, alpha(Colour{20, 12, 8, 255}, 0.55), alpha(Colour{20, 12, 8, 255}, 0.1));
}

// A brick forge with its hood, a glowing mouth and sparks flying out.
void forgeHearth(Painter& p, double x, double y, double w, double h) {
    polygonAny(p, {{x + w * 0.1, y - h * 0.55}, {x + w * 0.9, y - h * 0.55}, {x + w, y}, {x, y}}, Colour{70, 50, 40, 255});
    fill(p, x + w * 0.25, 60, w * 0.5, y - h * 0.55 - 60, Colour{60, 44, 36, 255}, Colour{76, 54, 42, 255});
    bricks(p, x, y, w, h, Colour{140, 70, 46, 255}, Colour{54, 30, 22, 255}, 30, 15, 11);
    hearth(p, x + w * 0.16, y + h * 0.18, w * 0.68, h * 0.5, 1);
    fill(p, x - 6, y - 6, w + 12, 12, pal::stoneLight, pal::stone, 3);
    Dice dice(7);
    for (int i = 0; i < 14; ++i)
        p.circle(x + w * dice.range(0.2, 1.3), y + h * dice.range(-0.6, 0.3), dice.range(1, 2.4),
                 alpha(pal::emberBright, dice.range(0.4, 0.9)));
}

// A board of hanging tools.
void toolRack(Painter& p, double x, double y, double w, double h) {
    woodPanel(p, x, y, w, h, 6);
    const char* tools[] = {"claw-hammer", "triple-plier", "flat-hammer", "horseshoe"};
    for (int i = 0; i < 4; ++i) {
        const double cx = x + w * (i % 2 == 0 ? 0.3 : 0.7), cy = y + h * (i < 2 ? 0.3 : 0.72);
        p.circle(cx, cy - h * 0.2, 2.5, pal::ironLight);
        icon(p, tools[i], cx, cy, w * 0.42, Colour{150, 150, 156, 255}, 0.6);
    }
}

void smith(Painter& p) {
    fill(p, 0, 0, 480, 40, Colour{46, 32, 26, 255});
    smithyWall(p, 40, 450, 3);
    // Wooden floor in perspective, darker away from the light.
    floorboards(p, 450, 350, Colour{110, 76, 50, 255});
    fill(p, 0, 450, 480, 350, alpha(pal::shadow, 0.15), alpha(pal::shadow, 0.55));
    beam(p, 0, 44, 480, 26, pal::wood);
    fill(p, 0, 40, 22, 412, pal::woodLight, pal::woodDark);
    fill(p, 458, 40, 22, 412, pal::woodLight, pal::woodDark);
    // Hanging chains with hooks from the beam.
    for (double x : {150.0, 330.0}) {
        line(p, x, 70, x, 118, pal::ironDark, 3);
        frame(p, x - 6, 116, 12, 14, pal::ironDark, 3, 6);
    }
    forgeHearth(p, 4, 330, 116, 120);
    toolRack(p, 392, 236, 70, 150);
    // The quench tub by the forge.
    barrel(p, 44, 600, 56);
    fill(p, 22, 546, 44, 8, alpha(Colour{60, 110, 140, 255}, 0.8), colours::none, 4);
    // The anvil stands in a pool of warm light, the forge glows at the left.
    glow(p, 240, 420, 320, Colour{255, 190, 120, 255}, 0.3);
    glow(p, 62, 400, 240, pal::ember, 0.4);
    vignette(p, 0, 0, 480, 800, 0.6);
}

void blacksmith(Painter& p) {
    skyGradient(p, 480, 800, Colour{40, 46, 86, 255}, Colour{232, 146, 92, 255});
    stars(p, 120, 30, 21);
    // Chimney with smoke and the glow of the fire below.
    fill(p, 370, 40, 44, 90, Colour{120, 70, 50, 255}, Colour{90, 52, 38, 255});
    for (int i = 0; i < 5; ++i) p.circle(392 + i * 9, 30 - i * 6, 14 + i * 4, alpha(Colour{170, 160, 170, 255}, 0.25));
    glow(p, 392, 40, 40, pal::ember, 0.4);
    // The roof and the timbered front of the smithy.
    polygonAny(p, {{-20, 190}, {60, 86}, {420, 86}, {500, 190}}, Colour{92, 46, 36, 255});
    for (int i = 0; i < 12; ++i) line(p, 30 + i * 40, 90, 10 + i * 42, 188, alpha(pal::shadow, 0.25), 2);
    fill(p, -10, 186, 500, 10, shade(pal::woodDark, 1.2));
    fill(p, 0, 196, 480, 500, Colour{214, 190, 150, 255}, Colour{170, 140, 104, 255});
    for (double x : {0.0, 90.0, 390.0, 462.0}) fill(p, x, 196, 18, 500, pal::wood, pal::woodDark);
    fill(p, 0, 420, 480, 14, pal::wood, pal::woodDark);
    line(p, 18, 200, 90, 420, pal::wood, 10);
    line(p, 462, 200, 408, 420, pal::wood, 10);
    line(p, 18, 690, 90, 434, pal::wood, 10);
    line(p, 462, 690, 408, 434, pal::wood, 10);
    // The emblem on the gable.
    p.circle(240, 140, 34, alpha(pal::shadow, 0.4));
    p.circle(240, 136, 32, pal::woodLight, pal::woodDark, 3);
    icon(p, "anvil", 240, 136, 42, pal::ironDark, 0.3);
    for (double x : {44.0, 436.0}) lantern(p, x, 230, 16);
    fill(p, 0, 690, 480, 14, pal::woodDark);
    cobbles(p, 0, 700, 480, 100, Colour{120, 110, 100, 255}, 9);
    barrel(p, 40, 790, 60);
    crate(p, 440, 790, 54);
    fill(p, 0, 196, 480, 500, alpha(Colour{40, 20, 10, 255}, 0.12));
    vignette(p, 0, 0, 480, 800, 0.45);
}

void furnace(Painter& p) {
    fill(p, 0, 0, 480, 800, Colour{40, 28, 24, 255}, Colour{20, 14, 12, 255});
    smithyWall(p, 40, 560, 12);
    // The furnace: a stone tower with a glowing door.
    fill(p, 200, 40, 80, 60, Colour{90, 70, 60, 255}, Colour{110, 84, 70, 255});
    fill(p, 130, 96, 220, 250, Colour{130, 110, 96, 255}, Colour{96, 80, 70, 255}, 12);
    bricks(p, 138, 104, 204, 234, Colour{140, 116, 98, 255}, Colour{70, 56, 48, 255}, 34, 17, 31);
    hearth(p, 180, 200, 120, 110, 1.2);
    frame(p, 180, 200, 120, 110, pal::ironDark, 6, 24);
    rivet(p, 186, 206, 3);
    rivet(p, 294, 206, 3);
    // Bellows beside it.
    polygonAny(p, {{360, 280}, {440, 250}, {440, 330}}, pal::leather);
    fill(p, 436, 244, 30, 92, pal::woodLight, pal::wood, 4);
    line(p, 360, 290, 344, 300, pal::ironDark, 8);
    glow(p, 240, 260, 260, pal::ember, 0.45);
    floorboards(p, 560, 240, Colour{90, 62, 42, 255});
    // Coal heap at the foot of the wall.
    Dice dice(17);
    for (int i = 0; i < 30; ++i)
        p.circle(dice.range(20, 120), 560 + dice.range(-30, 8), dice.range(6, 12), shade(Colour{40, 38, 40, 255}, dice.range(0.7, 1.3)));
    vignette(p, 0, 0, 480, 800, 0.5);
}

void workshop(Painter& p) {
    fill(p, 0, 0, 480, 800, Colour{70, 50, 36, 255}, Colour{36, 26, 20, 255});
    planks(p, 0, 0, 480, 600, Colour{120, 84, 54, 255}, 40, true, 41);
    fill(p, 0, 0, 480, 600, alpha(Colour{20, 12, 8, 255}, 0.3), alpha(Colour{20, 12, 8, 255}, 0.5));
    beam(p, 0, 44, 480, 24, pal::wood);
    // A window in the corner, its daylight falling across the room.
    fill(p, 392, 84, 76, 96, Colour{170, 210, 230, 255}, Colour{230, 230, 200, 255}, 4);
    frame(p, 392, 84, 76, 96, pal::woodDark, 6, 4);
    line(p, 430, 84, 430, 180, pal::woodDark, 4);
    line(p, 392, 132, 468, 132, pal::woodDark, 4);
    polygonAny(p, {{392, 180}, {468, 180}, {300, 600}, {120, 600}}, alpha(Colour{255, 240, 200, 255}, 0.07));
    // Tools hung along the wall under the beam.
    const char* tools[] = {"hand-saw", "claw-hammer", "triple-plier", "flat-hammer", "horseshoe"};
    for (int i = 0; i < 5; ++i) {
        p.circle(40 + i * 70, 82, 2.5, pal::ironLight);
        icon(p, tools[i], 40 + i * 70, 106, 40, Colour{170, 172, 178, 255}, 0.5);
    }
    // The bench along the bottom, with jars and a grinding wheel on it.
    fill(p, 0, 600, 480, 200, Colour{60, 42, 30, 255}, Colour{30, 22, 16, 255});
    fill(p, 10, 570, 460, 34, pal::woodPale, pal::woodLight, 4);
    fill(p, 30, 604, 22, 196, pal::wood, pal::woodDark);
    fill(p, 428, 604, 22, 196, pal::wood, pal::woodDark);
    for (int i = 0; i < 3; ++i) {
        const Colour c = i % 2 ? Colour{90, 120, 150, 255} : Colour{150, 100, 60, 255};
        fill(p, 40 + i * 40, 536, 28, 34, shade(c, 1.1), shade(c, 0.8), 6);
    }
    p.circle(370, 530, 40, Colour{120, 110, 100, 255}, Colour{70, 64, 58, 255}, 5);
    p.circle(370, 530, 8, pal::ironDark);
    fill(p, 346, 548, 48, 24, pal::wood, pal::woodDark, 3);
    icon(p, "toolbox", 240, 548, 44, Colour{150, 110, 70, 255}, 0.5);
    vignette(p, 0, 0, 480, 800, 0.5);
}

// A wall of upright planks under a lamp: for the choice screens.
void choiceWall(Painter& p, Colour wood, std::uint32_t seed) {
    fill(p, 0, 0, 480, 800, shade(wood, 0.5), shade(wood, 0.3));
    planks(p, 0, 40, 480, 760, wood, 48, true, seed);
    fill(p, 0, 40, 480, 760, alpha(Colour{20, 12, 8, 255}, 0.45), alpha(Colour{20, 12, 8, 255}, 0.6));
    beam(p, 0, 44, 480, 24, pal::wood);
    glow(p, 240, 380, 320, Colour{255, 200, 140, 255}, 0.3);
}

void typeChoice(Painter& p) {
    choiceWall(p, Colour{128, 88, 56, 255}, 51);
    // Weapons hung on the wall behind the blueprints.
    icon(p, "crossed-swords", 240, 106, 60, Colour{70, 50, 36, 255}, 0);
    vignette(p, 0, 0, 480, 800, 0.5);
}

void materialChoice(Painter& p) {
    choiceWall(p, Colour{110, 90, 74, 255}, 61);
    vignette(p, 0, 0, 480, 800, 0.5);
}

void settings(Painter& p) {
    // A plain plank wall: the screen's own boards stand on it.
    fill(p, 0, 0, 480, 800, Colour{50, 36, 30, 255}, Colour{24, 18, 16, 255});
    planks(p, 0, 0, 480, 800, Colour{92, 60, 38, 255}, 60, true, 7);
    fill(p, 0, 0, 480, 800, alpha(pal::shadow, 0.45));
    glow(p, 240, 300, 300, Colour{255, 200, 140, 255}, 0.25);
    vignette(p, 0, 0, 480, 800, 0.5);
}

// The title card shown while the game starts.
void title(Painter& p) {
    fill(p, 0, 0, 480, 800, Colour{30, 22, 20, 255}, Colour{12, 9, 8, 255});
    glow(p, 240, 470, 330, pal::ember, 0.55);
    glow(p, 240, 470, 140, pal::emberBright, 0.35);
    icon(p, "anvil", 240, 470, 220, Colour{28, 22, 22, 255}, 0);
    Dice dice(99);
    for (int i = 0; i < 40; ++i) {
        const double a = dice.range(-2.6, -0.5), r = dice.range(60, 240);
        const double x = 240 + std::cos(a) * r, y = 420 + std::sin(a) * r;
        line(p, x, y, x + std::cos(a) * 8, y + std::sin(a) * 8, alpha(pal::emberBright, dice.range(0.4, 1.0)), 2);
    }
    embossed(p, "Edgewright", 240, 250, 56, pal::gold, 440, "title");
    label(p, "the town smith", 240, 306, 20, alpha(pal::cream, 0.7), 400, Align::Centre, "sans");
    vignette(p, 0, 0, 480, 800, 0.6);
}

}  // namespace

void addSmithyScenes(ArtRegistry& art) {
    addScene(art, "smith", smith);
    addScene(art, "blacksmith", blacksmith);
    addScene(art, "furnace", furnace);
    addScene(art, "workshop", workshop);
    addScene(art, "ledger", workshop);
    addScene(art, "type", typeChoice);
    addScene(art, "material", materialChoice);
    addScene(art, "settings", settings);
    for (const char* screen : {"first", "splash", "config"}) addScene(art, screen, title);
}

}  // namespace ew::app
