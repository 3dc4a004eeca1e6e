#pragma once
// What must hold after every frame of play, whatever was touched.
#include <map>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/save_keys.h"
#include "tests/harness.h"

namespace ew::play {

// No gold, gems, bars or ore below zero; every edge within its cap;
// TotalUnlocks equal to the unlock flags set, at most the number of unlocks. The first broken
// one, said in words, or nothing.
std::optional<std::string> brokenInvariant(Game& game, Runtime& rt);

// "config.ini" on disk read whole, and every key it holds that a field keeps
// equal to that field in memory. The weapon's record and its bonus pools are
// saved once a second of the anvil shown (and when it is left), so they may
// lag by that many of `anvilFrame`; everything else is written the moment it
// changes. The first lasting difference, or nothing.
class SaveFileWatch {
public:
    std::optional<std::string> check(test::Scene& scene, long frame, long anvilFrame);

private:
    struct Lag {
        long since;        // the anvil frame the difference was first seen
        std::string disk;  // what the file held then
    };
    std::map<const SaveKey*, Lag> lagging_;
};

// The number of unlock flags set.
int unlockFlagsSet(const GameState& s);

}  // namespace ew::play
