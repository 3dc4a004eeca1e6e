#include "platform/draw_list.h"

namespace ew {

DrawText textLine(std::string text, double x, double y, double size, Colour colour, Align align) {
    DrawText t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.size = size;
    t.colour = colour;
    t.align = align;
    t.valign = VAlign::Middle;
    return t;
}

std::vector<std::string> DrawList::texts() const {
    std::vector<std::string> out;
    for (const auto& c : commands_)
        if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(t->text);
    return out;
}

}  // namespace ew
