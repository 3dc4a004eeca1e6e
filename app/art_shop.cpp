// The shop's pictures: the section tabs and their strip, the bar cards on
// their shelf, the upgrade cards with the furnace, apprentice and pick of
// each level, the blueprints and the confirm.
#include <algorithm>
#include <cmath>

#include "app/art_families.h"
#include "app/art_kit.h"
#include "app/art_weapon_draw.h"
#include "core/catalogue.h"
#include "supply/shop_tables.h"

namespace ew::app {

namespace {

using namespace kit;

// A metal's card: a little stack of its bars at the left, the words drawn by the game.
void barCard(const SpriteArt& a, int bodyFrame) {
    const Look look = lookOf(a.frame);
    Painter& p = a.paint;
    darkCard(p, a.width, a.height, look);
    const shapes::MetalLook& m = shapes::metalLooks[static_cast<std::size_t>(std::clamp(bodyFrame, 0, 6))];
    const double cx = -a.width / 2 + 44;
    fill(p, cx - 34, -a.height / 2 + 7, 68, a.height - 14, alpha(pal::shadow, 0.35), colours::none, 9);
    Painter::Saved saved(p);
    if (look == Look::Disabled) p.multiplyTint({140, 140, 140, 200});
    weapons::ingot(p, cx - 13, 14, 30, m);
    weapons::ingot(p, cx + 13, 14, 30, m);
    weapons::ingot(p, cx, -4, 30, m);
}

void upgradeCard(const SpriteArt& a) {
    darkCard(a.paint, a.width, a.height, lookOf(a.frame));
    // A shelf board under the level's picture.
    fill(a.paint, -a.width / 2 + 14, -a.height / 2 + 104, a.width - 28, 7, pal::woodLight, pal::woodDark, 2);
}

// The furnace of each level: clay, then brick, stone, iron-banded and at last
// a gold-trimmed forge of dark stone, each bigger and hotter than the last.
void furnaceLevel(const SpriteArt& a) {
    Painter& p = a.paint;
    const int level = std::clamp(a.frame, 0, 4);
    const double s = a.width / 180;
    struct Body {
        Colour top, bottom, trim;
    };
    constexpr Body bodies[5] = {
        {{176, 120, 84, 255}, {120, 76, 50, 255}, {90, 56, 36, 255}},
        {{170, 80, 60, 255}, {112, 50, 38, 255}, {210, 190, 170, 255}},
        {{150, 146, 140, 255}, {90, 86, 82, 255}, {60, 58, 56, 255}},
        {{110, 112, 120, 255}, {60, 62, 70, 255}, {170, 176, 188, 255}},
        {{70, 60, 80, 255}, {34, 28, 40, 255}, {250, 208, 86, 255}},
    };
    const Body& b = bodies[level];
    const double w = (100 + level * 12) * s, h = (110 + level * 10) * s;
    ellipse(p, 0, h / 2 + 4 * s, w * 0.6, 10 * s, alpha(pal::shadow, 0.45));
    // The chimney.
    fill(p, -14 * s, -h / 2 - 40 * s, 28 * s, 50 * s, shade(b.top, 0.9), b.bottom, 3 * s);
    // The dome and body.
    ellipse(p, 0, -h / 2 + 10 * s, w / 2, 26 * s, b.top);
    fill(p, -w / 2, -h / 2 + 10 * s, w, h - 10 * s, b.top, b.bottom, 10 * s);
    if (level == 1)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) {
                const double bx = -w / 2 + 6 * s + c * (w - 12 * s) / 4 + (r % 2) * 10 * s, by = -h / 2 + 18 * s + r * 18 * s;
                if (bx + 20 * s < w / 2) frame(p, bx, by, 22 * s, 14 * s, alpha(b.trim, 0.35), 1, 1);
            }
    if (level >= 3)
        for (double yy : {-h / 2 + 22 * s, h / 2 - 18 * s})
            fill(p, -w / 2 - 2 * s, yy, w + 4 * s, 7 * s, b.trim, shade(b.trim, 0.6), 2 * s);
    // The mouth, glowing.
    const double mw = w * 0.5, mh = h * 0.36;
    glow(p, 0, h * 0.12, mw * 1.1, pal::ember, 0.45 + level * 0.08);
    fill(p, -mw / 2, h * 0.12 - mh / 2, mw, mh, Colour{255, 210, 110, 255}, pal::emberDeep, mw * 0.45);
    for (int i = 0; i < 3 + level; ++i)
        p.circle(-mw / 2 + 8 * s + i * (mw - 16 * s) / (2 + level), h * 0.12 + mh * 0.3, 5 * s, alpha(pal::emberBright, 0.9));
    frame(p, -mw / 2, h * 0.12 - mh / 2, mw, mh, shade(b.bottom, 0.5), 2.5 * s, mw * 0.45);
    if (level == 4)
        for (int i = 0; i < 5; ++i) rivet(p, -w / 2 + 10 * s + i * (w - 20 * s) / 4, -h / 2 + 25 * s, 3 * s, pal::gold);
    // Its number in pips on the chimney.
    for (int i = 0; i <= level; ++i) p.circle(0, -h / 2 - 34 * s + i * 8 * s, 2.5 * s, pal::gold);
}

// The apprentice at the whetstone: a second or third star on his apron.
void apprenticeUpgrade(const SpriteArt& a) {
    Painter& p = a.paint;
    const int stars = std::clamp(a.frame, 0, 1) + 2;
    const double s = a.width / 100;
    ellipse(p, 0, 40 * s, 40 * s, 6 * s, alpha(pal::shadow, 0.4));
    fill(p, -22 * s, -6 * s, 44 * s, 46 * s, Colour{110, 140, 180, 255}, Colour{70, 90, 130, 255}, 10 * s);
    fill(p, -14 * s, 0, 28 * s, 40 * s, pal::leather, pal::leatherDark, 4 * s);
    p.circle(0, -20 * s, 15 * s, Colour{236, 196, 160, 255});
    fill(p, -15 * s, -37 * s, 30 * s, 12 * s, Colour{120, 80, 40, 255}, Colour{90, 60, 30, 255}, 6 * s);
    p.circle(-5 * s, -20 * s, 1.8 * s, pal::ink);
    p.circle(5 * s, -20 * s, 1.8 * s, pal::ink);
    line(p, -4 * s, -13 * s, 4 * s, -13 * s, pal::ink, 1.5 * s);
    for (int i = 0; i < stars; ++i) {
        const double cx = (i - (stars - 1) / 2.0) * 9 * s, cy = 16 * s, r = 4 * s;
        polygonAny(p, {{cx, cy - r}, {cx + r * 0.3, cy - r * 0.3}, {cx + r, cy}, {cx + r * 0.3, cy + r * 0.3}, {cx, cy + r},
                       {cx - r * 0.3, cy + r * 0.3}, {cx - r, cy}, {cx - r * 0.3, cy - r * 0.3}},
                   pal::gold);
    }
    // The stone in his hands.
    fill(p, 16 * s, 4 * s, 26 * s, 12 * s, Colour{200, 190, 170, 255}, Colour{140, 130, 110, 255}, 3 * s);
}

// A mining pick: wood and iron, then steel, then a bright steel head with gold bands.
void pick(const SpriteArt& a) {
    Painter& p = a.paint;
    const int level = std::clamp(a.frame, 0, 2);
    const double s = a.width / 110;
    const Colour head[3] = {{120, 124, 132, 255}, {170, 178, 192, 255}, {214, 224, 240, 255}};
    Painter::Saved saved(p);
    p.rotate(-30);
    fill(p, -5 * s, -30 * s, 10 * s, 78 * s, pal::woodPale, pal::wood, 4 * s);
    if (level == 2) {
        fill(p, -6 * s, 10 * s, 12 * s, 5 * s, pal::gold, pal::goldDeep, 2);
        fill(p, -6 * s, 30 * s, 12 * s, 5 * s, pal::gold, pal::goldDeep, 2);
    }
    polygonShaded(p, {{-46 * s, -22 * s}, {-8 * s, -40 * s}, {8 * s, -40 * s}, {46 * s, -22 * s}, {8 * s, -30 * s}, {-8 * s, -30 * s}},
                  0, 1, {shade(head[level], 1.2), head[level], shade(head[level], 0.6)}, 6);
    fill(p, -9 * s, -44 * s, 18 * s, 18 * s, shade(head[level], 0.8), shade(head[level], 0.5), 3 * s);
    if (level >= 1) line(p, -40 * s, -24 * s, -8 * s, -38 * s, alpha(pal::cream, 0.7), 1.5);
    if (level == 2) glow(p, 40 * s, -22 * s, 12 * s, pal::cream, 0.6);
}

// A plan: blue paper with the weapon drawn in white lines; faded when locked,
// rolled and sealed when bought.
void plan(const SpriteArt& a, const shapes::Shape* shape) {
    Painter& p = a.paint;
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    darkCard(p, w, h, look == Look::Maxed ? Look::Normal : look);
    const double pw = w - 20, ph = h * 0.56, py = -h / 2 + 10;
    const Colour paper = look == Look::Disabled ? Colour{70, 80, 96, 255} : Colour{44, 92, 160, 255};
    fill(p, -pw / 2, py, pw, ph, shade(paper, 1.15), paper, 4);
    for (int i = 1; i < 6; ++i) line(p, -pw / 2 + i * pw / 6, py + 2, -pw / 2 + i * pw / 6, py + ph - 2, alpha(pal::cream, 0.12), 1);
    for (int i = 1; i < 4; ++i) line(p, -pw / 2 + 2, py + i * ph / 4, pw / 2 - 2, py + i * ph / 4, alpha(pal::cream, 0.12), 1);
    if (shape) {
        Painter::Saved saved(p);
        const bool tall = shape->height > shape->width * 1.6;
        const double ext = tall ? (shape->width + shape->height) * 0.62 : shape->width;
        const double extH = tall ? ext : shape->height;
        const double scale = std::min((pw - 12) / ext, (ph - 12) / extH);
        p.translate(0, py + ph / 2);
        p.rotate(tall ? -45 : 0);
        p.scale(scale, scale);
        // Drawn as a plan is: every part in outline, the metal faintly filled.
        const Colour ink = alpha(pal::cream, look == Look::Disabled ? 0.35 : 0.9);
        weapons::silhouette(p, *shape, alpha(pal::cream, look == Look::Disabled ? 0.08 : 0.18));
        for (const shapes::Part& part : shape->parts) outline(p, weapons::outlineOf(part), ink, 2.2 / scale);
    }
    if (look == Look::Maxed) {
        // Owned: a wax seal and the word across the foot of the card.
        p.circle(pw / 2 - 16, py + ph - 14, 13, Colour{170, 30, 30, 255}, Colour{110, 16, 16, 255}, 2);
        embossed(p, "Owned", 0, h / 2 - 30, 20, pal::gold, w - 16);
    }
}

// The section tabs: the open one bright and raised into the strip.
struct Tab {
    const char* name;
    const char* label;
    const char* icon;
};
constexpr Tab Tabs[] = {{"shop1Button", "Metal", "stone-block"},
                        {"shop2Button", "Upgrades", "anvil-impact"},
                        {"shop3Button", "Blueprints", "scroll-unfurled"}};

void tab(const SpriteArt& a, const Tab& t) {
    const bool open = a.frame == 1;
    const Face face = plaque(a.paint, a.width, a.height, Look::Normal, open ? styles::ember : styles::wood);
    iconAndLabel(a.paint, t.icon, t.label, face.cy, 19, 22, a.width - 14, pal::cream, pal::cream);
    if (!open) fill(a.paint, -a.width / 2, -a.height / 2, a.width, a.height, alpha(pal::shadow, 0.25), colours::none, 12);
}

void tabStrip(const SpriteArt& a) {
    Painter& p = a.paint;
    fill(p, -a.width / 2, -a.height / 2 + 6, a.width, a.height - 12, alpha(pal::woodDark, 0.85), alpha(pal::shadow, 0.7));
    line(p, -a.width / 2, a.height / 2 - 6, a.width / 2, a.height / 2 - 6, pal::goldDeep, 2);
    // The open section's place lit from below.
    const double x = (std::clamp(a.frame, 0, 2) - 1) * 150.0;
    glow(p, x, a.height / 2 - 8, 80, pal::emberBright, 0.35);
}

void confirm(const SpriteArt& a) {
    const Look look = lookOf(a.frame);
    const Face face = plaque(a.paint, a.width, a.height, look, styles::leaf);
    iconAndLabel(a.paint, "check-mark", "Buy", face.cy, 26, 28, a.width - 16, onPlaque(pal::cream, look),
                 onPlaque(pal::cream, look));
}

void cancelBuy(const SpriteArt& a) {
    const Look look = lookOf(a.frame);
    const Face face = plaque(a.paint, a.width, a.height, look, PlaqueStyle{{200, 70, 56, 255}, {140, 40, 30, 255}, {70, 20, 14, 255}, pal::cream});
    icon(a.paint, "cancel", 0, face.cy, a.width * 0.55, pal::cream, 0.3);
}

}  // namespace

void addShopArt(ArtRegistry& art) {
    for (const shop::BarRow& row : shop::barRows()) {
        const int frame = row.metal.bodyFrame;
        art.add("barItem_" + std::string(row.metal.code), [frame](const SpriteArt& a) { barCard(a, frame); });
    }
    for (const shop::PlanRow& row : shop::planRows()) {
        const shapes::Shape* shape = shapes::shapeOf(row.type.code);
        art.add(std::string(row.control), [shape](const SpriteArt& a) { plan(a, shape); });
    }
    for (const Tab& t : Tabs) art.add(t.name, [&t](const SpriteArt& a) { tab(a, t); });
    art.add("tabsShop", tabStrip);
    art.add("shopConfirmButton", confirm);
    art.add("cancelBuyButton", cancelBuy);
    art.add("upgradeCard", upgradeCard);
    art.add("furnaceLevel", furnaceLevel);
    art.add("apprenticeUpgrade", apprenticeUpgrade);
    art.add("pick", pick);
}

}  // namespace ew::app
