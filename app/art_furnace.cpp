// The furnace's pictures: the ore rows, the bellows, the coals and glows of
// a working furnace, the speed-up, the collect plate with its bars, and the
// alert shown on the other screens.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/art_families.h"
#include "app/art_kit.h"
#include "app/art_weapon_draw.h"
#include "core/catalogue.h"

namespace ew::app {

namespace {

using namespace kit;

constexpr double Tau = 2 * std::numbers::pi;

double phaseOf(const SpriteArt& a) { return a.frames > 0 ? double(a.frame) / a.frames : 0; }
double progressOf(const SpriteArt& a) { return a.frames > 1 ? double(a.frame) / (a.frames - 1) : 0; }

void oreRow(const SpriteArt& a) {
    darkCard(a.paint, a.width, a.height, lookOf(a.frame));
    // A dish for the ore at the left.
    ellipse(a.paint, -a.width / 2 + 40, 8, 28, 12, alpha(pal::shadow, 0.45));
}

// Leather bellows between two boards: frame 1 squeezed.
void bellows(const SpriteArt& a) {
    Painter& p = a.paint;
    const double s = a.width / 220, squeeze = a.frame == 1 ? 0.6 : 1.0;
    ellipse(p, 0, 56 * s, 90 * s, 10 * s, alpha(pal::shadow, 0.4));
    // The nozzle pointing up at the furnace.
    polygonShaded(p, {{-10 * s, -40 * s}, {10 * s, -40 * s}, {5 * s, -62 * s}, {-5 * s, -62 * s}}, 1, 0,
                  {pal::ironDark, pal::ironLight, pal::ironDark}, 5);
    const double half = 34 * s * squeeze;
    // Leather folds.
    std::vector<Point> bag{{-80 * s, -half}, {80 * s, -half}, {90 * s, 0}, {80 * s, half}, {-80 * s, half}, {-90 * s, 0}};
    polygonShaded(p, bag, 0, 1, {pal::leather, pal::leatherDark, pal::leather}, 8);
    for (int i = 1; i < 4; ++i) line(p, -84 * s, -half + i * half / 2, 84 * s, -half + i * half / 2, alpha(pal::shadow, 0.35), 2);
    // The two boards and their handles.
    for (double side : {-1.0, 1.0}) {
        const double y = side * (half + 6 * s);
        fill(p, -96 * s, y - 7 * s, 192 * s, 14 * s, pal::woodLight, pal::woodDark, 5 * s);
        fill(p, 92 * s, y - 4 * s, 22 * s, 8 * s, pal::woodPale, pal::wood, 3 * s);
        rivet(p, -80 * s, y, 3 * s);
        rivet(p, 80 * s, y, 3 * s);
    }
    if (a.frame == 1) glow(p, 0, -62 * s, 24 * s, pal::emberBright, 0.6);
}

// Coals in the mouth of the furnace, their light coming and going, kept
// inside the mouth's rounded frame.
void coals(const SpriteArt& a) {
    Painter& p = a.paint;
    const double t = phaseOf(a), w = a.width, h = a.height;
    Dice dice(5);
    glow(p, 0, h * 0.1, w * 0.5, pal::ember, 0.45 + 0.2 * std::sin(t * Tau));
    // Flames licking up behind the coals.
    for (int i = 0; i < 3; ++i) {
        const double x = -w * 0.22 + i * w * 0.22, lick = h * (0.2 + 0.15 * std::sin((t * 2 + i * 0.3) * Tau));
        polygonAny(p, {{x - w * 0.1, h * 0.2}, {x, -lick}, {x + w * 0.1, h * 0.2}}, alpha(Colour{255, 190, 80, 255}, 0.8));
    }
    for (int i = 0; i < 7; ++i) {
        const double x = dice.range(-w * 0.3, w * 0.3), y = dice.range(h * 0.15, h * 0.32), r = dice.range(w * 0.07, w * 0.11);
        const double flicker = 0.5 + 0.5 * std::sin((t + dice.unit()) * Tau);
        p.circle(x, y, r, mix(Colour{90, 24, 12, 255}, Colour{255, 150, 60, 255}, flicker));
        p.circle(x - r * 0.3, y - r * 0.3, r * 0.35, alpha(Colour{255, 230, 160, 255}, 0.6 * flicker));
    }
}

// A puff of heat over the furnace after a squeeze, opening and fading.
void furnaceGlow(const SpriteArt& a) {
    const double t = progressOf(a), r = std::min(a.width, a.height) / 2;
    glow(a.paint, 0, 0, r * (0.5 + 0.5 * t), Colour{255, 170, 70, 255}, 0.6 * (1 - t));
}

void timerGlow(const SpriteArt& a) {
    const double t = progressOf(a);
    Painter::Saved saved(a.paint);
    a.paint.scale(1, a.height / a.width);
    glow(a.paint, 0, 0, a.width / 2, Colour{255, 200, 110, 255}, 0.45 * (1 - t));
}

void speedUp(const SpriteArt& a) {
    const Look look = lookOf(a.frame);
    const Face face = plaque(a.paint, a.width, a.height, look, styles::gem);
    iconAndLabel(a.paint, "cut-diamond", "Finish now", face.cy, 22, 24, a.width - 16, onPlaque(pal::cream, look),
                 onPlaque(pal::cream, look));
}

void collect(const SpriteArt& a) {
    const Look look = lookOf(a.frame);
    const Face face = plaque(a.paint, a.width, a.height, look, styles::ember);
    glow(a.paint, 0, face.cy, a.width * 0.4, pal::emberBright, 0.2);
    embossed(a.paint, "Collect", 0, face.top + 18, 18, alpha(pal::cream, 0.9), a.width - 20);
}

void barIcon(const SpriteArt& a, int bodyFrame) {
    const shapes::MetalLook& m = shapes::metalLooks[static_cast<std::size_t>(std::clamp(bodyFrame, 0, 6))];
    const double w = a.width * 0.45;
    weapons::ingot(a.paint, -w * 0.55, 10, w, m);
    weapons::ingot(a.paint, w * 0.55, 10, w, m);
    weapons::ingot(a.paint, 0, -8, w, m);
}

// The alert: the furnace in a red ring, pulsing, with the bars' shine.
void alarm(const SpriteArt& a) {
    Painter& p = a.paint;
    const double t = phaseOf(a), r = std::min(a.width, a.height) / 2;
    const double pulse = 0.5 + 0.5 * std::sin(t * Tau);
    glow(p, 0, 0, r * (1.0 + 0.15 * pulse), Colour{255, 120, 60, 255}, 0.5 + 0.3 * pulse);
    p.circle(0, 0, r * 0.78, Colour{190, 40, 30, 255}, Colour{255, 220, 160, 255}, 3);
    icon(p, "furnace", 0, 2, r * 1.05, pal::cream, 0.3);
    p.circle(r * 0.55, -r * 0.55, r * 0.28, pal::gold, pal::goldDeep, 2);
    label(p, "!", r * 0.55, -r * 0.55, r * 0.36, pal::ink);
}

}  // namespace

void addFurnaceArt(ArtRegistry& art) {
    art.add("oreRow", oreRow);
    art.add("bellows", bellows);
    art.add("furnaceCoals", coals);
    art.add("furnaceGlow", furnaceGlow);
    art.add("timerGlow", timerGlow);
    art.add("speedUpButton", speedUp);
    art.add("furnaceCollectButton", collect);
    art.add("furnaceAlarm", alarm);
    for (const Metal& m : catalogue::metals) {
        const int frame = m.bodyFrame;
        art.add("barIcon_" + std::string(m.code), [frame](const SpriteArt& a) { barIcon(a, frame); });
    }
}

}  // namespace ew::app
