// The weapon on the anvil: its body in each metal, the sheen each grade gives
// it, the forging glow, the light along a full edge; and the type and metal
// choices that show a weapon and a bar.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/art_families.h"
#include "app/art_kit.h"
#include "app/art_weapon_draw.h"
#include "core/catalogue.h"
#include "forge/choose_screens.h"

namespace ew::app {

namespace {

using namespace kit;

// The honed edges brighten with every grade; from A on they sparkle.
void gradeSheen(const SpriteArt& a, const shapes::Shape& s) {
    const int q = std::clamp(a.frame, 0, 8);
    if (q == 0) return;
    const weapons::GradeLook look = weapons::gradeLook(q);
    const Colour light = q >= 4 ? mix(pal::cream, look.face, 0.35) : pal::cream;
    for (const shapes::Zone& z : s.zones) {
        if (q >= 5) line(a.paint, z.a.x, z.a.y, z.b.x, z.b.y, alpha(look.gem, 0.18), 8);
        line(a.paint, z.a.x, z.a.y, z.b.x, z.b.y, alpha(light, 0.12 + 0.07 * q), 1.5 + 0.3 * q);
    }
    if (q < 4) return;
    for (const shapes::Zone& z : s.zones) {
        const double x = (z.a.x + z.b.x) / 2, y = (z.a.y + z.b.y) / 2, r = 3 + q * 0.8;
        glow(a.paint, x, y, r * 3, light, 0.5);
        polygonAny(a.paint, {{x - r, y}, {x - r * 0.2, y - r * 0.2}, {x, y - r}, {x + r * 0.2, y - r * 0.2}, {x + r, y},
                             {x + r * 0.2, y + r * 0.2}, {x, y + r}, {x - r * 0.2, y + r * 0.2}},
                   pal::cream);
    }
}

// Fresh from the fire: white-hot, cooling through orange and red as it fades.
void forging(const SpriteArt& a, const shapes::Shape& s) {
    const double t = a.frames > 1 ? double(a.frame) / (a.frames - 1) : 1;
    const Colour hot = t < 0.5 ? mix(Colour{255, 246, 200, 255}, pal::ember, t * 2)
                               : mix(pal::ember, Colour{170, 30, 14, 255}, (t - 0.5) * 2);
    const double fade = 1 - t * 0.85;
    glow(a.paint, 0, 0, std::max(s.width, s.height) * 0.55, hot, 0.5 * fade);
    weapons::silhouette(a.paint, s, alpha(hot, 0.9 * fade));
    for (const shapes::Zone& z : s.zones)
        line(a.paint, z.a.x, z.a.y, z.b.x, z.b.y, alpha(Colour{255, 250, 220, 255}, fade), 2.5);
}

// The light along one edge at its cap, pulsing over the frames.
void edgeGlow(const SpriteArt& a, const shapes::Zone& z) {
    const double phase = a.frames > 0 ? double(a.frame) / a.frames : 0;
    const double pulse = 0.65 + 0.35 * std::sin(phase * 2 * std::numbers::pi);
    const Colour light{255, 226, 150, 255}, core{255, 252, 236, 255};
    const double widths[] = {30, 20, 13, 7};
    const double strengths[] = {0.08, 0.12, 0.2, 0.35};
    for (int i = 0; i < 4; ++i) {
        const Colour c = alpha(light, strengths[i] * pulse);
        line(a.paint, z.a.x, z.a.y, z.b.x, z.b.y, c, widths[i]);
        a.paint.circle(z.a.x, z.a.y, widths[i] / 2, c);
        a.paint.circle(z.b.x, z.b.y, widths[i] / 2, c);
    }
    line(a.paint, z.a.x, z.a.y, z.b.x, z.b.y, alpha(core, 0.9 * pulse), 2.5);
}

// The type's weapon, turned to fit its card above the two lines of text.
void typeCard(const SpriteArt& a, const shapes::Shape& s) {
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    darkCard(a.paint, w, h, look);
    // The picture area: the card above the labels written at +46 and +70.
    const double areaW = w - 16, areaH = h * 0.56, cy = -h / 2 + 8 + areaH / 2;
    fill(a.paint, -areaW / 2, cy - areaH / 2, areaW, areaH, alpha(pal::shadow, 0.35), colours::none, 10);
    const bool tall = s.height > s.width * 1.6;
    const double angle = tall ? -45 : 0;
    const double ext = tall ? (s.width + s.height) * 0.62 : s.width;
    const double extH = tall ? ext : s.height;
    const double scale = std::min((areaW - 6) / ext, (areaH - 6) / extH);
    Painter::Saved saved(a.paint);
    a.paint.translate(0, cy);
    a.paint.rotate(angle);
    a.paint.scale(scale, scale);
    if (look == Look::Disabled) a.paint.multiplyTint({150, 150, 150, 200});
    weapons::body(a.paint, s, look == Look::Disabled ? 2 : 0);
}

void metalCard(const SpriteArt& a, int bodyFrame) {
    const Look look = lookOf(a.frame);
    const double w = a.width, h = a.height;
    darkCard(a.paint, w, h, look);
    const shapes::MetalLook& m = shapes::metalLooks[static_cast<std::size_t>(std::clamp(bodyFrame, 0, 6))];
    const double cx = -w / 2 + 30;
    fill(a.paint, cx - 24, -h / 2 + 10, 48, h - 20, alpha(pal::shadow, 0.35), colours::none, 10);
    Painter::Saved saved(a.paint);
    if (look == Look::Disabled) a.paint.multiplyTint({150, 150, 150, 200});
    weapons::ingot(a.paint, cx, 8, 40, m);
    weapons::ingot(a.paint, cx, -14, 36, m);
}

}  // namespace

void addWeaponArt(ArtRegistry& art) {
    for (const shapes::Shape& s : shapes::allShapes()) {
        const shapes::Shape* shape = &s;
        art.add(shapes::bodySprite(s), [shape](const SpriteArt& a) { weapons::body(a.paint, *shape, a.frame); });
        art.add(shapes::overlaySprite(s), [shape](const SpriteArt& a) { gradeSheen(a, *shape); });
        art.add(shapes::forgingSprite(s), [shape](const SpriteArt& a) { forging(a, *shape); }, Keep::Live);
        for (std::size_t i = 0; i < s.zones.size(); ++i) {
            const shapes::Zone* zone = &s.zones[i];
            art.add(shapes::glowSprite(s, i), [zone](const SpriteArt& a) { edgeGlow(a, *zone); });
        }
    }
    for (const WeaponType& t : catalogue::types)
        if (const shapes::Shape* s = shapes::shapeOf(t.code))
            art.add(typeButtonKind(t), [s](const SpriteArt& a) { typeCard(a, *s); });
    for (const Metal& m : catalogue::metals) {
        const int frame = m.bodyFrame;
        art.add(metalButtonKind(m), [frame](const SpriteArt& a) { metalCard(a, frame); });
    }
}

}  // namespace ew::app
