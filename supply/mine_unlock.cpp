/*
 * Unlocks the second furnace for a claim dismissed in the Shallow Mine and announces it, in two
 * halves tied by one box purpose. The grant raises the count of unlocks waiting to be shown, and
 * the OK step lowers it again.
 */
#include "supply/mine_unlock.h"

#include "core/game.h"
#include "core/message_box.h"

namespace ew {

inline constexpr std::string_view SecondFurnace = "secondFurnace";

bool grantSecondFurnace(Game& game) {
    GameState& s = game.state();
    if (s.Furnace2Unlocked == 1) return false;
    s.Furnace2Unlocked = 1;
    auto batch = game.save().batch(s);
    // An offer already at 2 or more is left alone, so the grant never lowers it.
    if (s.CurrentFurnaceUnlocked < 2) {
        s.CurrentFurnaceUnlocked = 2;
        batch.put(&GameState::CurrentFurnaceUnlocked);
    }
    batch.put(&GameState::Furnace2Unlocked);
    s.TotalUnlocks += 1;
    batch.put(&GameState::TotalUnlocks);
    s.UnlockDisplayAmount += 1;
    setAllActive(game.runtime(), 0);
    openOkBox(game, "Congrats, you unlocked", "a new Furnace for", "purchase in town!", SecondFurnace);
    return true;
}

void addSecondFurnaceStep(Game& game) {
    game.boxes().addOkStep(std::string(SecondFurnace), {"shallowMine"}, [](Game& g) {
        GameState& s = g.state();
        // Held at 0 or more.
        s.UnlockDisplayAmount = std::max(0.0, s.UnlockDisplayAmount - 1);
        g.runtime().gotoScreen("mines");
    });
}

}  // namespace ew
