// The mines' pictures: the five entrances, rocks that crack as they lose
// their strength, the pick's strike, the ores, the countdown's plate and the
// result box.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/art_families.h"
#include "app/art_kit.h"
#include "core/catalogue.h"
#include "forge/weapon_shapes.h"
#include "supply/mine_tables.h"

namespace ew::app {

namespace {

using namespace kit;

// Each entrance in the colours of its mine: earth, timber, rust, carved stone, starlight.
struct Entrance {
    // This key does two jobs: addMineArt looks the mine up by it and builds the picture's name
    // from it, so changing it renames the picture too.
    const char* screen;
    PlaqueStyle style;
    Colour mouth;
};
// The order of the rows matters. addMineArt passes each row's position to entrance(), which sizes
// the mouth and picks the decorations by it: row 0 gets a mouth of half-width 1.1 r, row 4 one of
// 1.58 r. A row put in between would shift all that follows.
constexpr Entrance Entrances[] = {
    {"smallCave", {{150, 116, 80, 255}, {96, 70, 46, 255}, {46, 32, 20, 255}, pal::cream, true}, {30, 22, 16, 255}},
    {"shallowMine", styles::wood, {20, 16, 14, 255}},
    {"ferrousLode", {{170, 90, 62, 255}, {112, 52, 36, 255}, {56, 24, 16, 255}, pal::cream}, {26, 12, 10, 255}},
    {"dwarvenMine", {{140, 132, 120, 255}, {86, 80, 74, 255}, {40, 36, 34, 255}, pal::cream}, {40, 30, 20, 255}},
    {"arcaneCrater", {{110, 70, 170, 255}, {60, 34, 110, 255}, {30, 14, 60, 255}, pal::cream}, {20, 10, 40, 255}},
};

// The mouth of the mine at the left of its sign, then its name.
void entrance(const SpriteArt& a, const Entrance& e, const std::string& name, int index) {
    Painter& p = a.paint;
    const Look look = lookOf(a.frame);
    const Face face = plaque(p, a.width, a.height, look, e.style);
    // The origin is the middle of the picture, so the mouth sits 48 in from the left edge. Its
    // height comes from the face that plaque() returned, which makes it sink with a pressed sign.
    const double cx = -a.width / 2 + 48, cy = face.cy + 4, r = face.height * 0.36;
    // From a low hole to a great crater: the mouth grows with the mine.
    const double mw = r * (1.1 + 0.12 * index), mh = r * (0.9 + 0.05 * index);
    // The darker backing goes down first and is larger than the mouth, so a rim of 4 shows at each
    // side, 2 above and 6 below.
    fill(p, cx - mw - 4, cy - mh - 2, (mw + 4) * 2, (mh + 2) * 2 + 4, onPlaque(shade(e.style.bottom, 0.7), look), colours::none, mh);
    fill(p, cx - mw, cy - mh, mw * 2, mh * 2, onPlaque(e.mouth, look), onPlaque(shade(e.mouth, 1.6), look), mh);
    // The second and third rows get timber props and a lintel. The lintel comes last and covers
    // the tops of the props.
    if (index == 1 || index == 2) {
        line(p, cx - mw, cy - mh, cx - mw, cy + mh, onPlaque(pal::woodLight, look), 4);
        line(p, cx + mw, cy - mh, cx + mw, cy + mh, onPlaque(pal::woodLight, look), 4);
        line(p, cx - mw - 3, cy - mh, cx + mw + 3, cy - mh, onPlaque(pal::woodLight, look), 5);
    }
    if (index == 3)
        for (int i = 0; i < 3; ++i) p.circle(cx - 8 + i * 8, cy - mh - 1, 2, onPlaque(pal::gold, look));
    if (index == 4) glow(p, cx, cy, mw * 1.2, onPlaque(Colour{190, 130, 255, 255}, look), 0.6);
    // The name is centred in the room left between the mouth and a margin of 20 at the right. A
    // wider mouth therefore pushes it over and narrows the width handed to embossed().
    const double textLeft = cx + mw + 12, textRight = a.width / 2 - 20;
    embossed(p, name, (textLeft + textRight) / 2, face.cy, std::min(26.0, face.height * 0.36),
             onPlaque(e.style.text, look), textRight - textLeft);
}

// Three boulders; each frame of four shows deeper cracks and chips.
void rock(const SpriteArt& a) {
    Painter& p = a.paint;
    // Frames run in groups of four, one group for each boulder: frame 6 is boulder 1 at stage 2.
    // The clamp keeps the index into tones within its three rows.
    const int picture = std::clamp(a.frame / 4, 0, 2), stage = a.frame % 4;
    const double w = a.width * 0.46, h = a.height * 0.42;
    // The seed leaves the stage out, so all four stages of a boulder share one outline and the
    // same glints. An extra draw before these would change them both.
    Dice dice(static_cast<std::uint32_t>(picture * 7 + 3));
    std::vector<Point> outlinePts;
    const int n = 11;
    for (int i = 0; i < n; ++i) {
        const double ang = i * 2 * std::numbers::pi / n;
        // The corners lie on an ellipse, each pushed in or out at random. With y growing downwards
        // a positive sine is the lower half, which keeps its full size while the upper half
        // shrinks to 0.9, so the rock sits heavy.
        const double k = dice.range(0.82, 1.05) * (std::sin(ang) > 0 ? 1.0 : 0.9);
        outlinePts.push_back({std::cos(ang) * w * k, std::sin(ang) * h * k + h * 0.1});
    }
    const Colour tones[3][3] = {{{150, 140, 128, 255}, {110, 100, 92, 255}, {70, 62, 58, 255}},
                                {{140, 124, 104, 255}, {100, 86, 70, 255}, {62, 52, 42, 255}},
                                {{128, 132, 140, 255}, {88, 92, 100, 255}, {54, 56, 64, 255}}};
    ellipse(p, 0, h * 1.05, w * 0.95, h * 0.25, alpha(pal::shadow, 0.45));
    polygonShaded(p, outlinePts, 0.4, 1, {tones[picture][0], tones[picture][1], tones[picture][2]}, 10);
    outline(p, outlinePts, alpha(pal::shadow, 0.6), 2);
    // Glints of ore in the stone.
    for (int i = 0; i < 4; ++i) {
        const double x = dice.range(-w * 0.6, w * 0.6), y = dice.range(-h * 0.5, h * 0.6);
        p.circle(x, y, 2.5, alpha(Colour{230, 170, 90, 255}, 0.8));
    }
    p.circle(-w * 0.35, -h * 0.45, w * 0.14, alpha(pal::cream, 0.15));
    // Cracks spread from the centre with each stage.
    Dice cracks(static_cast<std::uint32_t>(picture + 40));
    // Stage 0 draws no cracks, stage 1 draws two of four pieces each, and stage 3 draws six of six
    // pieces.
    for (int c = 0; c < stage * 2; ++c) {
        double x = cracks.range(-w * 0.2, w * 0.2), y = cracks.range(-h * 0.2, h * 0.3);
        const double dir = cracks.range(0, 2 * std::numbers::pi);
        for (int s = 0; s < 3 + stage; ++s) {
            // Each piece starts where the last one ended and strays up to 0.6 radians from the
            // crack's own direction, which makes it jagged without letting it curl back.
            const double nx = x + std::cos(dir + cracks.range(-0.6, 0.6)) * w * 0.16;
            const double ny = y + std::sin(dir + cracks.range(-0.6, 0.6)) * h * 0.16;
            line(p, x, y, nx, ny, Colour{28, 22, 20, 230}, 2.4);
            // A faint light line one step down and to the right gives the dark crack a lit edge.
            line(p, x + 1, y + 1, nx + 1, ny + 1, alpha(pal::cream, 0.18), 1);
            x = nx;
            y = ny;
        }
    }
    // Only the last stage adds loose chips, at the lower right and in the boulder's middle tone.
    if (stage == 3)
        for (int i = 0; i < 4; ++i)
            polygonAny(p, {{w * 0.7 + i * 4, h * 0.8}, {w * 0.8 + i * 4, h * 0.65}, {w * 0.9 + i * 4, h * 0.85}},
                       tones[picture][1]);
}

// The pick's head coming down, and the flash where it lands.
void pickStrike(const SpriteArt& a) {
    Painter& p = a.paint;
    // t runs from 0 on the first frame to 1 on the last, so frame 2 of 5 gives 0.5. A picture of
    // one frame stays at 0, which avoids dividing by zero.
    const double t = a.frames > 1 ? double(a.frame) / (a.frames - 1) : 0, s = a.width / 90;
    // The flash is painted before the turn below, so it stays on the origin. Its radius grows from
    // 15 s to 45 s while it fades from 0.7 to nothing.
    glow(p, 0, 0, 30 * s * (0.5 + t), pal::cream, 0.7 * (1 - t));
    Painter::Saved saved(p);
    // The turn goes from -40 to 0, so the pick ends upright on the last frame.
    p.rotate(-40 + 40 * t);
    p.translate(-10 * s, -28 * s);
    fill(p, -3 * s, -4 * s, 6 * s, 42 * s, pal::woodPale, pal::wood, 2 * s);
    polygonAny(p, {{-26 * s, -2 * s}, {0, -12 * s}, {26 * s, -2 * s}, {0, -6 * s}}, alpha(pal::ironLight, 1 - t * 0.6));
}

// A lump of ore: rock with the metal showing through.
void ore(const SpriteArt& a, int bodyFrame) {
    Painter& p = a.paint;
    // The clamp holds the table index to 0..6, but the glow at the end tests the number as it was
    // passed in.
    const shapes::MetalLook& m = shapes::metalLooks[static_cast<std::size_t>(std::clamp(bodyFrame, 0, 6))];
    const double r = std::min(a.width, a.height) * 0.42;
    polygonShaded(p, {{-r, r * 0.3}, {-r * 0.6, -r * 0.7}, {r * 0.2, -r}, {r, -r * 0.2}, {r * 0.7, r * 0.8}, {-r * 0.4, r}},
                  0.3, 1, {Colour{120, 110, 100, 255}, Colour{70, 62, 58, 255}}, 6);
    polygonShaded(p, {{-r * 0.5, 0}, {-r * 0.1, -r * 0.6}, {r * 0.5, -r * 0.3}, {r * 0.3, r * 0.4}, {-r * 0.2, r * 0.5}}, 0.3,
                  1, {m.highlight, m.base, m.shadow}, 5);
    p.circle(-r * 0.05, -r * 0.3, r * 0.12, alpha(pal::cream, 0.7));
    if (bodyFrame == 6) glow(p, 0, 0, r * 1.3, Colour{200, 160, 255, 255}, 0.5);
}

void timerPlate(const SpriteArt& a) {
    Painter& p = a.paint;
    fill(p, -a.width / 2, -a.height / 2, a.width, a.height, Colour{30, 24, 22, 220}, Colour{14, 10, 10, 230}, 14);
    frame(p, -a.width / 2, -a.height / 2, a.width, a.height, pal::goldDeep, 2, 14);
    // A small hourglass at the left.
    const double x = -a.width / 2 + 26, s = a.height * 0.3;
    // The two glass triangles meet tip to tip at the plate's mid-height. The gold sand is drawn
    // after them, because it lies over the lower one.
    polygonAny(p, {{x - s * 0.6, -s}, {x + s * 0.6, -s}, {x, 0}}, alpha(pal::parchmentDark, 0.9));
    polygonAny(p, {{x - s * 0.6, s}, {x + s * 0.6, s}, {x, 0}}, alpha(pal::parchmentDark, 0.9));
    polygonAny(p, {{x - s * 0.3, s}, {x + s * 0.3, s}, {x, s * 0.5}}, pal::gold);
}

}  // namespace

// iconGems and okBox must be in the registry before this runs. When find() gives null for one of
// them, its mine picture is left out without any error.
void addMineArt(ArtRegistry& art) {
    int index = 0;
    for (const Entrance& e : Entrances) {
        // A screen with no mine row still gets its entrance, with the screen's key as the words on
        // the sign.
        const mines::MineRow* mine = mines::mineByScreen(e.screen);
        const std::string name = mine ? std::string(mine->name) : e.screen;
        // The row is captured by reference, which holds because Entrances lives as long as the
        // program. The name and index are copied, since they change or end with each turn of the
        // loop.
        art.add("mineEntrance_" + std::string(e.screen),
                [&e, name, index](const SpriteArt& a) { entrance(a, e, name, index); });
        ++index;
    }
    art.add("miningRock", rock);
    art.add("pickStrike", pickStrike, Keep::Live);
    for (const Metal& m : catalogue::metals) {
        const int frame = m.bodyFrame;
        art.add("ore_" + std::string(m.code), [frame](const SpriteArt& a) { ore(a, frame); });
    }
    art.add("mineTimer", timerPlate);
    // The gem and the result box look like the gold bar's gem and the plain box.
    if (const Recipe* gem = art.find("iconGems")) art.add("mineGem", *gem);
    if (const Recipe* box = art.find("okBox")) art.add("miningBox", *box);
}

}  // namespace ew::app
