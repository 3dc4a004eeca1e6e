/*
 * Collects copies of the strings in a frame's text commands, in drawing order.
 */
#include "platform/draw_list.h"

namespace ew {

std::vector<std::string> DrawList::texts() const {
    std::vector<std::string> out;
    for (const auto& c : commands_)
        if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(t->text);
    return out;
}

}  // namespace ew
