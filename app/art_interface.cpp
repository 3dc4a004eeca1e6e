/*
 * Paints the plain button in its four states and the panel, each as a stack of rounded rectangles
 * centred on the origin. Both painters take their size from the sprite, with a default for a side
 * that is zero or negative, use box for the geometry and then set the colours themselves.
 * addInterfaceArt makes them available by name, and no state is kept between calls.
 */
#include <algorithm>

#include "app/art.h"

namespace ew::app {

namespace {

// The table below fills this by position: the face's gradient, its outline, the lip beneath it and
// the highlight.
struct ButtonLook {
    Colour top, bottom, edge, base, shine;
    double drop;  // how far the face sinks
};

// 0 normal, 1 pressed (darker, sunk), 2 disabled (grey), 3 bought or maxed (gold).
constexpr ButtonLook ButtonLooks[4] = {
    {{226, 146, 66, 255}, {178, 94, 34, 255}, {96, 48, 18, 255}, {104, 52, 20, 255}, {255, 255, 255, 80}, 0},
    {{184, 108, 44, 255}, {146, 72, 24, 255}, {80, 40, 14, 255}, {104, 52, 20, 255}, {255, 255, 255, 30}, 2},
    {{132, 128, 124, 255}, {100, 97, 94, 255}, {62, 60, 58, 255}, {70, 68, 66, 255}, {255, 255, 255, 28}, 0},
    {{252, 220, 110, 255}, {208, 160, 46, 255}, {122, 88, 20, 255}, {132, 94, 22, 255}, {255, 255, 255, 110}, 0},
};

DrawRect box(double x, double y, double w, double h, double radius) {
    DrawRect r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.radius = radius;
    return r;
}

void button(const SpriteArt& a) {
    // The frame is clamped before it indexes the table, so -1 draws as normal and 7 as gold.
    const ButtonLook& look = ButtonLooks[std::clamp(a.frame, 0, 3)];
    const double w = a.width > 0 ? a.width : 160, h = a.height > 0 ? a.height : 56;
    // At a height of 56 the lip is 4.48 and the face 51.52. The lower limit of 2 equals the
    // pressed drop, so a sunk face never slides past the bottom of its lip.
    const double base = std::clamp(h * 0.08, 2.0, 5.0);  // the darker lip under the face
    const double faceH = h - base;
    const double radius = std::min(faceH * 0.3, 14.0);
    const double top = -h / 2;

    DrawRect shadow = box(-w / 2 + 1, top + base + 1, w - 2, faceH, radius);
    shadow.fill = {0, 0, 0, 70};
    a.paint.rect(shadow);

    DrawRect lip = box(-w / 2, top + base, w, faceH, radius);
    lip.fill = look.base;
    a.paint.rect(lip);

    DrawRect face = box(-w / 2, top + look.drop, w, faceH, radius);
    face.fill = look.top;
    face.fillBottom = look.bottom;
    face.outline = look.edge;
    face.outlineWidth = 1.5;
    a.paint.rect(face);

    DrawRect shine = box(-w / 2 + 4, top + look.drop + 3, w - 8, faceH * 0.42, std::max(radius - 3, 0.0));
    shine.fill = look.shine;
    shine.fillBottom = look.shine.withAlpha(1);
    a.paint.rect(shine);
}

void panel(const SpriteArt& a) {
    const double w = a.width > 0 ? a.width : 300, h = a.height > 0 ? a.height : 200;
    // A quarter of the shorter side limits the corners on small panels: 40 high gives a radius of
    // 10 instead of 16.
    const double radius = std::min({16.0, w / 4, h / 4});

    DrawRect back = box(-w / 2, -h / 2, w, h, radius);
    back.fill = {62, 52, 44, 242};
    back.fillBottom = {38, 32, 28, 242};
    back.outline = {168, 134, 92, 255};
    back.outlineWidth = 2;
    a.paint.rect(back);

    // The inner line is inset by 5 and its radius reduced by the same 5, which keeps the two
    // corners concentric.
    DrawRect inner = box(-w / 2 + 5, -h / 2 + 5, w - 10, h - 10, std::max(radius - 5, 0.0));
    inner.fill = colours::none;
    inner.outline = {255, 236, 200, 34};
    inner.outlineWidth = 1;
    a.paint.rect(inner);
}

}  // namespace

void addInterfaceArt(ArtRegistry& art) {
    art.add("button", button);
    art.add("panel", panel);
}

}  // namespace ew::app
