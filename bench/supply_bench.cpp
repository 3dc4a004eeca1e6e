// The mines' rock placement, which starts over without limit when a rock
// runs out of moves: how long it takes in each mine and how often it starts
// over; and one frame of a claim with a tap on a rock.
#include <benchmark/benchmark.h>

#include "core/session.h"
#include "platform/random.h"
#include "supply/mining_rolls.h"

namespace {

void BM_PlaceRocks(benchmark::State& state) {
    const ew::mines::MineRow& mine = ew::mines::mineRows()[static_cast<std::size_t>(state.range(0))];
    ew::Random random(std::uint64_t{1});
    const ew::mines::RockPlacement placement;
    long restarts = 0, runs = 0;
    for (auto _ : state) {
        int r = 0;
        benchmark::DoNotOptimize(ew::mines::placeRocks(random, placement, mine.walls, &r));
        restarts += r;
        ++runs;
    }
    state.SetLabel(std::string(mine.screen));
    state.counters["restarts"] = benchmark::Counter(double(restarts) / double(runs));
}
BENCHMARK(BM_PlaceRocks)->DenseRange(0, 4);

void BM_ClaimFrameWithATap(benchmark::State& state) {
    ew::PlatformOptions options;
    options.seed = 1;
    options.persistNotifications = false;
    options.dataDir = std::filesystem::temp_directory_path() / "edgewright-supply-bench";
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    ew::Session session(options);
    ew::Runtime& rt = session.runtime;
    for (int i = 0; i < 600 && rt.screen() != "smith"; ++i) rt.frame();
    for (auto _ : state) {
        state.PauseTiming();
        rt.gotoScreen("smallCave");
        rt.frame();
        session.game.state().MiningStart = 1;
        rt.frame();
        ew::Object* rock = rt.find("miningRock");
        state.ResumeTiming();
        rt.touchPress(rock->x, rock->y);
        rt.touchRelease(rock->x, rock->y);
        rt.frame();
    }
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_ClaimFrameWithATap);

}  // namespace
