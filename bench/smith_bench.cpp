// One frame of the smith screen with a steel greatsword on the anvil: eight
// zones, four of them maxed and glowing, a finger stroking along the blade.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/session.h"
#include "forge/weapon_shapes.h"

namespace {

std::filesystem::path freshFolder() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("edgewright-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SmithFrameWithAGreatsword(benchmark::State& state) {
    const std::filesystem::path dir = freshFolder();
    // Steel, eight edges: grade D caps each zone at 4 x 26 = 104.
    std::ofstream(dir / "config.ini") << "[game]\ntutorial=22\nfirsttimebonus=0\n"
                                         "[weapon]\ntype=\"greatsword\"\nmaterial=\"steel\"\nmatquality=4\n"
                                         "dailybonuspoints=2000\ndailybonusactive=1\nbonuspointstotal=2000\n"
                                         "[edges]\nedges=8\nsharp=524\ne1sharp=104\ne2sharp=104\ne3sharp=104\n"
                                         "e4sharp=104\ne5sharp=27\ne6sharp=27\ne7sharp=27\ne8sharp=27\n";
    {
        ew::PlatformOptions options;
        options.dataDir = dir;
        options.seed = 1;
        options.persistNotifications = false;
        ew::Session session(options);
        ew::Runtime& rt = session.runtime;
        for (int i = 0; i < 600 && rt.screen() != "smith"; ++i) rt.frame();
        for (int i = 0; i < 120; ++i) rt.frame();

        const ew::shapes::Shape& sword = *ew::shapes::shapeOf("greatsword");
        std::size_t zone = 0;
        rt.touchPress(ew::shapes::AnvilX + sword.zones[0].x, ew::shapes::AnvilY + sword.zones[0].y);
        for (auto _ : state) {
            // Up the right edge and down again, a new zone every few frames.
            const ew::shapes::Zone& z = sword.zones[4 + (zone / 4) % 4];
            rt.touchMove(ew::shapes::AnvilX + z.x, ew::shapes::AnvilY + z.y);
            ++zone;
            rt.frame();
            benchmark::DoNotOptimize(rt.drawList().commands().size());
        }
        state.counters["objects"] = static_cast<double>(rt.objects().size());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SmithFrameWithAGreatsword);

}  // namespace
