/*
 * Turns the game's draw commands into calls on the page's canvas. Rectangles, circles, lines and
 * polygons become lists of local points, which the current matrix m_ maps to output pixels in
 * scratch_, and the page reads them straight from there. Text and icons go over as names and pixel
 * sizes with a matrix instead. Colours pass through finalColour for tint and opacity first.
 * scratch_ is shared by the shapes, so it is cleared and refilled before each call, and paths_
 * counts the drawing calls.
 */
#include "app/painter.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <numbers>

// The page script (web/page.js) keeps the context, the fonts and the icons
// as `ewPage`; these calls draw with its context in output pixels.
EM_JS(void, ew_fill_path, (const float* xy, int n, int r, int g, int b, double a), {
    ewPage.fillPath(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * n), `rgba(${r},${g},${b},${a})`);
});
// The heap is indexed in floats, hence the byte address shifted by 2. The subarray is a view, not
// a copy, so its numbers last only until scratch_ is refilled. The axis arrives as y0, y1, x0, x1
// and goes on as x0, y0, x1, y1.
EM_JS(void, ew_fill_gradient, (const float* xy, int n, double y0, double y1, double x0, double x1, int r0, int g0,
                               int b0, double a0, int r1, int g1, int b1, double a1), {
    ewPage.fillGradient(HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * n), x0, y0, x1, y1,
                        `rgba(${r0},${g0},${b0},${a0})`, `rgba(${r1},${g1},${b1},${a1})`);
});
// Here n counts the points of one edge, and xy holds two edges, outer then inner: with n = 20 the
// inner one starts at float 40 of 80.
EM_JS(void, ew_fill_ring, (const float* xy, int n, int r, int g, int b, double a), {
    ewPage.fillRing(HEAPF32.subarray(xy >> 2, (xy >> 2) + 4 * n), n, `rgba(${r},${g},${b},${a})`);
});
EM_JS(void, ew_text, (const char* text, const char* font, int px, double ta, double tb, double tc, double td,
                      double x, double y, double alignX, double alignY, int wrapPx, int skipPx, int r, int g, int b,
                      double a), {
    ewPage.text(UTF8ToString(text), UTF8ToString(font), px, [ ta, tb, tc, td, x, y ], alignX, alignY, wrapPx,
                skipPx, `rgba(${r},${g},${b},${a})`);
});
EM_JS(double, ew_text_width, (const char* text, const char* font, int px), {
    return ewPage.textWidth(UTF8ToString(text), UTF8ToString(font), px);
});
EM_JS(int, ew_icon, (const char* name, int px, double ta, double tb, double tc, double td, double x, double y, int r,
                     int g, int b, double a), {
    return ewPage.icon(UTF8ToString(name), px, [ ta, tb, tc, td, x, y ], r, g, b, a) ? 1 : 0;
});

namespace ew::app {

namespace {

// An axis-aligned picture drawn pixel for pixel lands on whole pixels, as on
// the desktop, so text stays crisp.
void snapped(const Affine& m, double ps, double& x, double& y) {
    // Turned, mirrored or scaled text keeps its fractional position; otherwise 10.5 becomes 11 and
    // 10.4 becomes 10.
    const bool upright = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0;
    if (upright && std::abs(m.a - ps) < 1e-6 && std::abs(m.d - ps) < 1e-6) {
        x = std::floor(x + 0.5);
        y = std::floor(y + 0.5);
    }
}

}  // namespace


Painter::Rgba Painter::finalColour(Colour c, double opacity) const {
    // Alpha runs from 0 to 255 until the last step: 200 at half opacity under an opaque tint gives
    // 100, sent as 100/255. Anything below 0.5 rounds to 0, which callers test to skip drawing.
    const double alpha = c.a * (tint_.a / 255.0) * std::clamp(opacity * opacity_, 0.0, 1.0);
    // The desktop's vertex colours hold whole steps of alpha; so does this.
    return {c.r * tint_.r / 255, c.g * tint_.g / 255, c.b * tint_.b / 255, std::lround(alpha) / 255.0};
}

// Appends without clearing, so that the outline can put two edges in a row; callers clear scratch_
// first.
void Painter::project(const std::vector<Point>& local) {
    for (const Point& p : local) {
        const Point q = m_.apply(p);
        scratch_.push_back(float(q.x));
        scratch_.push_back(float(q.y));
    }
}

void Painter::fill(const std::vector<Point>& local, Rgba c) {
    if (local.size() < 3 || c.a <= 0) return;
    scratch_.clear();
    project(local);
    ++paths_;
    ew_fill_path(scratch_.data(), int(local.size()), c.r, c.g, c.b, c.a);
}

void Painter::rect(const DrawRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    const double ps = pixelScale();
    // A radius beyond half the shorter side would make the corners overlap: a 100 by 20 box asked
    // for 30 gets 10.
    const double radius = std::clamp(r.radius, 0.0, std::min(r.w, r.h) / 2);
    const int segments = cornerSegments(radius * ps);
    const std::vector<Point> edge = roundedRect(r.x, r.y, r.w, r.h, radius, segments);
    if (r.fillBottom.a > 0) {
        const Rgba top = finalColour(r.fill, r.opacity), bottom = finalColour(r.fillBottom, r.opacity);
        scratch_.clear();
        project(edge);
        // The gradient's ends go through the matrix too, so the shading turns and scales with the
        // box.
        const Point from = m_.apply({r.x, r.y}), to = m_.apply({r.x, r.y + r.h});
        ++paths_;
        ew_fill_gradient(scratch_.data(), int(edge.size()), from.y, to.y, from.x, to.x, top.r, top.g, top.b, top.a,
                         bottom.r, bottom.g, bottom.b, bottom.a);
    } else if (r.fill.a > 0) {
        fill(edge, finalColour(r.fill, r.opacity));
    }
    if (r.outline.a > 0 && r.outlineWidth > 0) {
        // The outline grows inwards. Capped at half the shorter side, a width of 8 on a box 10
        // high becomes 5, and the inner edge closes up instead of turning inside out.
        const double ow = std::min(r.outlineWidth, std::min(r.w, r.h) / 2);
        // Uses the outer edge's segment count because ew_fill_ring reads the same number of points
        // for both.
        const std::vector<Point> inner =
            roundedRect(r.x + ow, r.y + ow, r.w - 2 * ow, r.h - 2 * ow, std::max(0.0, radius - ow), segments);
        const Rgba c = finalColour(r.outline, r.opacity);
        if (c.a <= 0) return;
        scratch_.clear();
        project(edge);
        project(inner);
        ++paths_;
        ew_fill_ring(scratch_.data(), int(edge.size()), c.r, c.g, c.b, c.a);
    }
}

void Painter::line(const DrawLine& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
    if (len <= 0 || l.width <= 0) return;
    // Half the width along the normal: from (0,0) to (10,0) at width 4 the offset is (0,2), giving
    // a quad from y = 2 to y = -2. The length check above keeps this from dividing by zero.
    const double nx = -dy / len * l.width / 2, ny = dx / len * l.width / 2;
    fill({{l.x1 + nx, l.y1 + ny}, {l.x2 + nx, l.y2 + ny}, {l.x2 - nx, l.y2 - ny}, {l.x1 - nx, l.y1 - ny}},
         finalColour(l.colour, l.opacity));
}

void Painter::polygon(const std::vector<Point>& points, Colour colour, double opacity) {
    fill(points, finalColour(colour, opacity));
}

void Painter::circle(double cx, double cy, double radius, Colour fill, Colour outline, double outlineWidth) {
    rect(circleRect(cx, cy, radius, fill, outline, outlineWidth));
}

int Painter::fitPixels(const DrawText& t) {
    int px = static_cast<int>(std::lround(t.size * pixelScale()));
    if (px < 1 || t.text.empty() || !t.fit || t.lineWidth <= 0) return px;
    const double w = ew_text_width(t.text.c_str(), t.font.c_str(), px);
    // The room is scaled by the rounded px, not the exact scale, to match the measured width. With
    // px and size 20, a line width of 100 and text 125 wide, px drops to 16. Text that already
    // fits is never enlarged.
    const double room = t.lineWidth * px / t.size;
    if (w > room) px = std::max(1, static_cast<int>(std::floor(px * room / w)));
    return px;
}

void Painter::text(const DrawText& t, int groupPixels) {
    const double ps = pixelScale();
    const bool fitted = t.fit && t.lineWidth > 0;
    // A positive groupPixels replaces the text's own fitting, so several texts can share one size.
    const int px = fitted ? (groupPixels > 0 ? groupPixels : fitPixels(t)) : static_cast<int>(std::lround(t.size * ps));
    if (px < 1 || t.text.empty()) return;
    int wrapPx = 0, skipPx = 0;
    if (!fitted) {
        // At least 1, since 0 tells the page not to wrap. Size 10.4 at scale 1 is drawn at 10
        // pixels, so a line width of 104 wraps at 100.
        wrapPx = t.lineWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.lineWidth * px / t.size))) : 0;
        skipPx = t.lineSpacing > 0 ? std::max(1, static_cast<int>(std::lround(t.lineSpacing * ps))) : 0;
    }
    const Rgba c = finalColour(t.colour, t.opacity);
    if (c.a <= 0) return;
    const double ax = t.align == Align::Left ? 0 : t.align == Align::Centre ? 0.5 : 1;
    const double ay = t.valign == VAlign::Top ? 0 : t.valign == VAlign::Middle ? 0.5 : 1;
    Point at = m_.apply({t.x, t.y});
    snapped(m_, ps, at.x, at.y);
    ++paths_;
    // px already includes the pixel scale, so it is divided out of the matrix; left in, it would
    // count twice.
    ew_text(t.text.c_str(), t.font.c_str(), px, m_.a / ps, m_.b / ps, m_.c / ps, m_.d / ps, at.x, at.y, ax, ay,
            wrapPx, skipPx, c.r, c.g, c.b, c.a);
}

bool Painter::icon(const std::string& name, double cx, double cy, double size, Colour colour, double opacity) {
    const double ps = pixelScale();
    const int px = static_cast<int>(std::lround(size * ps));
    if (px < 1) return false;
    const Rgba c = finalColour(colour, opacity);
    const Point at = m_.apply({cx, cy});
    ++paths_;
    // Returns the page's answer, so false can also come from a call that was made and counted.
    return ew_icon(name.c_str(), px, m_.a / ps, m_.b / ps, m_.c / ps, m_.d / ps, at.x, at.y, c.r, c.g, c.b, c.a) != 0;
}

double Painter::textWidth(const std::string& text, double size, const std::string& font) const {
    constexpr int Reference = 64;
    // Measured once at 64 pixels and scaled in proportion: 320 there means 80 at size 16, in the
    // units of size and whatever the pixel scale.
    return ew_text_width(text.c_str(), font.c_str(), Reference) * size / Reference;
}

}  // namespace ew::app
