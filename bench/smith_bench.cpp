// One frame of the smith screen's logic with a steel greatsword on the anvil:
// eight zones, four of them maxed and glowing, a finger stroking along the
// blade. The once-a-second save is timed apart: the figure is a frame's logic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/bench_saves.h"
#include "forge/weapon_shapes.h"

namespace {

void BM_SmithFrameWithAGreatsword(benchmark::State& state) {
    const ew::bench::SaveFolder folder(ew::bench::GreatswordSave);
    const std::filesystem::path file = folder.path() / "config.ini";
    ew::Session session(ew::bench::optionsFor(folder));
    ew::Runtime& rt = session.runtime;
    ew::bench::settleOnTheAnvil(rt);

    const ew::shapes::Shape& sword = *ew::shapes::shapeOf("greatsword");
    std::size_t zone = 0;
    rt.touchPress(ew::shapes::AnvilX + sword.zones[0].x, ew::shapes::AnvilY + sword.zones[0].y);
    auto stamp = std::filesystem::last_write_time(file);
    double saveSeconds = 0;
    long saves = 0;
    for (auto _ : state) {
        for (;;) {
            // Up the right edge and down again, a new zone every few frames.
            const ew::shapes::Zone& z = sword.zones[4 + (zone / 4) % 4];
            const auto start = std::chrono::steady_clock::now();
            rt.touchMove(ew::shapes::AnvilX + z.x, ew::shapes::AnvilY + z.y);
            ++zone;
            rt.frame();
            benchmark::DoNotOptimize(rt.drawList().commands().size());
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const auto now = std::filesystem::last_write_time(file);
            if (now == stamp) {
                state.SetIterationTime(took);
                break;
            }
            // A frame that wrote the save goes to the save's figure instead.
            stamp = now;
            saveSeconds += took;
            ++saves;
        }
    }
    state.counters["objects"] = static_cast<double>(rt.objects().size());
    state.counters["save_frame_us"] = saves > 0 ? 1e6 * saveSeconds / double(saves) : 0;
}
BENCHMARK(BM_SmithFrameWithAGreatsword)->UseManualTime();

}  // namespace
