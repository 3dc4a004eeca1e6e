#pragma once

namespace ew {

// The one record of everything the game knows.
struct GameState {
    double GameRun = 0;
};

}  // namespace ew
