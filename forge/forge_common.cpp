#include "forge/forge_common.h"

namespace ew::forge {

DrawText centredText(std::string text, double x, double y, Colour colour) {
    DrawText t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.size = TextSize;
    t.colour = colour;
    t.align = Align::Centre;
    t.valign = VAlign::Middle;
    return t;
}

}  // namespace ew::forge
