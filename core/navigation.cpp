/*
 * Moves the player between screens by looking up tables of buttons and destinations. Plain buttons
 * go straight to their target, the back button picks its destination from the current screen, and
 * entrance buttons may pass through the info screen on a first visit. Screens make these buttons
 * by kind through makeNavigation, which finds the right class and places the object. Choices and
 * first-visit flags live in the shared game state, so the buttons change it along with the screen.
 */
#include "core/navigation.h"

#include <algorithm>
#include <stdexcept>

#include "core/game.h"
#include "core/groups.h"
#include "core/page_box.h"
#include "core/sprites.h"

namespace ew {

namespace {

// Both views must refer to text that outlives the static table, as the string literals below do.
struct NavRow {
    std::string_view kind;
    std::string_view target;
};

const std::vector<NavRow>& navTable() {
    static const std::vector<NavRow> rows{
        {"townButton", "town"},         {"merchantDistrictButton", "merchantDistrict"},
        {"marketButton", "market"},     {"blacksmithButton", "blacksmith"},
        {"workshopButton", "workshop"}, {"smithButton", "smith"},
        {"ledgerButton", "ledger"},
    };
    return rows;
}

}  // namespace

// Being a function-local static, the list is built on first use and so is ready when backTable is
// being filled.
const std::vector<std::string_view>& mineScreens() {
    static const std::vector<std::string_view> mines{"smallCave", "shallowMine", "ferrousLode", "dwarvenMine",
                                                     "arcaneCrater"};
    return mines;
}

Background::Background(Game& game, std::string_view screen) : GameObject(game, "background") {
    sprite = "background_" + std::string(screen);
    layer = -100;
    // The picture covers the whole 480 x 800 screen from its centre; no touch box.
    x = 240;
    y = 400;
}

NavButton::NavButton(Game& game, std::string kind, std::string target)
    : Button(game, std::move(kind)), target_(std::move(target)) {
    // Reads the stored kind, since the parameter of the same name has already been moved from.
    sprite = this->kind();
}

void NavButton::onCreate() { fitToSprite(*this); }

void NavButton::act() {
    rt().gotoScreen(target_);
}

// The first row naming the screen wins. The last row names none and serves as the fallback, so it
// must stay last.
const std::vector<BackRow>& backTable() {
    static const std::vector<BackRow> rows{
        {{"type", "settings"}, "smith", BackAlso::ClearType},
        {{"material"}, "type", BackAlso::ClearMaterial},
        {{"market"}, "merchantDistrict"},
        {{"shop1", "shop2", "shop3"}, "merchantDistrict"},
        {{"gemSeller", "importer"}, "merchantDistrict"},
        {mineScreens(), "mines"},
        {{"ledger"}, "workshop"},
        {{}, "blacksmith"},
    };
    return rows;
}

// From "smallCave" this finds the row to "mines"; "mines" itself is in no row, so it falls through
// to "blacksmith".
const BackRow& backRowFor(std::string_view screen) {
    const std::vector<BackRow>& rows = backTable();
    for (const BackRow& row : rows)
        if (std::find(row.from.begin(), row.from.end(), screen) != row.from.end()) return row;
    return rows.back();
}

BackButton::BackButton(Game& game) : Button(game, "backButton") {
    sprite = "backButton";
    // Lets an open information box switch this button off, so the player cannot leave from under
    // it.
    joinGroup(groups::SilencedByPage);
}

void BackButton::onCreate() { fitToSprite(*this); }

void BackButton::act() {
    // An armed tap leads to the blacksmith from whatever screen it is on; the table is not
    // consulted and no choice is cleared.
    if (armedTap()) {
        // The anvil is kept between visits: what the tutorial silenced there
        // while it waited for this tap wakes for the player's return.
        rt().forGroup(groups::SmithWork, [](Object& o) { o.Active = 1; });
        rt().gotoScreen("blacksmith");
        return;
    }
    const BackRow& row = backRowFor(rt().screen());
    GameState& s = gs();
    if (row.also == BackAlso::ClearType) s.TypeChosen = "";
    // Material and quality are one choice, so they are cleared together; a quality left behind
    // would attach to the next material.
    if (row.also == BackAlso::ClearMaterial) {
        s.MaterialChosen = "";
        s.MaterialQualityChosen = 0;
    }
    rt().gotoScreen(std::string(row.to));
}

// A null flag means no first-visit page. Otherwise the last number becomes NextRoomInfo, which
// selects the paragraph shown and the screen the information OK leads to.
const std::vector<EntranceRow>& entranceTable() {
    static const std::vector<EntranceRow> rows{
        {"minesButton", "mines", &GameState::FirstTimeMines, 8},
        {"shopButton", "shop1", &GameState::FirstTimeShop, 10},
        {"docksButton", "gemSeller", &GameState::FirstTimeDocks, 14},
        {"furnaceButton", "furnace", nullptr, 0},
    };
    return rows;
}

EntranceButton::EntranceButton(Game& game, const EntranceRow& row) : Button(game, std::string(row.kind)), row_(row) {
    sprite = kind();
}

void EntranceButton::onCreate() { fitToSprite(*this); }

void EntranceButton::act() {
    GameState& s = gs();
    // The null test must come first, as the furnace row has no flag to read. With FirstTimeMines
    // at 1, a tap on the mines button clears it, sets NextRoomInfo to 8 and opens "info"; the next
    // tap goes straight to "mines".
    if (row_.firstTime && s.*row_.firstTime == 1) {
        s.*row_.firstTime = 0;
        // Written before leaving, so the page does not wait for some later save to be marked as
        // seen.
        game().save().write(s, row_.firstTime);
        s.NextRoomInfo = row_.nextRoomInfo;
        rt().gotoScreen("info");
        return;
    }
    rt().gotoScreen(std::string(row_.target));
}

// Kinds must be unique across the tables: each match creates an object, but only the last one made
// is placed. An unknown kind throws instead of leaving a screen without its button.
void makeNavigation(Game& game, std::string_view kind, double x, double y) {
    Runtime& rt = game.runtime();
    Object* made = nullptr;
    if (kind == "backButton") made = &rt.create<BackButton>(game);
    for (const NavRow& row : navTable())
        if (row.kind == kind) made = &rt.create<NavButton>(game, std::string(row.kind), std::string(row.target));
    for (const EntranceRow& row : entranceTable())
        if (row.kind == kind) made = &rt.create<EntranceButton>(game, row);
    if (!made) throw std::invalid_argument("no navigation button of kind \"" + std::string(kind) + "\"");
    made->x = x;
    made->y = y;
}

void makeBackButton(Game& game) {
    constexpr double BackX = 60, BackY = 752;
    makeNavigation(game, "backButton", BackX, BackY);
}

}  // namespace ew
