// Shapes beyond the painter's own: any polygon, shaded polygons, lights,
// shadows and the vignette.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/art_kit.h"

namespace ew::app::kit {

namespace {

// Breaks shapes and soft lights down into convex polygons, circles and boxes for the painter. An
// arbitrary outline is first cut into triangles; shading then slices each triangle into bands,
// picks a colour for each band and grows the piece slightly before it is drawn. Lights and shadows
// instead stack translucent layers, largest first, so they build up towards the middle. The
// helpers work on plain points and leave the painter alone.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Works for either winding: the point is outside only when it lies left of one edge and right of
// another. A point exactly on an edge counts as inside.
bool inside(Point p, Point a, Point b, Point c) {
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping; the polygon is simple, either winding.
std::vector<std::array<Point, 3>> triangulate(const std::vector<Point>& poly) {
    std::vector<std::array<Point, 3>> out;
    const std::size_t n = poly.size();
    if (n < 3) return out;
    // The sum is twice the signed area, and its sign tells the winding.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) area += cross({0, 0}, poly[i], poly[(i + 1) % n]);
    std::vector<std::size_t> idx(n);
    // Reversing the indices of a negatively wound polygon makes a positive cross product mean a
    // convex corner for all input.
    for (std::size_t i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard++ < 4 * n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const Point a = poly[idx[(i + idx.size() - 1) % idx.size()]], b = poly[idx[i]],
                        c = poly[idx[(i + 1) % idx.size()]];
            // Reflex and straight corners cannot be ears. The small tolerance also passes over
            // corners that are flat but for rounding.
            if (cross(a, b, c) <= 1e-9) continue;
            bool ear = true;
            for (std::size_t j = 0; j < idx.size() && ear; ++j) {
                const Point q = poly[idx[j]];
                if (j == i || j == (i + 1) % idx.size() || j == (i + idx.size() - 1) % idx.size()) continue;
                // Another corner in or on the triangle means that cutting here could cross the
                // outline, so this ear has to wait.
                if (inside(q, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            // Only the tip b goes; its neighbours stay and may become ears themselves. A simple
            // hexagon loses three tips this way and ends as four triangles.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple; what is left is dropped
    }
    if (idx.size() == 3) out.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
    return out;
}

// Pieces of one shape drawn side by side are grown by a fraction of a pixel,
// so that their faded edges do not leave seams between them.
std::vector<Point> grown(const std::vector<Point>& pts, double by) {
    Point c;
    for (const Point& q : pts) {
        c.x += q.x / double(pts.size());
        c.y += q.y / double(pts.size());
    }
    std::vector<Point> out;
    out.reserve(pts.size());
    for (const Point& q : pts) {
        const double dx = q.x - c.x, dy = q.y - c.y, len = std::hypot(dx, dy);
        // A corner lying on the mean point has no direction to move in, so it stays put rather
        // than being divided by zero.
        out.push_back(len > 1e-9 ? Point{q.x + dx / len * by, q.y + dy / len * by} : q);
    }
    return out;
}

// The part of a convex polygon where dx*x + dy*y lies in [lo, hi].
std::vector<Point> clipBand(const std::vector<Point>& poly, double dx, double dy, double lo, double hi) {
    // Walks the edges and keeps one side of a line: sign 1 keeps values at or above the bound, -1
    // those at or below it.
    auto clip = [&](const std::vector<Point>& in, double bound, double sign) {
        std::vector<Point> out;
        const std::size_t n = in.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = in[i], b = in[(i + 1) % n];
            const double fa = sign * (dx * a.x + dy * a.y - bound), fb = sign * (dx * b.x + dy * b.y - bound);
            if (fa >= 0) out.push_back(a);
            if ((fa >= 0) != (fb >= 0)) {
                // The ends lie on different sides, so the divisor is not zero. With fa 3 and fb
                // -1, t is 0.75, three quarters of the way to b.
                const double t = fa / (fa - fb);
                out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
        return out;
    };
    std::vector<Point> r = clip(poly, lo, 1);
    if (r.size() < 3) return {};
    return clip(r, hi, -1);
}

Colour along(const std::vector<Colour>& stops, double t) {
    if (stops.empty()) return colours::white;
    if (stops.size() == 1) return stops[0];
    // Stops are evenly spaced. With three stops and t 0.75, s is 1.5, which mixes the second and
    // third half and half.
    const double s = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
    // At t 1 the index would be the last stop, which has no successor, so it is held to the last
    // pair.
    const std::size_t i = std::min(static_cast<std::size_t>(s), stops.size() - 2);
    return mix(stops[i], stops[i + 1], s - double(i));
}

// Text widths measured with the same faces the text is drawn in.
}  // namespace

// Six boxes, each with a sixth of the strength, overlap fully only in the middle. A blur of 12
// makes them 12, 10, 8, 6, 4 and 2 larger than the shape, all moved 4.2 down.
void softShadow(Painter& p, double x, double y, double w, double h, double radius, double blur, double strength) {
    constexpr int steps = 6;
    for (int i = steps; i >= 1; --i) {
        const double g = blur * i / steps;
        fill(p, x - g / 2, y - g / 2 + blur * 0.35, w + g, h + g, alpha(pal::shadow, strength / steps), colours::none,
             radius + g / 2);
    }
}

void glow(Painter& p, double cx, double cy, double radius, Colour colour, double strength) {
    // Enough rings that no step shows, few enough that a big light stays cheap
    // to fill. Each ring is a polygon of a few dozen sides: a soft light needs
    // no exact circle, and a fan of fewer, wider triangles fills much faster.
    const int steps = std::clamp(static_cast<int>(radius / 20), 5, 8);
    // The count follows the size on screen, not the local radius: 200 at scale 1 gives 20 sides,
    // at scale 2 it reaches the limit of 32.
    const int sides = std::clamp(static_cast<int>(radius * p.pixelScale() / 10), 12, 32);
    std::vector<Point> ring(static_cast<std::size_t>(sides));
    for (int i = steps; i >= 1; --i) {
        const double t = double(i) / steps, r = radius * t;
        for (int k = 0; k < sides; ++k) {
            const double a = 2 * std::numbers::pi * k / sides;
            ring[static_cast<std::size_t>(k)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
        }
        // The outermost ring has t 1 and so no opacity, which lets the light start from nothing.
        // Inner rings are stronger and also lie on top of the wider ones.
        p.polygon(ring, alpha(colour, strength * (2.0 / steps) * (1 - t)));
    }
}

void ellipse(Painter& p, double cx, double cy, double rx, double ry, Colour fill, Colour outline, double width) {
    Painter::Saved saved(p);
    p.translate(cx, cy);
    // A circle of radius rx is squashed to height ry, so rx must not be zero.
    p.scale(1, ry / rx);
    p.circle(0, 0, rx, fill, outline, width);
}

void vignette(Painter& p, double x, double y, double w, double h, double strength) {
    // Four bands darkening towards their edge, the side ones turned on end;
    // where two meet, the corner comes out darker, as a lens would have it.
    const double band = std::min(w, h) * 0.18;
    // The clear end comes to an alpha of 1 out of 255, the smallest step above zero.
    const Colour dark = alpha(pal::shadow, strength), clear = alpha(pal::shadow, 0.004);
    fill(p, x, y, w, band, dark, clear);
    fill(p, x, y + h - band, w, band, clear, dark);
    for (int side = 0; side < 2; ++side) {
        Painter::Saved saved(p);
        p.translate(side == 0 ? x : x + w, y + h / 2);
        p.rotate(side == 0 ? 90 : -90);
        fill(p, -h / 2, 0, h, band, dark, clear);
    }
}

void polygonAny(Painter& p, const std::vector<Point>& points, Colour colour) {
    // The growth is 0.4 of a screen pixel turned into local units, so at scale 2 it is 0.2.
    const double grow = 0.4 / std::max(p.pixelScale(), 1e-6);
    const auto tris = triangulate(points);
    // A lone triangle has no inner seams to hide, so it keeps its exact size.
    if (tris.size() == 1) {
        p.polygon(points, colour);
        return;
    }
    for (const auto& t : tris) p.polygon(grown({t[0], t[1], t[2]}, grow), colour);
}

// Triangles come first because clipBand needs convex input. The bands are measured over the whole
// shape, so neighbouring triangles agree on the colour where they meet.
void polygonShaded(Painter& p, const std::vector<Point>& points, double dx, double dy,
                   const std::vector<Colour>& stops, int bands) {
    if (points.size() < 3) return;
    const double len = std::hypot(dx, dy);
    // Without a direction or a band there is nothing to shade across, so the shape takes the
    // middle colour.
    if (len <= 0 || bands < 1) {
        polygonAny(p, points, along(stops, 0.5));
        return;
    }
    dx /= len;
    dy /= len;
    double lo = 1e300, hi = -1e300;
    for (const Point& q : points) {
        lo = std::min(lo, dx * q.x + dy * q.y);
        hi = std::max(hi, dx * q.x + dy * q.y);
    }
    const double step = (hi - lo) / bands;
    const double grow = 0.4 / std::max(p.pixelScale(), 1e-6);
    for (const auto& t : triangulate(points)) {
        const std::vector<Point> tri{t[0], t[1], t[2]};
        for (int b = 0; b < bands; ++b) {
            // A shape reaching from 0 to 56 in 8 bands has steps of 7: band 2 covers 14 to 21 and
            // takes its colour at 2.5 / 8. Bands that miss this triangle come back with too few
            // points and are skipped.
            const auto piece = clipBand(tri, dx, dy, lo + step * b, lo + step * (b + 1));
            if (piece.size() >= 3) p.polygon(grown(piece, grow), along(stops, (b + 0.5) / bands));
        }
    }
}

void outline(Painter& p, const std::vector<Point>& pts, Colour colour, double width) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()];
        line(p, a.x, a.y, b.x, b.y, colour, width);
        // A dot as wide as the line fills the notch at each corner.
        p.circle(b.x, b.y, width / 2, colour);
    }
}

// The card is centred on the painter's origin. Glow and shadow must precede the face, which covers
// their middles and leaves just the surroundings lit or darkened.
void darkCard(Painter& p, double w, double h, Look look) {
    const bool chosen = look == Look::Pressed, maxed = look == Look::Maxed;
    if (chosen) glow(p, 0, 0, std::max(w, h) * 0.7, pal::emberBright, 0.3);
    softShadow(p, -w / 2 + 2, -h / 2 + 3, w - 4, h - 4, 14, 10, 0.55);
    // onPlaque greys the face and the plain rim of a disabled card; the gold rims skip it because
    // they belong to other looks.
    const Colour top = onPlaque(chosen ? Colour{104, 70, 42, 255} : Colour{74, 50, 34, 255}, look);
    const Colour bottom = onPlaque(chosen ? Colour{62, 40, 24, 255} : Colour{40, 27, 20, 255}, look);
    fill(p, -w / 2, -h / 2, w, h, top, bottom, 14);
    frame(p, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, alpha(pal::cream, 0.12), 1, 10);
    if (chosen) frame(p, -w / 2, -h / 2, w, h, pal::gold, 3, 14);
    else if (maxed) frame(p, -w / 2, -h / 2, w, h, pal::goldDeep, 2.5, 14);
    else frame(p, -w / 2, -h / 2, w, h, onPlaque(Colour{150, 110, 70, 255}, look), 2, 14);
}


}  // namespace ew::app::kit
