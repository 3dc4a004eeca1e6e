/*
 * Supplies the colour arithmetic, repeatable random numbers and drawing shorthands that the art
 * painters build on. The drawing helpers fill in a draw record and hand it straight to the
 * Painter, so things appear in the order of the calls. Only Dice carries state from one call to
 * the next.
 */
#include "app/art_kit.h"

#include <algorithm>
#include <cmath>

namespace ew::app::kit {

namespace {

// Clamping comes before the narrowing cast, which would otherwise wrap: 300 would become 44
// instead of 255.
std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Colour mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t), channel(a.b + (b.b - a.b) * t),
            channel(a.a + (b.a - a.a) * t)};
}

// Up to 1 the factor multiplies towards black; above 1 the excess is the share of the way to
// white, so 1.2 lifts 200 to 211 and 2 or more gives white. Alpha is kept.
Colour shade(Colour c, double f) {
    if (f <= 1) return {channel(c.r * f), channel(c.g * f), channel(c.b * f), c.a};
    const double t = std::min(f - 1, 1.0);
    return {channel(c.r + (255 - c.r) * t), channel(c.g + (255 - c.g) * t), channel(c.b + (255 - c.b) * t), c.a};
}

Colour grey(Colour c, double amount) {
    // Weighted brightness, with green counting most: (200, 100, 0) becomes a grey of 119.
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mix(c, Colour{channel(l), channel(l), channel(l), c.a}, amount);
}

// An xorshift step whose low 24 bits are divided by 2^24, so the result can be 0 but never 1.
// Equal seeds repeat the same sequence, and a state of zero would stay zero.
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

double textWidth(const Painter& p, const std::string& text, double size, const std::string& font) {
    return p.textWidth(text, size, font);
}

void label(Painter& p, const std::string& text, double x, double y, double size, Colour colour, double maxWidth,
           Align align, const std::string& font) {
    if (maxWidth > 0) {
        const double w = textWidth(p, text, size, font);
        // Width is taken to grow in proportion to size, so one step suffices: text 120 wide at
        // size 20 with a limit of 90 is drawn at 15.
        if (w > maxWidth) size *= maxWidth / w;
    }
    DrawText t = textLine(text, x, y, size, colour, align);
    t.font = font;
    p.text(t);
}

void embossed(Painter& p, const std::string& text, double x, double y, double size, Colour colour, double maxWidth,
              const std::string& font) {
    // The shadow copy goes first and shares the size and limit of the main text, so both shrink
    // alike.
    label(p, text, x, y + std::max(1.0, size * 0.07), size, alpha(pal::shadow, 0.6), maxWidth, Align::Centre, font);
    label(p, text, x, y, size, colour, maxWidth, Align::Centre, font);
}

bool icon(Painter& p, const std::string& name, double cx, double cy, double size, Colour colour, double shadowAlpha) {
    if (shadowAlpha > 0) {
        const double off = std::max(1.0, size * 0.04);
        // A failed shadow means the icon itself is not tried, and the caller gets false.
        if (!p.icon(name, cx + off * 0.5, cy + off, size, alpha(pal::shadow, shadowAlpha))) return false;
    }
    return p.icon(name, cx, cy, size, colour);
}

}  // namespace ew::app::kit
