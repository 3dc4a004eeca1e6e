#pragma once
// The logical canvas and the plane geometry every painter shares; no SDL here.
#include <vector>

#include "platform/draw_list.h"

namespace ew::app {

// The game draws on a phone-shaped canvas of this many logical pixels.
inline constexpr int CanvasWidth = 480;
inline constexpr int CanvasHeight = 800;

// Where the canvas sits in an output of some size: scaled to fit, aspect kept,
// centred between bars.
struct Viewport {
    double scale = 1;
    int x = 0, y = 0, w = CanvasWidth, h = CanvasHeight;

    static Viewport fit(int outputWidth, int outputHeight);
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    double logicalX(double px) const { return (px - x) / scale; }
    double logicalY(double py) const { return (py - y) / scale; }
};

struct Point {
    double x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine operator*(const Affine& n) const;
};

// A rectangle's outline; corners of `segments` pieces, or sharp when that is 0.
// Outlines made with the same segment count correspond point by point.
std::vector<Point> roundedRect(double x, double y, double w, double h, double r, int segments);
// How many pieces a corner of this radius in output pixels is drawn with.
int cornerSegments(double radiusPx);
// A circle as the rectangle with fully rounded corners that painters draw it as.
DrawRect circleRect(double cx, double cy, double radius, Colour fill, Colour outline, double outlineWidth);

}  // namespace ew::app
