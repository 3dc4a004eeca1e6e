/*
 * Draws the bar and then walks a small table of icon and value pairs, moving right by a fixed step
 * for each. The values come straight from the game state at each draw, so nothing here needs
 * telling when they change.
 */
#include "core/gold_display.h"

#include <string>

#include "core/game.h"
#include "core/number_text.h"

namespace ew {

namespace {
// Icons land at 28, 188 and 348, and their numbers start 24 further on, at 52, 212 and 372.
constexpr double FirstIconX = 28, IconSpacing = 160, TextGap = 24, TextSize = 22;
// Room for the number inside its pocket: a long number gets smaller rather
// than running into the next icon.
constexpr double NumberRoom = 96;
}  // namespace

GoldDisplay::GoldDisplay(Game& game) : GameObject(game, "goldDisplay") {
    sprite = "goldDisplay";
    x = BarX;
    y = BarY;
    layer = 50;
}

void GoldDisplay::onDraw(DrawList& list) {
    const GameState& s = gs();
    const struct {
        const char* icon;
        double value;
    } items[] = {{"iconGold", s.Gold}, {"iconRenown", s.Renown}, {"iconGems", s.Gems}};
    list.sprite({sprite, 0, x, y});
    double iconX = FirstIconX;
    for (const auto& item : items) {
        list.sprite({item.icon, 0, iconX, y});
        DrawText number;
        number.text = wholeNumber(item.value);
        number.x = iconX + TextGap;
        number.y = y;
        number.size = TextSize;
        // The first number may reach 52 + 96 = 148, which stops 40 short of the next icon's
        // position.
        number.lineWidth = NumberRoom;
        number.fit = true;
        number.colour = colours::white;
        number.valign = VAlign::Middle;
        list.text(number);
        iconX += IconSpacing;
    }
}

}  // namespace ew
