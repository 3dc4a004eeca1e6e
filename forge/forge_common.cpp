#include "forge/forge_common.h"

#include "core/page_box.h"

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

void tutorialHook(Game& game, int& tutorialGo) {
    if (tutorialGo != 1) return;
    tutorialGo = 0;
    advanceTutorial(game);
}

}  // namespace ew::forge
