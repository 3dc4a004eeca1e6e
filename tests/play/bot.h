#pragma once
// The bot: a new player on a fixed seed and clock who plays the game through
// its screens until every unlock is done, revives once and sells again.
#include <string>
#include <vector>

#include "market/unlock_rules.h"
#include "tests/play/player.h"

namespace ew::play {

struct BotOptions {
    std::string clock = "2026-03-10T14:30:00Z";
    std::uint64_t seed = 1;
    // Where to stop: the number of unlocks, and whether to revive then.
    int unlocks = ew::unlocks::total();
    bool revive = true;
    long maxSales = 4000;  // past this the run is a dead end
    CheckPolicy checks{};
};

struct Sample {
    double seconds, gold, renown;
    int unlocks;
};

struct UnlockMark {
    std::string flag;
    double seconds;
    long taps, sales;
};

struct BotRun {
    std::vector<Sample> samples;
    std::vector<UnlockMark> unlocks;
    std::vector<Player::Wait> waits;
    std::vector<Player::Deed> deeds;
    std::vector<std::string> log;  // every command sent, for comparing two runs
    double revivedAt = -1;  // game seconds
    // The first sale after the revival: the gold it brought, the unlocks it met again, the revivals.
    struct AfterRevival {
        double gold = 0;
        int unlocks = 0;
        double revivals = 0;
    } afterRevival;
    Counters counters;
    double gameSeconds = 0, wallSeconds = 0;
};

// Plays until the options say stop; a broken invariant or a dead end throws Failure.
BotRun playthrough(const BotOptions& options);

}  // namespace ew::play
