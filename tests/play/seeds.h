#pragma once
// The bot over many seeds: one process per seed, a few at a time, each
// handing back a short summary of its run for the report.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/play/bot.h"

namespace ew::play {

// What the report keeps of one seed's run.
struct SeedResult {
    std::uint64_t seed = 0;
    bool finished = false;
    std::string failure;  // a broken invariant: the run could not go on
    double gameSeconds = 0, playSeconds = 0;
    long taps = 0, sales = 0;
    double revivedAt = -1;
    std::vector<UnlockMark> unlocks, secondUnlocks;
    std::vector<Stall> stalls;
    // What the bot did, counted over the run ("renewed the clients free" 12).
    std::vector<std::pair<std::string, int>> deeds;
    // Where it left the game, by reason: times and game seconds in all.
    struct Waited {
        std::string why;
        int times = 0;
        double seconds = 0;
    };
    std::vector<Waited> waits;
};

SeedResult summarise(const BotRun& run, std::uint64_t seed);
// One line per field, read back by `parseResult`.
std::string serialise(const SeedResult& r);
SeedResult parseResult(const std::string& text);

// The nearest-rank percentile: the smallest value with at least p per cent
// of the values at or below it. Empty: 0.
double percentile(std::vector<double> values, double p);

// Seeds 1..count played with `base`, at most `jobs` at once, each in a
// process of its own working in `scratch`; the results in seed order.
std::vector<SeedResult> playSeeds(const BotOptions& base, int count, int jobs,
                                  const std::filesystem::path& scratch);

}  // namespace ew::play
