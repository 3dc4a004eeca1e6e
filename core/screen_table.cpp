/*
 * Holds the game's fixed list of screens and, when a screen is to be built, runs what was
 * registered for it. The table gives the layout as plain data, while ScreenContents maps a
 * screen's name to the builders added for it. The two meet only through that name, so a builder
 * added under a misspelt one is stored without complaint.
 */
#include "core/screen_table.h"

namespace ew {

namespace {
// Signs stand in a column down the middle; a single shortcut sits in the
// bottom-right corner, clear of whatever the screen shows.
constexpr double SignX = 240, Row1 = 230, Row2 = 350, Row3 = 470, Row4 = 590;
constexpr double CornerX = 330, CornerY = 750;
}  // namespace

// The table is built on the first call and then lasts, unchanged, as long as the program. Pointers
// from screenInfo and references to its rows stay valid for that reason, so this must go on
// returning the one static vector and not a copy.
const std::vector<Screen>& screenTable() {
    // clang-format off
    static const std::vector<Screen> screens{
{.name = "first", .goldBar = false, .backButton = false},
        {.name = "splash", .goldBar = false, .backButton = false},
        {.name = "config", .goldBar = false, .backButton = false},
        {.name = "smith", .kept = true},
        {.name = "blacksmith", .backButton = false, .buttons = {
                      {"smithButton", SignX, Row1},
                      {"furnaceButton", SignX, Row2},
                      {"workshopButton", SignX, Row3},
                      {"townButton", SignX, Row4}}},
        {.name = "furnace"},
        {.name = "workshop", .goldBar = false, .buttons = {{"ledgerButton", SignX, Row4}}},
        {.name = "ledger", .goldBar = false},
        {.name = "type"},
        {.name = "material"},
        {.name = "town", .buttons = {{"merchantDistrictButton", SignX, Row1}, {"minesButton", SignX, Row2}}},
        {.name = "merchantDistrict", .buttons = {
                      {"marketButton", SignX, Row1},
                      {"shopButton", SignX, Row2},
                      {"docksButton", SignX, Row3},
                      {"townButton", SignX, Row4}}},
        {.name = "market", .buttons = {{"blacksmithButton", CornerX, CornerY}}},
        {.name = "ruralCommons"},
        {.name = "citySquare"},
        {.name = "huntersGuild"},
        {.name = "militiaBarracks"},
        {.name = "dukesCourt"},
        {.name = "emptyMarket", .buttons = {{"smithButton", CornerX, CornerY}}},
        {.name = "shop1"},
        {.name = "shop2"},
        {.name = "shop3"},
        {.name = "gemSeller"},
        {.name = "importer"},
        {.name = "mines", .buttons = {{"townButton", CornerX, CornerY}}},
        {.name = "smallCave"},
        {.name = "shallowMine"},
        {.name = "ferrousLode"},
        {.name = "dwarvenMine"},
        {.name = "arcaneCrater"},
        {.name = "info", .goldBar = false, .backButton = false},
        {.name = "settings", .goldBar = false},
    };
    // clang-format on
    return screens;
}

// Compares whole names, case included, and gives null for a name no row has.
const Screen* screenInfo(std::string_view name) {
    for (const Screen& s : screenTable())
        if (s.name == name) return &s;
    return nullptr;
}

// Each name comes once, in the map's sorted order, not in the table's order or the order of
// adding.
std::vector<std::string> ScreenContents::screens() const {
    std::vector<std::string> names;
    for (const auto& [name, contributions] : contents_) names.push_back(name);
    return names;
}

// A screen nothing was added to builds nothing and is no error; find, unlike operator[], leaves
// the map unchanged.
void ScreenContents::build(const std::string& screen, Game& game, Runtime& rt) const {
    auto it = contents_.find(screen);
    if (it == contents_.end()) return;
    for (const Contribution& c : it->second) c(game, rt);
}

}  // namespace ew
