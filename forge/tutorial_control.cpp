#include "forge/tutorial_control.h"

#include "core/game.h"

namespace ew {

void TutorialControl::onStep() {
    // Coming back from the background, the controller replaces itself.
    if (gs().RemakeTutorial == 1) {
        gs().RemakeTutorial = 0;
        destroy();
        rt().create<TutorialControl>(game());
    }
}

namespace forge {
void requestTutorialRemake(GameState& s) { s.RemakeTutorial = 1; }
}  // namespace forge

}  // namespace ew
