#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/colour.h"

namespace ew {

enum class Align { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };
// A sign drawn in the text's own colour just before its first letter, so that
// what the colour says (a wish met, a price out of reach) reads without it.
enum class Mark { None, Tick, Cross };

// A picture from the sprite catalogue, centred on (x, y).
struct DrawSprite {
    std::string name;
    int frame = 0;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double angle = 0;  // degrees, anticlockwise
    double opacity = 1;
    Colour tint = colours::white;
    bool operator==(const DrawSprite&) const = default;
};

// Text anchored at (x, y) by its alignment; wrapped at lineWidth when that is
// above 0, or with fit kept on one line and made smaller until it is no wider.
// Fitted texts of one fitGroup stand together as a block: all are drawn at
// the size at which the tightest of them fits.
struct DrawText {
    std::string text;
    double x = 0, y = 0;
    double size = 24;  // logical pixels of the font's em
    Colour colour = colours::white;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    double lineWidth = 0;
    std::string font = "sans";
    double opacity = 1;
    double lineSpacing = 0;  // from one wrapped line's top to the next; 0 takes the font's own
    bool fit = false;
    std::string fitGroup{};
    Mark mark = Mark::None;
    bool operator==(const DrawText&) const = default;
};

// The text with a mark before it.
inline DrawText marked(DrawText t, Mark mark) {
    t.mark = mark;
    return t;
}

// One line of text standing on its middle at (x, y), as labels, box lines and
// prices are drawn; with a fit width it shrinks to stay on one row.
inline DrawText textLine(std::string text, double x, double y, double size, Colour colour,
                         Align align = Align::Centre, double fitWidth = 0) {
    DrawText t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.size = size;
    t.colour = colour;
    t.align = align;
    t.valign = VAlign::Middle;
    t.lineWidth = fitWidth;
    t.fit = fitWidth > 0;
    return t;
}

// Axis-aligned rectangle from its top-left corner; a fillBottom with alpha above 0
// makes a vertical gradient from fill to fillBottom.
struct DrawRect {
    double x = 0, y = 0, w = 0, h = 0;
    Colour fill = colours::white;
    Colour fillBottom = colours::none;
    Colour outline = colours::none;
    double outlineWidth = 0;
    double radius = 0;
    double opacity = 1;
    bool operator==(const DrawRect&) const = default;
};

struct DrawLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour = colours::white;
    double width = 1;
    double opacity = 1;
    bool operator==(const DrawLine&) const = default;
};

using DrawCommand = std::variant<DrawSprite, DrawText, DrawRect, DrawLine>;

// What one frame draws, in order; a renderer turns it into pixels.
class DrawList {
public:
    void clear() { commands_.clear(); }
    void sprite(DrawSprite s) { commands_.emplace_back(std::move(s)); }
    void text(DrawText t) { commands_.emplace_back(std::move(t)); }
    void rect(DrawRect r) { commands_.emplace_back(r); }
    void line(DrawLine l) { commands_.emplace_back(l); }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    template <class F>
    void transformTexts(F&& f) {
        for (DrawCommand& c : commands_)
            if (auto* t = std::get_if<DrawText>(&c)) f(*t);
    }
    std::vector<std::string> texts() const;
    bool operator==(const DrawList&) const = default;

private:
    std::vector<DrawCommand> commands_;
};

// Turns a draw list into pixels; the desktop shell's is SDL, tests need none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& list) = 0;
};

}  // namespace ew
