// The gold bar and its three icons, and the two portraits of the boxes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/art_kit.h"

namespace ew::app {

namespace {

using namespace kit;

// The bar along the top: dark wood with a gold trim, a sunk pocket behind each
// icon and its number (the icons stand 160 apart from x 28 on).
void goldBar(const SpriteArt& a) {
    // Positions are measured from the centre of the sprite with y growing downward, so the top
    // edge is at -h / 2 and the bottom edge at h / 2.
    Painter& p = a.paint;
    const double w = a.width, h = a.height;
    // The shadow starts at the bottom edge and fades over 8 units, so it falls outside the
    // sprite's own height.
    fill(p, -w / 2, h / 2, w, 8, alpha(pal::shadow, 0.45), alpha(pal::shadow, 0.0));
    fill(p, -w / 2, -h / 2, w, h, Colour{74, 46, 30, 255}, Colour{40, 25, 17, 255});
    planks(p, -w / 2, -h / 2, w, h - 3, Colour{66, 41, 27, 255}, 120, true, 5);
    fill(p, -w / 2, -h / 2, w, h - 3, alpha(Colour{30, 18, 12, 255}, 0.35));
    fill(p, -w / 2, h / 2 - 3, w, 3, pal::gold, pal::goldDeep);
    for (int i = 0; i < 3; ++i) {
        // Subtracting 240 turns a distance from the left edge into one from the centre, which
        // holds for a bar 480 wide; w is not consulted here. The pockets start at -233, -73 and
        // 87, and at 148 wide each leaves a gap of 12 before the next.
        const double left = 28 + 160.0 * i - 240 - 21;
        fill(p, left, -h / 2 + 6, 148, h - 14, Colour{20, 13, 10, 200}, Colour{34, 22, 16, 200}, (h - 14) / 2);
        frame(p, left, -h / 2 + 6, 148, h - 14, alpha(pal::cream, 0.12), 1, (h - 14) / 2);
    }
}

// A small stack of gold coins.
void goldIcon(const SpriteArt& a) {
    Painter& p = a.paint;
    // The coins are laid out on a 32-unit square and scaled by the shorter side, so the stack
    // keeps its proportions in an oblong sprite.
    const double s = std::min(a.width, a.height) / 32;
    // Draws one coin seen from the side: the dark rim goes down first and the bright face is laid
    // 3 units higher, leaving a strip of rim showing below it as thickness.
    auto coin = [&](double x, double y) {
        fill(p, x - 11 * s, y - 3 * s, 22 * s, 8 * s, pal::goldDeep, Colour{130, 86, 18, 255}, 4 * s);
        fill(p, x - 11 * s, y - 6 * s, 22 * s, 8 * s, Colour{255, 226, 120, 255}, pal::gold, 4 * s);
        frame(p, x - 11 * s, y - 6 * s, 22 * s, 8 * s, Colour{120, 80, 14, 255}, 1 * s, 4 * s);
    };
    p.circle(0, 12 * s, 12 * s, alpha(pal::shadow, 0.25));
    // The pile is painted from the bottom up, because each later coin has to cover part of the one
    // beneath it.
    coin(-3 * s, 10 * s);
    coin(-3 * s, 5 * s);
    coin(-3 * s, 0);
    coin(4 * s, 6 * s);
    // The top coin face on.
    p.circle(5 * s, -6 * s, 9 * s, Colour{130, 86, 18, 255});
    p.circle(5 * s, -6 * s, 8 * s, pal::gold, Colour{255, 236, 150, 255}, 1.2 * s);
    p.circle(5 * s, -6 * s, 5 * s, colours::none, alpha(pal::goldDeep, 0.8), 1.2 * s);
    p.circle(3 * s, -8 * s, 2 * s, alpha(pal::cream, 0.8));
}

// A laurel wreath with a gold crown: renown.
void renownIcon(const SpriteArt& a) {
    Painter& p = a.paint;
    const double s = std::min(a.width, a.height);
    // The kit's icon reports false when the painter cannot draw the name, and then a plain gold
    // disc stands in so the place is not left empty.
    if (!icon(p, "laurel-crown", 0, 0, s, Colour{252, 212, 92, 255}, 0.55)) {
        p.circle(0, 0, s * 0.42, pal::gold, pal::goldDeep, 2);
    }
}

// A cut gem, faceted, blue-green.
void gemShape(Painter& p, double s) {
    // The facets are painted over one another, so their order matters: first the whole lower point
    // in the deep tone with a lighter strip down its middle, then the whole upper band, then its
    // left, right and centre facets. The light is taken to come from the left, hence the pale left
    // facet and the deep right one.
    const Colour deep{22, 118, 150, 255}, mid{60, 190, 214, 255}, light{170, 240, 250, 255};
    const std::vector<Point> crown{{-0.48 * s, -0.12 * s}, {-0.28 * s, -0.36 * s}, {0.28 * s, -0.36 * s},
                                   {0.48 * s, -0.12 * s}};
    p.circle(0, 0.42 * s, 0.3 * s, alpha(pal::shadow, 0.2));
    polygonAny(p, {{-0.5 * s, -0.12 * s}, {0.5 * s, -0.12 * s}, {0, 0.46 * s}}, deep);
    polygonAny(p, {{-0.2 * s, -0.12 * s}, {0.2 * s, -0.12 * s}, {0, 0.46 * s}}, mid);
    polygonAny(p, {{-0.5 * s, -0.12 * s}, {-0.3 * s, -0.38 * s}, {0.3 * s, -0.38 * s}, {0.5 * s, -0.12 * s}}, mid);
    polygonAny(p, {{-0.3 * s, -0.38 * s}, {-0.1 * s, -0.12 * s}, {-0.5 * s, -0.12 * s}}, light);
    polygonAny(p, {{0.3 * s, -0.38 * s}, {0.5 * s, -0.12 * s}, {0.1 * s, -0.12 * s}}, deep);
    polygonAny(p, {{-0.1 * s, -0.38 * s}, {0.1 * s, -0.38 * s}, {0.18 * s, -0.12 * s}, {-0.18 * s, -0.12 * s}},
               shade(light, 1.1));
    // The outline goes on after the facets to cover their meeting edges, and its width never drops
    // below 1, which takes effect once s is under 25.
    outline(p, {{-0.5 * s, -0.12 * s}, {-0.3 * s, -0.38 * s}, {0.3 * s, -0.38 * s}, {0.5 * s, -0.12 * s}, {0, 0.46 * s}},
            Colour{10, 50, 70, 255}, std::max(1.0, s * 0.04));
    p.circle(-0.18 * s, -0.26 * s, 0.05 * s, pal::cream);
}

// The gem is as wide as the size passed in, so 0.95 leaves a little room at the sides for the
// outline.
void gemsIcon(const SpriteArt& a) { gemShape(a.paint, std::min(a.width, a.height) * 0.95); }

// A bust in an oval gilt frame.
struct Person {
    // The portraits fill this by position, so the order of the fields matters. The back colour is
    // the ground behind the head, lightened at the top and darkened at the bottom.
    Colour coat, hair, back;
    bool mayor;
};

// Paints from back to front: gilt oval, ground, coat, head, then the features chosen by the mayor
// flag, and last the rims. No clip is set, so each shape has to stay inside the oval by its own
// numbers.
void portrait(const SpriteArt& a, const Person& who) {
    Painter& p = a.paint;
    const double w = a.width, h = a.height;
    softShadow(p, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, w / 2 - 4, 10, 0.6);
    fill(p, -w / 2, -h / 2, w, h, pal::gold, pal::goldDeep, w / 2);
    fill(p, -w / 2 + 7, -h / 2 + 7, w - 14, h - 14, shade(who.back, 1.2), shade(who.back, 0.6), w / 2 - 7);
    glow(p, 0, -h * 0.1, w * 0.45, pal::cream, 0.18);
    // The figure is drawn for a width of 140 and scales with the width alone; the height only
    // moves the frame and the curve that cuts the coat.
    const double s = w / 140;
    // Shoulders and coat, cut by the frame's lower curve.
    const double inner = w / 2 - 7, arcY = h / 2 - 7 - inner;
    // Builds a shape with a straight top edge from (x0, y0) to (x1, y1), closed below by the
    // frame's inner curve. The angles run from the right end through the bottom to the left, so
    // the outline continues round without crossing itself. At 140 by 180, inner is 63 and arcY is
    // 20, so the coat's right side at x 44 meets the curve near y 65.
    auto within = [&](double x0, double y0, double x1, double y1) {
        std::vector<Point> pts{{x0, y0}, {x1, y1}};
        // The clamp keeps acos defined when a corner lies beyond the curve. That happens to the
        // coat below a width of about 38, since the 7-unit rim does not shrink with the figure.
        const double a0 = std::acos(std::clamp(x1 / inner, -1.0, 1.0)), a1 = std::acos(std::clamp(x0 / inner, -1.0, 1.0));
        for (int i = 0; i <= 12; ++i) {
            const double t = a0 + (a1 - a0) * i / 12;
            pts.push_back({inner * std::cos(t), arcY + inner * std::sin(t)});
        }
        return pts;
    };
    polygonShaded(p, within(-44 * s, 32 * s, 44 * s, 32 * s), 0, 1, {shade(who.coat, 1.15), shade(who.coat, 0.65)}, 8);
    polygonAny(p, {{-12 * s, 30 * s}, {12 * s, 30 * s}, {0, 58 * s}}, who.mayor ? pal::cream : Colour{200, 160, 120, 255});
    // Neck and head.
    const Colour skin{232, 184, 144, 255};
    fill(p, -9 * s, 10 * s, 18 * s, 24 * s, shade(skin, 0.85));
    fill(p, -25 * s, -34 * s, 50 * s, 58 * s, skin, shade(skin, 0.9), 24 * s);
    p.circle(-26 * s, -6 * s, 6 * s, shade(skin, 0.9));
    p.circle(26 * s, -6 * s, 6 * s, shade(skin, 0.9));
    // Eyes, nose, mouth.
    p.circle(-9 * s, -8 * s, 3 * s, Colour{40, 28, 20, 255});
    p.circle(9 * s, -8 * s, 3 * s, Colour{40, 28, 20, 255});
    p.circle(-8 * s, -9 * s, 1 * s, pal::cream);
    p.circle(10 * s, -9 * s, 1 * s, pal::cream);
    line(p, -14 * s, -15 * s, -4 * s, -16 * s, who.hair, 2.5 * s);
    line(p, 4 * s, -16 * s, 14 * s, -15 * s, who.hair, 2.5 * s);
    polygonAny(p, {{0, -6 * s}, {4 * s, 4 * s}, {-3 * s, 4 * s}}, shade(skin, 0.8));
    if (who.mayor) {
        // Grey moustache, top hat and a chain of office.
        polygonAny(p, {{-16 * s, 11 * s}, {-2 * s, 6 * s}, {0, 9 * s}, {-8 * s, 13 * s}}, who.hair);
        polygonAny(p, {{16 * s, 11 * s}, {8 * s, 13 * s}, {0, 9 * s}, {2 * s, 6 * s}}, who.hair);
        fill(p, -34 * s, -38 * s, 68 * s, 8 * s, Colour{30, 28, 34, 255}, colours::none, 3 * s);
        // The crown is painted after the brim and overlaps its upper half, so no gap shows between
        // them; the band then sits just above the brim.
        fill(p, -21 * s, -72 * s, 42 * s, 38 * s, Colour{52, 48, 58, 255}, Colour{26, 24, 30, 255}, 4 * s);
        fill(p, -21 * s, -44 * s, 42 * s, 6 * s, Colour{150, 40, 40, 255});
        for (int i = 0; i < 7; ++i) {
            // Seven links hang along the lower part of an ellipse, from 27 to 153 degrees. The
            // middle one, at 90 degrees, lands at y 56, where the medal drawn next covers it.
            const double t = std::numbers::pi * (0.15 + 0.7 * i / 6.0);
            p.circle(std::cos(t) * 30 * s, 34 * s + std::sin(t) * 22 * s, 3.5 * s, pal::gold, pal::goldDeep, 1);
        }
        p.circle(0, 60 * s, 8 * s, pal::gold, pal::goldDeep, 1.5 * s);
    } else {
        // Tousled hair, a smile, a headband and a leather apron.
        fill(p, -27 * s, -42 * s, 54 * s, 24 * s, who.hair, shade(who.hair, 0.8), 12 * s);
        for (int i = 0; i < 5; ++i) p.circle(-20 * s + i * 10 * s, -36 * s, 7 * s, who.hair);
        // The headband comes after the hair so that it hides the hair's straight lower edge, and
        // it ends above the eyebrows.
        fill(p, -26 * s, -24 * s, 52 * s, 6 * s, Colour{170, 50, 40, 255}, colours::none, 3 * s);
        line(p, -6 * s, 10 * s, 0, 12 * s, Colour{140, 70, 60, 255}, 2 * s);
        line(p, 0, 12 * s, 6 * s, 10 * s, Colour{140, 70, 60, 255}, 2 * s);
        polygonShaded(p, within(-24 * s, 48 * s, 24 * s, 48 * s), 0, 1, {pal::leather, pal::leatherDark}, 6);
        line(p, -20 * s, 48 * s, -28 * s, 32 * s, pal::leatherDark, 4 * s);
        line(p, 20 * s, 48 * s, 28 * s, 32 * s, pal::leatherDark, 4 * s);
        p.circle(-30 * s, 40 * s, 4 * s, pal::ember);  // a soot smudge and spark on the sleeve
    }
    // The rims are drawn last so that they cover the edge where coat and apron meet the frame.
    frame(p, -w / 2 + 7, -h / 2 + 7, w - 14, h - 14, alpha(pal::shadow, 0.5), 2, w / 2 - 7);
    frame(p, -w / 2, -h / 2, w, h, Colour{120, 80, 16, 255}, 2, w / 2);
    frame(p, -w / 2 + 3, -h / 2 + 3, w - 6, h - 6, alpha(pal::cream, 0.5), 1, w / 2 - 3);
}

constexpr Person Mayor{{110, 30, 40, 255}, {200, 200, 205, 255}, {80, 40, 54, 255}, true};
constexpr Person Apprentice{{200, 170, 130, 255}, {120, 70, 34, 255}, {60, 70, 86, 255}, false};

}  // namespace

// The portraits are wrapped in lambdas because a registered painter receives only the SpriteArt,
// while portrait also needs to know whom to draw. Both people are constants of this namespace, so
// nothing has to be captured or kept alive.
void addIconArt(ArtRegistry& art) {
    art.add("goldDisplay", goldBar);
    art.add("iconGold", goldIcon);
    art.add("iconRenown", renownIcon);
    art.add("iconGems", gemsIcon);
    art.add("mayorPortrait", [](const SpriteArt& a) { portrait(a, Mayor); });
    art.add("apprenticePortrait", [](const SpriteArt& a) { portrait(a, Apprentice); });
}

}  // namespace ew::app
