#include "core/screens_layout.h"

#include <string>

#include "core/game.h"
#include "core/gold_display.h"
#include "core/message_box.h"
#include "core/navigation.h"

namespace ew {

namespace {

constexpr double BackX = 60, BackY = 752;
// Signs stand in a column down the middle; a single shortcut sits in the
// bottom-right corner, clear of whatever the screen shows.
constexpr double SignX = 240, Row1 = 230, Row2 = 350, Row3 = 470, Row4 = 590;
constexpr double CornerX = 330, CornerY = 750;

}  // namespace

const std::vector<ScreenLayout>& screenLayouts() {
    static const std::vector<ScreenLayout> layouts{
        {"smith", true, true, {}},
        {"blacksmith",
         true,
         false,
         {{"smithButton", SignX, Row1},
          {"furnaceButton", SignX, Row2},
          {"workshopButton", SignX, Row3},
          {"townButton", SignX, Row4}}},
        {"furnace", true, true, {}},
        {"workshop", false, true, {}},
        {"type", true, true, {}},
        {"material", true, true, {}},
        {"town", true, true, {{"merchantDistrictButton", SignX, Row1}, {"minesButton", SignX, Row2}}},
        {"merchantDistrict",
         true,
         true,
         {{"marketButton", SignX, Row1},
          {"shopButton", SignX, Row2},
          {"docksButton", SignX, Row3},
          {"townButton", SignX, Row4}}},
        {"market", true, true, {{"blacksmithButton", CornerX, CornerY}}},
        {"ruralCommons", true, true, {}},
        {"citySquare", true, true, {}},
        {"huntersGuild", true, true, {}},
        {"militiaBarracks", true, true, {}},
        {"dukesCourt", true, true, {}},
        {"emptyMarket", true, true, {{"smithButton", CornerX, CornerY}}},
        {"shop1", true, true, {}},
        {"shop2", true, true, {}},
        {"shop3", true, true, {}},
        {"gemSeller", true, true, {}},
        {"importer", true, true, {}},
        {"mines", true, true, {{"townButton", CornerX, CornerY}}},
        {"smallCave", true, true, {}},
        {"shallowMine", true, true, {}},
        {"ferrousLode", true, true, {}},
        {"dwarvenMine", true, true, {}},
        {"arcaneCrater", true, true, {}},
        {"settings", false, true, {}},
    };
    return layouts;
}

void installScreens(ScreenContents& contents) {
    for (const ScreenInfo& screen : screenTable()) {
        const std::string_view name = screen.name;
        contents.add(name, [name](Game& g, Runtime& rt) { rt.create<Background>(g, name); });
    }
    for (const ScreenLayout& layout : screenLayouts()) {
        contents.add(layout.screen, [&layout](Game& g, Runtime& rt) {
            if (layout.goldBar) rt.create<GoldDisplay>(g);
            if (layout.backButton) makeNavigation(g, "backButton", BackX, BackY);
            for (const PlacedButton& b : layout.buttons) makeNavigation(g, b.kind, b.x, b.y);
        });
    }
    contents.add("info", [](Game& g, Runtime&) { openInfoBox(g).forRoom = true; });
}

}  // namespace ew
