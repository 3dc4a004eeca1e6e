#pragma once
#include "core/button.h"
#include "core/game_state.h"

namespace ew {

// The rescue of a player left with nothing to work: two copper ore, once.
class PovertyControl final : public GameObject {
public:
    explicit PovertyControl(Game& game);
    void onStep() override;
};

// Whether a player holds too little of everything to go on: under 30 gold,
// nothing on the anvil, and for every open metal fewer than 2 of bars, ore
// and the furnace's whole load together.
bool outOfResources(const GameState& s);

}  // namespace ew
