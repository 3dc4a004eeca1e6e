#pragma once
#include "core/game_object.h"

namespace ew {

// The tutorial controller: lives across screens from start-up on.
class TutorialControl final : public GameObject {
public:
    explicit TutorialControl(Game& game) : GameObject(game, "tutorialControl") { persistent = true; }
    void onStep() override;
};

namespace forge {
// Has the tutorial controller replace itself at its next step (RemakeTutorial).
void requestTutorialRemake(GameState& s);
}  // namespace forge

}  // namespace ew
