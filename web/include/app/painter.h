#pragma once
// The painter of the web build: the same interface as the desktop's, drawn on
// a Canvas 2D context. It stands in for app/painter.h (this folder comes first
// on the web build's include path), so the art recipes compile unchanged.
#include <string>
#include <vector>

#include "app/painter_state.h"
#include "platform/draw_list.h"

namespace ew::app {

// Draws antialiased shapes, text and icons on the page's canvas in the current
// local coordinates (logical pixels until a recipe moves them). Shapes are
// sent as paths in output pixels, so both builds place every point alike.
class Painter : public PainterState {
public:
    void rect(const DrawRect& r);
    void line(const DrawLine& l);
    void polygon(const std::vector<Point>& points, Colour fill, double opacity = 1);
    void circle(double cx, double cy, double radius, Colour fill, Colour outline = colours::none,
                double outlineWidth = 0);
    // Fitted text takes groupPixels, its fit group's size, when above 0.
    void text(const DrawText& t, int groupPixels = 0);
    // The font size in output pixels at which t is drawn on its own.
    int fitPixels(const DrawText& t);
    // False when the page has no such icon.
    bool icon(const std::string& name, double cx, double cy, double size, Colour colour, double opacity = 1);
    double textWidth(const std::string& text, double size, const std::string& font) const;

    // Paths sent since the last reset.
    long paths() const { return paths_; }
    void resetStats() { paths_ = 0; }

private:
    struct Rgba {
        int r, g, b;
        double a;
    };
    Rgba finalColour(Colour c, double opacity) const;
    void fill(const std::vector<Point>& local, Rgba colour);
    // Appends the points in output pixels to the scratch list sent to the page.
    void project(const std::vector<Point>& local);

    std::vector<float> scratch_;
    long paths_ = 0;
};

}  // namespace ew::app
