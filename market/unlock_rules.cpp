/*
 * Decides which unlocks a sale earns and records them. A single table holds each rule's condition,
 * the state field it sets, the level it may raise and the lines that announce it. At a sale,
 * checkAtSale tests the rows with holds, passes those that are met to unlock and marks them
 * pending for the announcements that follow. The second furnace takes its own way through
 * grantSecondFurnace, which uses the same unlock step but opens its box directly. The number of
 * rows is also the number of unlocks there are to earn.
 */
#include "market/unlock_rules.h"

#include <algorithm>

#include "core/game.h"
#include "market/announcements.h"

namespace ew::unlocks {

namespace {

using G = GameState;
// Shared lines of the three-line announcements. A row puts its own words in the middle, as in
// "Congrats, you unlocked", "the Spade blueprint for", "purchase in town!".
constexpr std::string_view Congrats = "Congrats, you unlocked", InTown = "purchase in town!";
constexpr std::string_view NewMarket = "to sell weapons to!";
// Used whole by the furnace rows, 16, 22, 29 and 33, so a change here shows in all four boxes.
constexpr BoxLines NewFurnace{Congrats, "a new Furnace for", InTown};

// Rows name only what a rule asks; every other field keeps its default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// Rule 33 comes last: the mines grant it, the sale never tests it.
const UnlockRule table[] = {
    {1, "Bronze", &G::BronzeUnlocked, &G::BronzeNeedsUnlocking, {.types = {"knife"}, .minGrade = 3}, {},
     {Congrats, "smelting Bronze ore", "and buying Bronze bars!"}},
    {2, "Medium Sandstone", &G::MedSandUnlocked, &G::MedSandNeedsUnlocking, {.types = {"knife"}, .minMetalQuality = 2},
     {&G::CurrentStoneUnlocked, 2}, {Congrats, "Medium Sandstone for", InTown}},
    {3, "Spade blueprint", &G::SpadeUnlocked, &G::SpadeNeedsUnlocking, {.minStone = 2}, {},
     {Congrats, "the Spade blueprint for", InTown}},
    {4, "Finishing Sandstone", &G::FinSandUnlocked, &G::FinSandNeedsUnlocking, {.minSellTotal = 130}, {&G::CurrentStoneUnlocked, 3},
     {Congrats, "Finishing Sandstone for", InTown}},
    {5, "Wood Axe blueprint", &G::WoodaxeUnlocked, &G::WoodaxeNeedsUnlocking, {.minStone = 3}, {},
     {Congrats, "the Wood Axe blueprint for", InTown}},
    {6, "Iron and the Shallow Mine", &G::IronUnlocked, &G::IronNeedsUnlocking,
     {.minMetalQuality = 2, .screen = "ruralCommons", .allWishes = true}, {},
     {"Congrats, you unlocked smelting", "Iron ore, buying Iron bars,", "and the Shallow Mine!"},
     {Congrats, "smelting Iron ore", "and buying Iron bars!"}},
    {7, "Rough Granite", &G::RouGranUnlocked, &G::RouGranNeedsUnlocking, {.metal = "iron", .minGrade = 4},
     {&G::CurrentStoneUnlocked, 4}, {Congrats, "Rough Granite for", InTown}},
    {8, "City Square market", &G::CitySquareUnlocked, &G::CitySquareNeedsUnlocking, {.minGrade = 8}, {},
     {Congrats, "the City Square market", NewMarket}},
    {9, "Rapier blueprint", &G::RapierUnlocked, &G::RapierNeedsUnlocking, {.minRenownAfter = 2000}, {},
     {Congrats, "the Rapier blueprint for", InTown}},
    {10, "Medium Granite", &G::MedGranUnlocked, &G::MedGranNeedsUnlocking, {.types = {"rapier"}}, {&G::CurrentStoneUnlocked, 5},
     {Congrats, "Medium Granite for", InTown}},
    {11, "Arrowheads blueprint", &G::ArrowheadsUnlocked, &G::ArrowheadsNeedsUnlocking, {.types = {"rapier"}, .minGrade = 5}, {},
     {Congrats, "the Arrowheads blueprint for", InTown}},
    {12, "Finishing Granite", &G::FinGranUnlocked, &G::FinGranNeedsUnlocking, {.minGrade = 4, .minStone = 5},
     {&G::CurrentStoneUnlocked, 6}, {Congrats, "Finishing Granite for", InTown}},
    {13, "Broadsword blueprint", &G::BroadswordUnlocked, &G::BroadswordNeedsUnlocking, {.screen = "citySquare", .allWishes = true}, {},
     {Congrats, "the Broadsword blueprint for", InTown}},
    {14, "Hunters Guild market", &G::HuntersGuildUnlocked, &G::HuntersGuildNeedsUnlocking, {.types = {"wood axe"}, .minGrade = 6}, {},
     {Congrats, "the Hunters Guild market", NewMarket}},
    {15, "Steel and the Ferrous Lode", &G::SteelUnlocked, &G::SteelNeedsUnlocking, {.screen = "huntersGuild", .allWishes = true}, {},
     {"Congrats, you unlocked smelting", "Fused Iron ore, buying Steel bars,", "and the Ferrous Lode mine!"},
     {Congrats, "smelting Steel ore", "and buying Steel bars!"}},
    {16, "Furnace 3", &G::Furnace3Unlocked, &G::Furnace3NeedsUnlocking,
     {.types = {"wood axe", "arrowheads", "battleaxe"}, .screen = "huntersGuild"}, {&G::CurrentFurnaceUnlocked, 3},
     NewFurnace},
    {17, "Rough Diamond", &G::RouDiamUnlocked, &G::RouDiamNeedsUnlocking, {.metal = "steel", .minGrade = 4},
     {&G::CurrentStoneUnlocked, 7}, {Congrats, "Rough Diamond for", InTown}},
    {18, "Battleaxe blueprint", &G::BattleaxeUnlocked, &G::BattleaxeNeedsUnlocking, {.minGrade = 3, .minStone = 7}, {},
     {Congrats, "the Battleaxe blueprint for", InTown}},
    {19, "Darksteel and the Dwarven Mine", &G::DarksteelUnlocked, &G::DarksteelNeedsUnlocking, {.minGrade = 3, .minStone = 6}, {},
     {"Congrats, you unlocked smelting", "Obsidium ore, buying Darksteel bars,", "and the Dwarven Mine!"},
     {Congrats, "smelting Darksteel ore", "and buying Darksteel bars!"}},
    {20, "Militia Barracks market", &G::MilitiaBarracksUnlocked, &G::MilitiaBarracksNeedsUnlocking, {.minGoldAfter = 1000}, {},
     {Congrats, "the Militia Barracks market", NewMarket}},
    {21, "Medium Diamond", &G::MedDiamUnlocked, &G::MedDiamNeedsUnlocking, {.types = {"broadsword"}, .minGrade = 4},
     {&G::CurrentStoneUnlocked, 8}, {Congrats, "Medium Diamond for", InTown}},
    {22, "Furnace 4", &G::Furnace4Unlocked, &G::Furnace4NeedsUnlocking, {.minRenownAfter = 5000},
     {&G::CurrentFurnaceUnlocked, 4}, NewFurnace},
    {23, "Halberd blueprint", &G::HalberdUnlocked, &G::HalberdNeedsUnlocking, {.metal = "darksteel", .minGrade = 4}, {},
     {Congrats, "the Halberd blueprint for", InTown}},
    {24, "Mithril", &G::MithrilUnlocked, &G::MithrilNeedsUnlocking, {.types = {"halberd"}, .minGrade = 4}, {},
     {Congrats, "smelting Mithril ore", "and buying Mithril bars!"}},
    {25, "Duke's Court market", &G::DukesCourtUnlocked, &G::DukesCourtNeedsUnlocking,
     {.types = {"broadsword"}, .metal = "mithril", .minGrade = 7}, {},
     {Congrats, "the Duke's Court market", NewMarket}},
    {26, "Greatsword blueprint", &G::GreatswordUnlocked, &G::GreatswordNeedsUnlocking,
     {.types = {"halberd"}, .metal = "mithril", .minGrade = 5}, {},
     {Congrats, "the Greatsword blueprint for", InTown}},
    {27, "Finishing Diamond", &G::FinDiamUnlocked, &G::FinDiamNeedsUnlocking,
     {.types = {"greatsword"}, .metal = "mithril", .minGrade = 5}, {&G::CurrentStoneUnlocked, 9},
     {Congrats, "Finishing Diamond for", InTown}},
    // The weakest metal, not mithril: a copper greatsword of grade AA.
    {28, "Starmetal and the Arcane Crater", &G::StarmetalUnlocked, &G::StarmetalNeedsUnlocking,
     {.types = {"greatsword"}, .metal = "copper", .minGrade = 8}, {},
     {"Congrats, you unlocked smelting", "Starmetal ore, buying Starmetal bars,", "and the Arcane Crater mine!"},
     {Congrats, "smelting Starmetal ore", "and buying Starmetal bars!"}},
    {29, "Furnace 5", &G::Furnace5Unlocked, &G::Furnace5NeedsUnlocking,
     {.types = {"greatsword"}, .metal = "starmetal", .minGrade = 4}, {&G::CurrentFurnaceUnlocked, 5}, NewFurnace},
    {30, "An apprentice", &G::Apprentice1Unlocked, &G::Apprentice1NeedsUnlocking, {.minRenownAfter = 1000},
     {&G::CurrentApprenticeUnlocked, 1},
     {"Hi, I'm a big fan of", "your work! I'd like to", "become your apprentice."}, {}, true, true},
    {31, "Apprentice upgrades", &G::Apprentice2Unlocked, &G::Apprentice2NeedsUnlocking, {.minRenownAfter = 4000},
     {&G::CurrentApprenticeUnlocked, 2},
     {"Hey, I just heard that there", "are new upgrades in town to buy", "so that I can work faster!"}, {}, true},
    {32, "More apprentice upgrades", &G::Apprentice3Unlocked, &G::Apprentice3NeedsUnlocking, {.minRenownAfter = 7000},
     {&G::CurrentApprenticeUnlocked, 3},
     {"Even more new upgrades just", "unlocked for me in town so", "that I can work even faster!"}, {}, true},
    {33, "Furnace 2", &G::Furnace2Unlocked, nullptr, {.byMines = true}, {&G::CurrentFurnaceUnlocked, 2}, NewFurnace},
};
#pragma GCC diagnostic pop

// Records one unlock in the state and the batch. It does not look whether the flag is already set,
// so callers must test that first, or the unlock would be counted twice.
void unlock(GameState& s, const UnlockRule& rule, SaveFile::Batch& batch) {
    s.*rule.flag = 1;
    batch.put(rule.flag);
    // Rows without a level leave the member pointer null, so it is tested before it is used. A
    // level only rises, because rules can be met out of order: an iron weapon of grade quality 4
    // sold for 100 meets rule 7 and sets the stone level to 4, and when a sale of 130 later meets
    // rule 4, its 3 changes nothing.
    if (LevelRaise r = rule.raises; r.level && s.*r.level < r.to) {
        // The first apprentice joins without being bought, when none was offered before.
        if (rule.apprenticeJoins) {
            // Reached only while the apprentice level is below 1, so rule 30 has to stand before
            // 31 and 32. One sale may take Renown from 900 to 4100 and meet both 30 and 31; were
            // 31 handled first, the level would already be 2 and no apprentice would join.
            s.Apprentice = 1;
            batch.put(&GameState::Apprentice);
        }
        s.*r.level = r.to;
        batch.put(r.level);
    }
    // Held at the number of rows, so the unlocks remaining on the medal cannot fall below 0
    // through this step. The new total is not put in the batch here; both callers do that after
    // their last unlock.
    s.TotalUnlocks = std::min<double>(total(), s.TotalUnlocks + 1);
}

}  // namespace

std::span<const UnlockRule> rules() { return table; }

// Counted from the table, 33 at present. The medal compares TotalUnlocks with it, so each row
// added also raises what a player must unlock before reviving.
int total() { return static_cast<int>(std::size(table)); }

// Finds the rule by the state field it sets, not by its number; null when no row sets that field.
const UnlockRule* ruleFor(double GameState::*flag) {
    for (const UnlockRule& r : table)
        if (r.flag == flag) return &r;
    return nullptr;
}

// Tells whether a sale meets a rule, without changing anything. Each condition a row leaves at its
// default lets the sale through, and those it names must all be met together.
bool holds(const UnlockRule& rule, const GameState& s, const SaleFacts& sale) {
    const UnlockCondition& c = rule.when;
    // The mines' row names no other condition, so it has to be turned down here before the
    // defaults let it through.
    if (c.byMines) return false;
    // An empty first entry means that the type does not matter. Otherwise one match is enough, as
    // in rule 16, where a wood axe, arrowheads or a battleaxe will do.
    if (c.types[0] != "" && std::find(c.types.begin(), c.types.end(), s.CurrentWeaponType) == c.types.end())
        return false;
    // Needed even after the type test: a row with one type leaves its other entries empty, and an
    // empty weapon type would match those.
    if (s.CurrentWeaponType.empty()) return false;
    // The metal must be the very one named, while qualities and stone are minimums. Renown and
    // Gold are taken as they will be after payment: 1900 Renown and a price of 100 reach the 2000
    // of rule 9. minSellTotal looks at this sale alone, so two sales of 70 do not reach 130.
    return (c.metal.empty() || s.CurrentWeaponMaterial == c.metal) &&
           s.CurrentWeaponMaterialQuality >= c.minMetalQuality && s.CurrentWeaponGradeQuality >= c.minGrade &&
           s.Stone >= c.minStone && (c.screen.empty() || sale.screen == c.screen) &&
           (!c.allWishes || sale.allWishes) && sale.sellTotal >= c.minSellTotal &&
           s.Renown + sale.sellTotal >= c.minRenownAfter && s.Gold + sale.sellTotal >= c.minGoldAfter;
}

// Must be called while the weapon is still on the anvil and the price is not yet paid. One sale
// can earn several unlocks: a first knife of metal quality 2 and grade quality 3 meets rules 1 and
// 2 at least. What unlock changes is not read by holds, so one row's unlock cannot make a later
// row hold in the same pass.
void checkAtSale(Game& game, const SaleFacts& sale) {
    GameState& s = game.state();
    auto batch = game.save().batch(s);
    for (const UnlockRule& rule : table) {
        // A row without a pending field is not for sales, and the null test has to come before
        // that field is used. The flag test keeps an unlock from being counted or announced again.
        if (!rule.pending || s.*rule.flag != 0 || !holds(rule, s, sale)) continue;
        unlock(s, rule, batch);
        s.*rule.pending = 1;
        s.UnlockDisplayAmount += 1;
    }
    // Put once after the loop, when the total is final, even if this sale earned nothing.
    batch.put(&GameState::TotalUnlocks);
}

// Counts the announcements still waiting. The second furnace has no pending field, so it is left
// out here even while its box is due.
int pendingCount(const GameState& s) {
    return static_cast<int>(
        std::count_if(std::begin(table), std::end(table), [&](const UnlockRule& r) { return r.pending && s.*r.pending == 1; }));
}

// Gives the second furnace outside a sale. A repeated call finds the flag at 1 and neither counts
// the unlock nor opens the box again.
void grantSecondFurnace(Game& game) {
    GameState& s = game.state();
    // The search result is used without a test, so the table must keep a row with byMines set; the
    // first one is taken.
    const UnlockRule& rule = *std::find_if(std::begin(table), std::end(table),
                                           [](const UnlockRule& r) { return r.when.byMines; });
    if (s.*rule.flag == 1) return;
    {
        auto batch = game.save().batch(s);
        // If rule 16 or a later furnace came first, the furnace level stays at 3 or more, but the
        // flag, the total and the box still follow.
        unlock(s, rule, batch);
        batch.put(&GameState::TotalUnlocks);
    }
    // Raised by hand because this row skips checkAtSale, and before the box opens, so that the
    // count already includes it.
    s.UnlockDisplayAmount += 1;
    openUnlockBox(game, rule, rule.saleLines);
}

}  // namespace ew::unlocks
