/*
 * Draws a panel of centred lines, the game's name and tag line above its credits, and adds it to
 * the workshop screen. The lines table drives the layout too: the panel's height and each line's
 * place follow from its size and order.
 */
#include "core/credits.h"

#include <array>
#include <string_view>

#include "core/board_palette.h"
#include "core/game.h"
#include "core/text_size.h"

namespace ew {

namespace {

struct Line {
    std::string_view text;
    double size;
    Colour colour;
};

using namespace board_palette;

constexpr std::array<std::string_view, 4> credits{
    "Icons: Game Icons (game-icons.net)",
    "by Lorc, Delapouite and others,",
    "licensed under CC BY 3.0",
    "Fonts: DejaVu",
};

// Lines of the notice, top to bottom.
constexpr std::array<Line, 8> lines{{
    {GameName, 40, Ember},
    {GameTagLine, 20, Parchment},
    {"", 20, Parchment},
    {"Credits", 28, Ember},
    {credits[0], 20, Parchment},
    {credits[1], 20, Parchment},
    {credits[2], 20, Parchment},
    {credits[3], 20, Parchment},
}};

constexpr double Top = 170, Gap = 44, PanelX = 40, PanelW = 400;
// Larger words take a wider panel, so the longest line keeps its size.
constexpr double LargerPanelX = 20, LargerPanelW = 440;

}  // namespace

std::span<const std::string_view> creditLines() { return credits; }

Credits::Credits(Game& game) : GameObject(game, "credits") {
    x = 240;
    // Midway between the first and last lines: 170 + 44 * 7 / 2 = 324.
    y = Top + Gap * (lines.size() - 1) / 2;
    layer = 1;
}

void Credits::onDraw(DrawList& list) {
    // Eight lines give 44 * 8 + 48 = 400, so the panel runs from 122 to 522, with the last line at
    // 478.
    const double height = Gap * lines.size() + 48;
    const bool larger = text_size::factor(game()) > 1;
    const double panelX = larger ? LargerPanelX : PanelX, panelW = larger ? LargerPanelW : PanelW;
    list.rect({panelX, Top - 48, panelW, height, {40, 26, 16, 220}, {24, 15, 9, 220}, {170, 120, 60, 255}, 3, 18});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line still takes up its Gap, since places come from i.
        if (lines[i].text.empty()) continue;
        DrawText t = textLine(std::string(lines[i].text), x, Top + Gap * i, lines[i].size, lines[i].colour,
                              Align::Centre, panelW - 32);
        // These indexes are the game's name and the Credits heading; they must follow if lines is
        // reordered.
        t.font = i == 0 || i == 3 ? "title" : "sans";
        list.text(t);
    }
}

void installCredits(ScreenContents& contents) {
    contents.add("workshop", [](Game& g, Runtime& rt) { rt.create<Credits>(g); });
}

}  // namespace ew
