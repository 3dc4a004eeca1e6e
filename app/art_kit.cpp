#include "app/art_kit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace ew::app::kit {

namespace {

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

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
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) area += cross({0, 0}, poly[i], poly[(i + 1) % n]);
    std::vector<std::size_t> idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard++ < 4 * n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const Point a = poly[idx[(i + idx.size() - 1) % idx.size()]], b = poly[idx[i]],
                        c = poly[idx[(i + 1) % idx.size()]];
            if (cross(a, b, c) <= 1e-9) continue;
            bool ear = true;
            for (std::size_t j = 0; j < idx.size() && ear; ++j) {
                const Point q = poly[idx[j]];
                if (j == i || j == (i + 1) % idx.size() || j == (i + idx.size() - 1) % idx.size()) continue;
                if (inside(q, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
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
        out.push_back(len > 1e-9 ? Point{q.x + dx / len * by, q.y + dy / len * by} : q);
    }
    return out;
}

// The part of a convex polygon where dx*x + dy*y lies in [lo, hi].
std::vector<Point> clipBand(const std::vector<Point>& poly, double dx, double dy, double lo, double hi) {
    auto clip = [&](const std::vector<Point>& in, double bound, double sign) {
        std::vector<Point> out;
        const std::size_t n = in.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = in[i], b = in[(i + 1) % n];
            const double fa = sign * (dx * a.x + dy * a.y - bound), fb = sign * (dx * b.x + dy * b.y - bound);
            if (fa >= 0) out.push_back(a);
            if ((fa >= 0) != (fb >= 0)) {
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
    const double s = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(s), stops.size() - 2);
    return mix(stops[i], stops[i + 1], s - double(i));
}

// Text widths measured with the same faces the text is drawn in.
class Measure {
public:
    ~Measure() {
        for (auto& [name, f] : faces_)
            if (f) TTF_CloseFont(f);
        if (ready_) TTF_Quit();
    }
    double width(const std::string& text, double size, const std::string& font) {
        TTF_Font* f = face(font);
        int w = 0, h = 0;
        if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return w * size / Reference;
        return 0.62 * size * double(text.size());
    }

private:
    static constexpr int Reference = 64;
    TTF_Font* face(const std::string& font) {
        const std::string file = font == "bold" || font == "title" ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        auto it = faces_.find(file);
        if (it != faces_.end()) return it->second;
        if (!ready_) ready_ = TTF_Init() == 0;
        TTF_Font* f = ready_ ? TTF_OpenFont(("/usr/share/fonts/truetype/dejavu/" + file).c_str(), Reference) : nullptr;
        faces_[file] = f;
        return f;
    }
    bool ready_ = false;
    std::map<std::string, TTF_Font*> faces_;
};

}  // namespace

Colour mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t), channel(a.b + (b.b - a.b) * t),
            channel(a.a + (b.a - a.a) * t)};
}

Colour shade(Colour c, double f) {
    if (f <= 1) return {channel(c.r * f), channel(c.g * f), channel(c.b * f), c.a};
    const double t = std::min(f - 1, 1.0);
    return {channel(c.r + (255 - c.r) * t), channel(c.g + (255 - c.g) * t), channel(c.b + (255 - c.b) * t), c.a};
}

Colour grey(Colour c, double amount) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mix(c, Colour{channel(l), channel(l), channel(l), c.a}, amount);
}

double Dice::unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / double(0x1000000);
}

DrawRect box(double x, double y, double w, double h, Colour fillTop, Colour fillBottom, double radius) {
    DrawRect r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.fill = fillTop;
    r.fillBottom = fillBottom;
    r.radius = radius;
    return r;
}

void fill(Painter& p, double x, double y, double w, double h, Colour top, Colour bottom, double radius) {
    p.rect(box(x, y, w, h, top, bottom, radius));
}

void frame(Painter& p, double x, double y, double w, double h, Colour colour, double width, double radius) {
    DrawRect r = box(x, y, w, h, colours::none, colours::none, radius);
    r.outline = colour;
    r.outlineWidth = width;
    p.rect(r);
}

void line(Painter& p, double x1, double y1, double x2, double y2, Colour colour, double width) {
    DrawLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.colour = colour;
    l.width = width;
    p.line(l);
}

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
    const int sides = std::clamp(static_cast<int>(radius * p.pixelScale() / 10), 12, 32);
    std::vector<Point> ring(static_cast<std::size_t>(sides));
    for (int i = steps; i >= 1; --i) {
        const double t = double(i) / steps, r = radius * t;
        for (int k = 0; k < sides; ++k) {
            const double a = 2 * std::numbers::pi * k / sides;
            ring[static_cast<std::size_t>(k)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
        }
        p.polygon(ring, alpha(colour, strength * (2.0 / steps) * (1 - t)));
    }
}

void ellipse(Painter& p, double cx, double cy, double rx, double ry, Colour fill, Colour outline, double width) {
    Painter::Saved saved(p);
    p.translate(cx, cy);
    p.scale(1, ry / rx);
    p.circle(0, 0, rx, fill, outline, width);
}

void vignette(Painter& p, double x, double y, double w, double h, double strength) {
    // Four bands darkening towards their edge, the side ones turned on end;
    // where two meet, the corner comes out darker, as a lens would have it.
    const double band = std::min(w, h) * 0.18;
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
    const double grow = 0.4 / std::max(p.pixelScale(), 1e-6);
    const auto tris = triangulate(points);
    if (tris.size() == 1) {
        p.polygon(points, colour);
        return;
    }
    for (const auto& t : tris) p.polygon(grown({t[0], t[1], t[2]}, grow), colour);
}

void polygonShaded(Painter& p, const std::vector<Point>& points, double dx, double dy,
                   const std::vector<Colour>& stops, int bands) {
    if (points.size() < 3) return;
    const double len = std::hypot(dx, dy);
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
            const auto piece = clipBand(tri, dx, dy, lo + step * b, lo + step * (b + 1));
            if (piece.size() >= 3) p.polygon(grown(piece, grow), along(stops, (b + 0.5) / bands));
        }
    }
}

void outline(Painter& p, const std::vector<Point>& pts, Colour colour, double width) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()];
        line(p, a.x, a.y, b.x, b.y, colour, width);
        p.circle(b.x, b.y, width / 2, colour);
    }
}

double textWidth(const std::string& text, double size, const std::string& font) {
    static Measure measure;
    return measure.width(text, size, font);
}

void label(Painter& p, const std::string& text, double x, double y, double size, Colour colour, double maxWidth,
           Align align, const std::string& font) {
    if (maxWidth > 0) {
        const double w = textWidth(text, size, font);
        if (w > maxWidth) size *= maxWidth / w;
    }
    DrawText t;
    t.text = text;
    t.x = x;
    t.y = y;
    t.size = size;
    t.colour = colour;
    t.align = align;
    t.valign = VAlign::Middle;
    t.font = font;
    p.text(t);
}

void embossed(Painter& p, const std::string& text, double x, double y, double size, Colour colour, double maxWidth,
              const std::string& font) {
    label(p, text, x, y + std::max(1.0, size * 0.07), size, alpha(pal::shadow, 0.6), maxWidth, Align::Centre, font);
    label(p, text, x, y, size, colour, maxWidth, Align::Centre, font);
}

bool icon(Painter& p, const std::string& name, double cx, double cy, double size, Colour colour, double shadowAlpha) {
    if (shadowAlpha > 0) {
        const double off = std::max(1.0, size * 0.04);
        if (!p.icon(name, cx + off * 0.5, cy + off, size, alpha(pal::shadow, shadowAlpha))) return false;
    }
    return p.icon(name, cx, cy, size, colour);
}

void planks(Painter& p, double x, double y, double w, double h, Colour base, double pw, bool vertical,
            std::uint32_t seed) {
    Dice dice(seed);
    const double extent = vertical ? w : h;
    for (double at = 0; at < extent - 0.5; at += pw) {
        const double size = std::min(pw, extent - at);
        const Colour c = shade(base, dice.range(0.86, 1.1));
        if (vertical) {
            fill(p, x + at, y, size, h, shade(c, 1.06), shade(c, 0.88));
            line(p, x + at, y, x + at, y + h, alpha(shade(base, 0.45), 0.9), 1.5);
        } else {
            fill(p, x, y + at, w, size, shade(c, 1.05), shade(c, 0.85));
            line(p, x, y + at, x + w, y + at, alpha(shade(base, 0.45), 0.9), 1.5);
            line(p, x, y + at + 1.5, x + w, y + at + 1.5, alpha(shade(base, 1.4), 0.25), 1);
        }
        // A knot or two in the grain.
        const int knots = dice.unit() < 0.5 ? 1 : 0;
        for (int k = 0; k < knots; ++k) {
            const double along = dice.range(0.1, 0.9) * (vertical ? h : w);
            const double kx = vertical ? x + at + size / 2 : x + along, ky = vertical ? y + along : y + at + size / 2;
            p.circle(kx, ky, size * 0.12, alpha(shade(base, 0.55), 0.7));
        }
    }
}

void bricks(Painter& p, double x, double y, double w, double h, Colour base, Colour mortar, double bw, double bh,
            std::uint32_t seed) {
    Dice dice(seed);
    fill(p, x, y, w, h, mortar);
    int row = 0;
    for (double by = y; by < y + h - 0.5; by += bh, ++row) {
        const double rowH = std::min(bh, y + h - by);
        for (double bx = x - (row % 2 ? bw / 2 : 0); bx < x + w; bx += bw) {
            const double l = std::max(bx, x) + 1.2, r = std::min(bx + bw, x + w) - 1.2;
            if (r - l < 2) continue;
            const Colour c = shade(base, dice.range(0.82, 1.12));
            fill(p, l, by + 1.2, r - l, rowH - 2.4, shade(c, 1.08), shade(c, 0.9));
        }
    }
}

void beam(Painter& p, double x, double y, double w, double h, Colour base) {
    fill(p, x, y + h, w, std::min(10.0, h * 0.5), alpha(pal::shadow, 0.3), alpha(pal::shadow, 0.01));
    fill(p, x, y, w, h, shade(base, 1.15), shade(base, 0.7));
    line(p, x, y + 1, x + w, y + 1, alpha(pal::cream, 0.18), 1.5);
    line(p, x, y + h - 1, x + w, y + h - 1, alpha(pal::shadow, 0.5), 1.5);
}

void skyGradient(Painter& p, double w, double h, Colour top, Colour bottom) {
    fill(p, 0, 0, w, h, top, bottom);
}

void lantern(Painter& p, double x, double y, double size) {
    glow(p, x, y, size * 2.6, pal::emberBright, 0.45);
    line(p, x, y - size * 1.3, x, y - size * 0.7, pal::ironDark, 2);
    fill(p, x - size * 0.45, y - size * 0.7, size * 0.9, size * 1.2, pal::emberBright, pal::ember, size * 0.2);
    frame(p, x - size * 0.45, y - size * 0.7, size * 0.9, size * 1.2, pal::ironDark, 2, size * 0.2);
    fill(p, x - size * 0.55, y - size * 0.8, size * 1.1, size * 0.18, pal::ironDark, colours::none, 2);
    fill(p, x - size * 0.55, y + size * 0.45, size * 1.1, size * 0.18, pal::ironDark, colours::none, 2);
}

void parchment(Painter& p, double x, double y, double w, double h, double radius) {
    fill(p, x, y, w, h, pal::parchment, mix(pal::parchment, pal::parchmentDark, 0.6), radius);
    // Edges browned by age, darker the nearer the rim.
    for (int i = 1; i <= 4; ++i)
        frame(p, x, y, w, h, alpha(Colour{150, 108, 58, 255}, 0.12), 3.0 * i, radius);
    Dice dice(static_cast<std::uint32_t>(w * 7 + h));
    for (int i = 0; i < 4; ++i)
        p.circle(x + dice.range(0.2, 0.8) * w, y + dice.range(0.2, 0.8) * h, std::min(w, h) * dice.range(0.1, 0.25),
                 alpha(Colour{190, 160, 110, 255}, 0.1));
    frame(p, x, y, w, h, alpha(Colour{110, 76, 40, 255}, 0.8), 1.5, radius);
}

void woodPanel(Painter& p, double x, double y, double w, double h, double radius) {
    fill(p, x, y, w, h, pal::woodLight, pal::wood, radius);
    fill(p, x + 6, y + 6, w - 12, h - 12, shade(pal::wood, 0.92), shade(pal::woodDark, 1.05), std::max(radius - 5, 0.0));
    frame(p, x + 6, y + 6, w - 12, h - 12, alpha(pal::shadow, 0.5), 1.5, std::max(radius - 5, 0.0));
    frame(p, x, y, w, h, pal::woodDark, 2, radius);
    frame(p, x + 2, y + 2, w - 4, h - 4, alpha(pal::cream, 0.22), 1, std::max(radius - 2, 0.0));
}

void rivet(Painter& p, double x, double y, double r, Colour c) {
    p.circle(x, y + r * 0.3, r, alpha(pal::shadow, 0.4));
    p.circle(x, y, r, shade(c, 0.75));
    p.circle(x - r * 0.25, y - r * 0.25, r * 0.55, shade(c, 1.25));
}

}  // namespace ew::app::kit
