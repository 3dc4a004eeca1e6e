#pragma once
#include "core/game_object.h"

namespace ew {

// The apprentice checker: lives across screens from start-up on and is made
// anew whenever the game comes back from the background.
class ApprenticeControl final : public GameObject {
public:
    explicit ApprenticeControl(Game& game) : GameObject(game, "apprenticeControl") { persistent = true; }
    void onStep() override;
};

namespace forge {
// Has the apprentice checker replace itself at its next step (RemakeApprentice).
void requestApprenticeRemake(GameState& s);
}  // namespace forge

}  // namespace ew
