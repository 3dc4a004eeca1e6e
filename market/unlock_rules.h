#pragma once
#include <array>
#include <span>
#include <string_view>

#include "core/game_state.h"

namespace ew {

class Game;

// What a sale must show for a rule to hold; a field left at its default
// asks nothing. The rules test the weapon still on the anvil and the totals
// the player will have once paid.
struct UnlockCondition {
    std::array<std::string_view, 3> types{};  // any of these (none: any type)
    std::string_view metal;                   // the metal's text ("": any)
    int minMetalQuality = 0;
    int minGrade = 0;  // grade quality, 0 F .. 8 AA
    int minStone = 0;
    std::string_view screen;  // sold on this market screen ("": anywhere)
    bool allWishes = false;   // type, metal and grade wishes of the client all met
    double minSellTotal = 0;
    double minRenownAfter = 0;  // Renown + SellTotal
    double minGoldAfter = 0;    // Gold + SellTotal
    bool byMines = false;       // never at a sale: granted by the mines
};

// An offer level a rule raises, only ever upwards.
struct LevelRaise {
    double GameState::*level = nullptr;
    double to = 0;
};

using BoxLines = std::array<std::string_view, 3>;

// One of the 33 unlocks: its flag (saved under "unlocks"), its pending
// announcement, when it holds, what it raises and the lines of its box.
struct UnlockRule {
    int number;
    std::string_view goal;  // what it opens, as the ledger names it
    double GameState::*flag;
    double GameState::*pending;  // null for the mines' rule, shown at once
    UnlockCondition when;
    LevelRaise raises;
    BoxLines saleLines;
    BoxLines chainedLines;  // empty: the sale wording serves both
    bool apprentice = false;        // the apprentice's picture above the box
    bool apprenticeJoins = false;   // the first apprentice comes with it, and his explanation page after it
};

// What a sale hands to the rules.
struct SaleFacts {
    std::string_view screen;
    bool allWishes = false;
    double sellTotal = 0;
};

namespace unlocks {

// How many unlocks there are: the rows of the rule table.
int total();

// The rules in their fixed order: the order of the check and of the boxes.
std::span<const UnlockRule> rules();
const UnlockRule* ruleFor(double GameState::*flag);
bool holds(const UnlockRule& rule, const GameState& gs, const SaleFacts& sale);

// The check at a sale, before payment: every rule not yet met whose condition
// holds is unlocked, raises its level, and its announcement waits. Writes the
// new flags, levels and "totalunlocks" in one opening, even when nothing is new.
void checkAtSale(Game& game, const SaleFacts& sale);

// Announcements still waiting for their box.
int pendingCount(const GameState& gs);

// The second furnace, earned in the Shallow Mine: the mines call this when
// the result of a run there is dismissed. It sets and saves the flag, raises
// the furnace offer to 2, counts the unlock once, and opens its announcement
// box at once; dismissing that box leads from the mine back to the mines.
// Does nothing when the furnace is already unlocked.
void grantSecondFurnace(Game& game);

}  // namespace unlocks
}  // namespace ew
