#pragma once
// The shared palette and the drawing pieces the picture families build from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/art.h"

namespace ew::app::kit {

// The game's palette: smoky wood, ember light, iron and parchment.
namespace pal {
inline constexpr Colour woodDark{52, 33, 22, 255};
inline constexpr Colour wood{96, 60, 36, 255};
inline constexpr Colour woodLight{146, 98, 58, 255};
inline constexpr Colour woodPale{186, 136, 84, 255};
inline constexpr Colour ember{242, 122, 38, 255};
inline constexpr Colour emberBright{255, 196, 92, 255};
inline constexpr Colour emberDeep{176, 58, 20, 255};
inline constexpr Colour ironDark{40, 43, 50, 255};
inline constexpr Colour iron{78, 83, 92, 255};
inline constexpr Colour ironLight{138, 145, 156, 255};
inline constexpr Colour parchment{238, 222, 184, 255};
inline constexpr Colour parchmentDark{206, 180, 130, 255};
inline constexpr Colour ink{62, 40, 24, 255};
inline constexpr Colour stone{104, 96, 88, 255};
inline constexpr Colour stoneDark{64, 58, 54, 255};
inline constexpr Colour stoneLight{150, 140, 126, 255};
inline constexpr Colour gold{250, 208, 86, 255};
inline constexpr Colour goldDeep{186, 132, 34, 255};
inline constexpr Colour leather{120, 66, 38, 255};
inline constexpr Colour leatherDark{74, 40, 24, 255};
inline constexpr Colour cream{255, 244, 222, 255};
inline constexpr Colour shadow{0, 0, 0, 255};
}  // namespace pal

Colour mix(Colour a, Colour b, double t);
Colour shade(Colour c, double factor);  // below 1 darker, above 1 lighter
Colour grey(Colour c, double amount);   // towards its own grey by amount 0..1
inline Colour alpha(Colour c, double a) { return c.withAlpha(static_cast<std::uint8_t>(a * 255)); }

// A small repeatable generator, so a scattered scene looks the same every frame.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double unit();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

DrawRect box(double x, double y, double w, double h, Colour fill, Colour fillBottom = colours::none,
             double radius = 0);
void fill(Painter& p, double x, double y, double w, double h, Colour top, Colour bottom = colours::none,
          double radius = 0);
void frame(Painter& p, double x, double y, double w, double h, Colour colour, double width, double radius = 0);
void line(Painter& p, double x1, double y1, double x2, double y2, Colour colour, double width);

// A soft shadow under a rounded box, spread over `blur` pixels.
void softShadow(Painter& p, double x, double y, double w, double h, double radius, double blur, double strength);
// An ellipse; its outline is thinner along the short axis.
void ellipse(Painter& p, double cx, double cy, double rx, double ry, Colour fill, Colour outline = colours::none,
             double width = 0);
// A round light fading out from its centre.
void glow(Painter& p, double cx, double cy, double radius, Colour colour, double strength);
// Darkened edges, to pull the eye to the middle of a full-screen picture.
void vignette(Painter& p, double x, double y, double w, double h, double strength);

// Any simple polygon, convex or not, in one flat colour.
void polygonAny(Painter& p, const std::vector<Point>& points, Colour colour);
// A simple polygon shaded across the direction (dx, dy): the colour at each
// point follows its position from the shape's lowest to highest extent.
void polygonShaded(Painter& p, const std::vector<Point>& points, double dx, double dy,
                   const std::vector<Colour>& stops, int bands = 14);
// The outline of a polygon as lines.
void outline(Painter& p, const std::vector<Point>& points, Colour colour, double width);

// Text; the size shrinks so that it fits maxWidth.
void label(Painter& p, const std::string& text, double x, double y, double size, Colour colour,
           double maxWidth = 0, Align align = Align::Centre, const std::string& font = "bold");
// Label with a dark shadow one pixel down, readable on any ground.
void embossed(Painter& p, const std::string& text, double x, double y, double size, Colour colour,
              double maxWidth = 0, const std::string& font = "bold");
// The width a text is drawn at, near enough (DejaVu's mean advance).
double textWidth(const Painter& p, const std::string& text, double size, const std::string& font = "bold");

// An icon with a shadow under it; false when the icon is missing.
bool icon(Painter& p, const std::string& name, double cx, double cy, double size, Colour colour,
          double shadowAlpha = 0.45);

// Pieces of scenes.
void planks(Painter& p, double x, double y, double w, double h, Colour base, double plankWidth, bool vertical,
            std::uint32_t seed);
void bricks(Painter& p, double x, double y, double w, double h, Colour base, Colour mortar, double bw, double bh,
            std::uint32_t seed);
void beam(Painter& p, double x, double y, double w, double h, Colour base);
// A sky from the top-left corner down.
void skyGradient(Painter& p, double w, double h, Colour top, Colour bottom);
void lantern(Painter& p, double x, double y, double size);
// A parchment sheet with darker, ragged-looking edges.
void parchment(Painter& p, double x, double y, double w, double h, double radius);
// A bevelled dark wooden plate with a light rim.
void woodPanel(Painter& p, double x, double y, double w, double h, double radius);
// An iron or gold rivet.
void rivet(Painter& p, double x, double y, double r, Colour c = pal::ironLight);

// How a tappable picture looks in each frame: 0 normal, 1 pressed or chosen,
// 2 disabled or locked, 3 bought or maxed.
enum class Look { Normal, Pressed, Disabled, Maxed };
Look lookOf(int frame);

struct PlaqueStyle {
    Colour top, bottom, rim, text;
    bool grain = false;  // wood: lines of grain across the face
};
namespace styles {
inline constexpr PlaqueStyle wood{{168, 114, 66, 255}, {110, 68, 38, 255}, {54, 32, 18, 255}, pal::cream, true};
inline constexpr PlaqueStyle ember{{238, 150, 62, 255}, {184, 88, 30, 255}, {92, 40, 14, 255}, pal::cream};
inline constexpr PlaqueStyle iron{{128, 134, 146, 255}, {76, 80, 90, 255}, {30, 32, 38, 255}, pal::cream};
inline constexpr PlaqueStyle gem{{70, 170, 196, 255}, {30, 104, 140, 255}, {14, 46, 66, 255}, pal::cream};
inline constexpr PlaqueStyle leaf{{120, 170, 80, 255}, {68, 116, 44, 255}, {28, 54, 18, 255}, pal::cream};
inline constexpr PlaqueStyle parchment{{240, 226, 190, 255}, {212, 188, 138, 255}, {110, 76, 40, 255}, pal::ink};
}  // namespace styles

// Where a plaque's face lies once drawn: whatever is drawn on it moves with it.
struct Face {
    double top, height, cy;
};
// A rounded, bevelled plate for a button, sunk when pressed, greyed when
// disabled and gold-rimmed when maxed.
Face plaque(Painter& p, double w, double h, Look look, const PlaqueStyle& style);

// A button picture with its own words and icon on a plaque.
struct LabelledPlaque {
    const char* name;
    const char* label;
    const char* icon;
    PlaqueStyle style;
};
// An icon followed by its label, the pair centred on x = 0 and no wider than maxWidth.
void iconAndLabel(Painter& p, const char* icon, const std::string& label, double cy, double size, double iconSize,
                  double maxWidth, Colour iconInk, Colour textInk);
// A colour drawn on a plaque, as the look wants it (greyed when disabled).
Colour onPlaque(Colour c, Look look);
// A dark card its white words read on: gold-rimmed when chosen, grey when
// locked, a brass frame when bought or maxed.
void darkCard(Painter& p, double w, double h, Look look);
// A padlock over a locked plate.
void padlock(Painter& p, double cx, double cy, double size);

}  // namespace ew::app::kit
