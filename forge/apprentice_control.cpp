#include "forge/apprentice_control.h"

#include "core/game.h"

namespace ew {

void ApprenticeControl::onStep() {
    // Coming back from the background, the checker replaces itself.
    if (gs().RemakeApprentice == 1) {
        gs().RemakeApprentice = 0;
        destroy();
        rt().create<ApprenticeControl>(game());
    }
}

namespace forge {
void requestApprenticeRemake(GameState& s) { s.RemakeApprentice = 1; }
}  // namespace forge

}  // namespace ew
