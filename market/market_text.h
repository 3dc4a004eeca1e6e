#pragma once
#include <string>

#include "platform/draw_list.h"

namespace ew::markets {

// A line of the trade's text anchored at (x, y), centred on its middle
// unless told otherwise; lineWidth above 0 wraps it, fit keeps it on one row.
inline DrawText text(std::string words, double x, double y, double size, Colour colour, Align align = Align::Centre,
                     VAlign valign = VAlign::Middle) {
    DrawText t = textLine(std::move(words), x, y, size, colour, align);
    t.valign = valign;
    return t;
}

}  // namespace ew::markets
