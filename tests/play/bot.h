#pragma once
// The bot: a new player on a fixed seed and clock who plays the game through
// its screens as a sensible player would, until every unlock is done, revives
// once and plays the second game to its end.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "market/unlock_rules.h"
#include "tests/play/player.h"

namespace ew::play {

struct BotOptions {
    std::string clock = "2026-03-10T14:30:00Z";
    std::uint64_t seed = 1;
    std::optional<std::string> configIni{};  // a save to start from; none: a new player
    // Where to stop: the number of unlocks, whether to revive then, and
    // whether to play the game after the revival to its end too.
    int unlocks = ew::unlocks::total();
    bool revive = true;
    bool secondGame = false;
    // This many sales without a new unlock is a stall: the run stops there.
    long stallSales = 500;
    // Where a stall's replay file is written; empty: none.
    std::string replayDir{};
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
    long frames = 0;  // of play, waits not counted
};

// Where a run stood when it stopped earning unlocks.
struct Stall {
    std::string why;
    std::string state;    // gold, renown, gems, stone, bars held, unlocks missing
    std::string tried;    // what the bot did since its last unlock, counted
    std::string replay;   // the replay file, when one was written
};

struct BotRun {
    std::vector<Sample> samples;
    std::vector<UnlockMark> unlocks;
    std::vector<UnlockMark> secondUnlocks;  // the game after the revival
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
    std::vector<Stall> stalls;  // at most one: the run stops at it
    Counters counters;
    // Game time, play time and counters when the first game's 33rd unlock came and at the end.
    double gameSeconds = 0, wallSeconds = 0;
    bool finished = false;  // reached what the options asked for
};

// Plays until the options say stop or the run stalls; a broken invariant throws Failure.
BotRun playthrough(const BotOptions& options);

}  // namespace ew::play
