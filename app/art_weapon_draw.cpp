/*
 * Paints a weapon as layers of polygons and lines, and supplies the ingot and grade colours. The
 * body function copies the outline of each part into the painter's point type, hands it to a
 * metal, wood or leather painter by kind, then lays the honed edges from the shape's zones on top.
 * The three painters work alike: measure the bounding box, shade it, add surface detail, outline
 * last. Nothing drawn is kept between calls, so the order of drawing decides what covers what.
 */
#include "app/art_weapon_draw.h"

#include <algorithm>
#include <cmath>

namespace ew::app::weapons {

namespace {

using namespace kit;

// Starts inside out so that the first point sets all four limits. With no points it stays so, and
// w() and h() come out hugely negative.
struct Bounds {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};

Bounds boundsOf(const std::vector<Point>& pts) {
    Bounds b;
    for (const Point& q : pts) {
        b.x0 = std::min(b.x0, q.x);
        b.y0 = std::min(b.y0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

// Forged metal: dark at the flats' edges, a bright ridge a little off the middle.
void metalPart(Painter& p, const std::vector<Point>& pts, const shapes::MetalLook& m, bool blade) {
    const Bounds b = boundsOf(pts);
    const bool tall = b.h() >= b.w();
    const std::vector<Colour> stops{m.shadow, m.base, m.highlight, shade(m.base, 1.05), m.base, m.shadow};
    polygonShaded(p, pts, tall ? 1 : 0, tall ? 0 : 1, stops, 16);
    // A fuller down the middle of a long blade.
    if (blade && tall && b.h() > 4 * b.w()) {
        // For a box 20 wide with y from -100 to 100, the groove runs from 94 to -40 and is 2.8
        // wide. The thin highlight lies 1.8 to its right, which makes the groove look sunken.
        const double cx = (b.x0 + b.x1) / 2;
        line(p, cx, b.y1 - 6, cx, b.y0 + b.h() * 0.3, alpha(m.shadow, 0.55), std::max(2.0, b.w() * 0.14));
        line(p, cx + b.w() * 0.09, b.y1 - 6, cx + b.w() * 0.09, b.y0 + b.h() * 0.3, alpha(m.highlight, 0.5), 1.2);
    }
    outline(p, pts, alpha(shade(m.shadow, 0.6), 0.9), 1.6);
}

void woodPart(Painter& p, const std::vector<Point>& pts) {
    const Bounds b = boundsOf(pts);
    const bool tall = b.h() >= b.w();
    const Colour w = shapes::woodColour;
    polygonShaded(p, pts, tall ? 1 : 0, tall ? 0 : 1,
                  {shade(w, 0.6), shade(w, 1.1), shade(w, 1.3), w, shade(w, 0.6)}, 10);
    // Grain along the haft.
    for (int i = 1; i <= 2; ++i) {
        const double t = i / 3.0;
        if (tall) {
            const double x = b.x0 + b.w() * t;
            line(p, x, b.y0 + 4, x, b.y1 - 4, alpha(shade(w, 0.5), 0.45), 1);
        } else {
            const double y = b.y0 + b.h() * t;
            line(p, b.x0 + 4, y, b.x1 - 4, y, alpha(shade(w, 0.5), 0.45), 1);
        }
    }
    outline(p, pts, alpha(shade(w, 0.4), 0.9), 1.4);
}

void leatherPart(Painter& p, const std::vector<Point>& pts) {
    const Bounds b = boundsOf(pts);
    const bool tall = b.h() >= b.w();
    const Colour l = shapes::leatherColour;
    polygonShaded(p, pts, tall ? 1 : 0, tall ? 0 : 1, {shade(l, 0.6), shade(l, 1.3), shade(l, 1.5), shade(l, 0.7)},
                  8);
    // The wrap, in slanting turns.
    const double across = tall ? b.w() : b.h(), along = tall ? b.h() : b.w();
    // Each turn climbs half the width, so starting at 0.6 of it keeps the raised end inside the
    // box. With 20 across and 100 along, d runs 12, 23, 34 and on to 89, eight turns. The floor of
    // 6 keeps the loop moving on a very thin part.
    for (double d = across * 0.6; d < along - 2; d += std::max(6.0, across * 0.55)) {
        if (tall) line(p, b.x0 + 1, b.y0 + d, b.x1 - 1, b.y0 + d - across * 0.5, alpha(shade(l, 0.4), 0.9), 1.6);
        else line(p, b.x0 + d, b.y0 + 1, b.x0 + d - across * 0.5, b.y1 - 1, alpha(shade(l, 0.4), 0.9), 1.6);
    }
    outline(p, pts, alpha(shade(l, 0.4), 0.9), 1.4);
}

}  // namespace

std::vector<Point> outlineOf(const shapes::Part& part) {
    std::vector<Point> pts;
    pts.reserve(part.outline.size());
    for (const shapes::Point& q : part.outline) pts.push_back({q.x, q.y});
    return pts;
}

// A new kind would count as metal here and also in body's default case; keep the two in step.
bool isMetal(shapes::PartKind kind) { return kind != shapes::PartKind::Grip && kind != shapes::PartKind::Haft; }

void silhouette(Painter& p, const shapes::Shape& s, Colour colour) {
    for (const shapes::Part& part : s.parts)
        if (isMetal(part.kind)) polygonAny(p, outlineOf(part), colour);
}

void body(Painter& p, const shapes::Shape& s, int metalFrame) {
    // Clamped while still signed, since a negative frame cast to size_t would become a huge index.
    const shapes::MetalLook& m = shapes::metalLooks[static_cast<std::size_t>(std::clamp(metalFrame, 0, 6))];
    {
        // The shadow it casts on the anvil.
        Painter::Saved saved(p);
        p.translate(7, 9);
        // The shadows of all parts go down before the first part is painted, or one part's shadow
        // would darken its neighbour.
        for (const shapes::Part& part : s.parts) polygonAny(p, outlineOf(part), alpha(pal::shadow, 0.3));
    }
    for (const shapes::Part& part : s.parts) {
        const std::vector<Point> pts = outlineOf(part);
        switch (part.kind) {
            case shapes::PartKind::Grip: leatherPart(p, pts); break;
            case shapes::PartKind::Haft: woodPart(p, pts); break;
            default: metalPart(p, pts, m, part.kind == shapes::PartKind::Blade);
        }
    }
    // The honed edges catch the light.
    for (const shapes::Zone& z : s.zones)
        line(p, z.a.x, z.a.y, z.b.x, z.b.y, alpha(shade(m.highlight, 1.3), 0.85), 1.8);
    // Starmetal glitters; mithril shines faintly.
    if (metalFrame == 6 || metalFrame == 5) {
        // Seeded from the shape's size alone, so the glints keep their places from one drawing to
        // the next. A shape 40 by 200 gives 320.
        Dice dice(static_cast<std::uint32_t>(s.width * 3 + s.height));
        for (const shapes::Zone& z : s.zones) {
            const double t = dice.range(0.2, 0.8);
            const double x = z.a.x + (z.b.x - z.a.x) * t, y = z.a.y + (z.b.y - z.a.y) * t;
            const Colour c = metalFrame == 6 ? Colour{236, 220, 255, 255} : Colour{220, 250, 255, 255};
            glow(p, x, y, 14, c, 0.5);
            line(p, x - 5, y, x + 5, y, c, 1.2);
            line(p, x, y - 5, x, y + 5, c, 1.2);
        }
    }
}

// Rows are indexed by quality, and the nine of them match the clamp to 0..8. Gems in rows 0 to 4
// have zero alpha; from row 5 they are solid, which is where gradeSheen starts using them.
GradeLook gradeLook(int q) {
    static constexpr GradeLook looks[9] = {
        {{128, 112, 100, 255}, {70, 60, 54, 255}, {0, 0, 0, 0}},          // F: dull iron
        {{190, 118, 66, 255}, {110, 60, 30, 255}, {0, 0, 0, 0}},          // D: copper
        {{182, 188, 198, 255}, {96, 100, 110, 255}, {0, 0, 0, 0}},        // C: silver
        {{84, 146, 222, 255}, {30, 64, 120, 255}, {0, 0, 0, 0}},          // B: blue steel
        {{250, 204, 76, 255}, {150, 100, 20, 255}, {0, 0, 0, 0}},         // A: gold
        {{250, 204, 76, 255}, {150, 100, 20, 255}, {70, 200, 110, 255}},  // AD: gold and emerald
        {{250, 204, 76, 255}, {150, 100, 20, 255}, {70, 140, 240, 255}},  // AC: gold and sapphire
        {{250, 204, 76, 255}, {150, 100, 20, 255}, {180, 96, 230, 255}},  // AB: gold and amethyst
        {{255, 222, 110, 255}, {170, 110, 20, 255}, {236, 60, 80, 255}},  // AA: bright gold and ruby
    };
    return looks[std::clamp(q, 0, 8)];
}

void ingot(Painter& p, double cx, double cy, double w, const shapes::MetalLook& m) {
    // For w = 40 the front face is 16.8 high, 40 wide at the foot and 28.8 at its upper edge.
    const double h = w * 0.42, top = w * 0.14;
    p.circle(cx, cy + h * 0.7, w * 0.45, alpha(pal::shadow, 0.3));
    polygonShaded(p, {{cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2}, {cx + w / 2 - top, cy - h / 2}, {cx - w / 2 + top, cy - h / 2}},
                  0, 1, {m.highlight, m.base, m.shadow}, 8);
    // The lid starts from the front's upper edge, so those two corners must match the ones above.
    polygonAny(p, {{cx - w / 2 + top, cy - h / 2}, {cx + w / 2 - top, cy - h / 2}, {cx + w / 2 - top * 1.6, cy - h / 2 - h * 0.35},
                   {cx - w / 2 + top * 1.6, cy - h / 2 - h * 0.35}},
               shade(m.highlight, 1.1));
    // Six points run round both faces together, leaving the seam between them unlined.
    outline(p, {{cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2}, {cx + w / 2 - top, cy - h / 2}, {cx + w / 2 - top * 1.6, cy - h / 2 - h * 0.35},
                {cx - w / 2 + top * 1.6, cy - h / 2 - h * 0.35}, {cx - w / 2 + top, cy - h / 2}},
            alpha(shade(m.shadow, 0.5), 0.9), 1.4);
}


}  // namespace ew::app::weapons
