#pragma once
#include <string>

#include "platform/draw_list.h"

namespace ew::markets {

// A line of the trade's text anchored at (x, y), centred on its middle
// unless told otherwise; lineWidth above 0 wraps it, fit keeps it on one row.
inline DrawText text(std::string words, double x, double y, double size, Colour colour, Align align = Align::Centre,
                     VAlign valign = VAlign::Middle) {
    DrawText t;
    t.text = std::move(words);
    t.x = x;
    t.y = y;
    t.size = size;
    t.colour = colour;
    t.align = align;
    t.valign = valign;
    return t;
}

}  // namespace ew::markets
