#include "core/gold_display.h"

#include <charconv>
#include <cmath>

#include "core/game.h"

namespace ew {

namespace {
constexpr double FirstIconX = 28, IconSpacing = 160, TextGap = 24, TextSize = 22;
}

GoldDisplay::GoldDisplay(Game& game) : GameObject(game, "goldDisplay") {
    sprite = "goldDisplay";
    x = BarX;
    y = BarY;
    layer = 50;
}

std::string wholeNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::round(value) + 0.0, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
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
        number.colour = colours::white;
        number.valign = VAlign::Middle;
        list.text(number);
        iconX += IconSpacing;
    }
}

}  // namespace ew
