#include "core/screen_table.h"

namespace ew {

const std::vector<ScreenInfo>& screenTable() {
    static const std::vector<ScreenInfo> screens{
        {"first"},           {"splash"},       {"config"},       {"smith", true},  {"blacksmith"},
        {"furnace"},         {"workshop"},     {"type"},         {"material"},     {"town"},
        {"merchantDistrict"}, {"market"},      {"ruralCommons"}, {"citySquare"},   {"huntersGuild"},
        {"militiaBarracks"}, {"dukesCourt"},   {"emptyMarket"},  {"shop1"},        {"shop2"},
        {"shop3"},           {"gemSeller"},    {"importer"},     {"mines"},        {"smallCave"},
        {"shallowMine"},     {"ferrousLode"},  {"dwarvenMine"},  {"arcaneCrater"}, {"info"},
        {"settings"},
    };
    return screens;
}

void ScreenContents::build(const std::string& screen, Game& game, Runtime& rt) const {
    auto it = contents_.find(screen);
    if (it == contents_.end()) return;
    for (const Contribution& c : it->second) c(game, rt);
}

}  // namespace ew
