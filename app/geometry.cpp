/*
 * Fits the logical canvas into an output, composes transforms and builds the outlines for rounded
 * shapes. PainterState starts from the fitted viewport, and its later moves multiply onto that
 * matrix, so drawing code works in logical units and lands in output pixels.
 */
#include "app/geometry.h"
#include "app/painter_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ew::app {

// An output of 1080 by 1920 allows 2.25 and 2.4; the smaller wins, giving 1080 by 1800 with y =
// 60. The floor on scale lets logicalX and logicalY divide even for an empty output.
Viewport Viewport::fit(int outputWidth, int outputHeight) {
    Viewport v;
    v.scale = std::max(1e-3, std::min(outputWidth / double(CanvasWidth), outputHeight / double(CanvasHeight)));
    v.w = std::max(1, static_cast<int>(std::lround(CanvasWidth * v.scale)));
    v.h = std::max(1, static_cast<int>(std::lround(CanvasHeight * v.scale)));
    v.x = (outputWidth - v.w) / 2;
    v.y = (outputHeight - v.h) / 2;
    return v;
}

// The product applies n first, then this one: a move by 10 times a doubling sends x = 1 to 12.
Affine Affine::operator*(const Affine& n) const {
    return {a * n.a + c * n.b, b * n.a + d * n.b, a * n.c + c * n.d,
            b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
}

// A rectangle's outline; corners of `segments` pieces, or sharp when that is 0.
// Outlines made with the same segment count correspond point by point.
std::vector<Point> roundedRect(double x, double y, double w, double h, double r, int segments) {
    if (segments <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        // The centres are listed in the order the angle advances, a quarter turn each; the
        // straight sides come from joining one arc's end to the next one's start.
        const double start = (corner - 1) * std::numbers::pi / 2;  // top-right corner starts pointing up
        for (int i = 0; i <= segments; ++i) {
            const double t = start + (std::numbers::pi / 2) * i / segments;
            out.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
        }
    }
    return out;
}

int cornerSegments(double radiusPx) {
    // A radius of 20 gives 10.47, so 11 pieces.
    if (radiusPx <= 0) return 0;
    // About three output pixels of arc per piece.
    return std::clamp(static_cast<int>(std::ceil(radiusPx * std::numbers::pi / 2 / 3)), 2, 48);
}

DrawRect circleRect(double cx, double cy, double radius, Colour fill, Colour outline, double outlineWidth) {
    DrawRect r;
    r.x = cx - radius;
    r.y = cy - radius;
    r.w = r.h = 2 * radius;
    r.radius = radius;
    r.fill = fill;
    r.outline = outline;
    r.outlineWidth = outlineWidth;
    return r;
}

void PainterState::begin(const Viewport& view) {
    m_ = {view.scale, 0, 0, view.scale, double(view.x), double(view.y)};
    tint_ = colours::white;
    opacity_ = 1;
}

void PainterState::translate(double x, double y) { m_ = m_ * Affine{1, 0, 0, 1, x, y}; }

// Positive angles turn anticlockwise on screen, as y points down: 90 degrees sends (1, 0) to (0,
// -1).
void PainterState::rotate(double degrees) {
    const double t = degrees * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
    m_ = m_ * Affine{c, -s, s, c, 0, 0};
}

void PainterState::scale(double sx, double sy) { m_ = m_ * Affine{sx, 0, 0, sy, 0, 0}; }

// White changes nothing, and fractions are dropped: 150 times 200 gives 117.
void PainterState::multiplyTint(Colour t) {
    tint_ = {static_cast<std::uint8_t>(tint_.r * t.r / 255), static_cast<std::uint8_t>(tint_.g * t.g / 255),
             static_cast<std::uint8_t>(tint_.b * t.b / 255), static_cast<std::uint8_t>(tint_.a * t.a / 255)};
}

// The root of the determinant's size is the mean scale: 2 by 8 gives 4, and rotation does not
// affect it.
double PainterState::pixelScale() const { return std::sqrt(std::abs(m_.a * m_.d - m_.b * m_.c)); }

}  // namespace ew::app
