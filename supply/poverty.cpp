#include "supply/poverty.h"

#include "core/catalogue.h"
#include "core/game.h"
#include "core/message_box.h"
#include "core/open_boxes.h"

namespace ew {

bool outOfResources(const GameState& s) {
    // Gold or a weapon in work is enough to go on.
    if (s.Gold >= 30 || !s.CurrentWeaponType.empty()) return false;
    for (const Metal& m : catalogue::metals) {
        // A metal without an unlock field is always open. For an open one, 1 bar and 1 ore already
        // make 2.
        const bool open = !m.unlock || s.*m.unlock == 1;
        // The whole load counts for every metal, whatever metal it is.
        if (open && s.*m.bar + s.*m.ore + s.OreInFurnaceAmount >= 2) return false;
    }
    return true;
}

PovertyControl::PovertyControl(Game& game) : GameObject(game, "povertyControl") {}

void PovertyControl::onStep() {
    GameState& s = gs();
    // One box at a time: the rescue waits for whatever is up to close.
    if (!outOfResources(s) || anyBoxOpen(rt())) return;
    openOkBox(game(), "How did you run out of resources?", "Anyway, you manage to scrounge up two",
              "copper ore. Head to the furnace!");
    s.CopperOre += 2;
    game().save().write(s, &GameState::CopperOre);
}

}  // namespace ew
