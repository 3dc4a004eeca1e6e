#pragma once
// The monkey: random presses, moves and releases, taps on live objects,
// walks to every screen, pauses, returns, restarts and clock jumps, from a
// chosen starting save, with the game's invariants checked after each.
#include <cstdint>
#include <map>
#include <string>

#include "tests/play/player.h"

namespace ew::play {

enum class Start { NewPlayer, MidGame, AllUnlocked };
const char* startName(Start s);
// The starting saves, as "config.ini" texts (empty for a new player).
std::string startingSave(Start s);

struct MonkeyOptions {
    Start start = Start::NewPlayer;
    long actions = 2000;
    std::uint64_t seed = 1;
    CheckPolicy checks{};
};

struct MonkeyRun {
    long actions = 0;
    std::map<std::string, long> screens;  // actions taken on each screen
    long boxesClosed = 0, relaunches = 0, pauses = 0;
    Counters counters;
};

MonkeyRun monkey(const MonkeyOptions& options);

}  // namespace ew::play
