// The trade's costs: one frame of a market screen with its four clients, and
// a market built anew with four freshly drawn clients written to the file.
#include <benchmark/benchmark.h>

#include "bench/bench_saves.h"
#include "core/session.h"

namespace {

constexpr const char* KnifeSave =
    "[game]\ntutorial=22\nfirsttimebonus=0\n[time]\nresettime=20260310140000\n"
    "[weapon]\ntype=\"knife\"\nmaterial=\"copper\"\nmatquality=1\ngradequality=2\nmass=2\n"
    "[edges]\nedges=2\nsharp=88\ne1sharp=44\ne2sharp=44\n";

struct Market {
    explicit Market(const ew::bench::SaveFolder& folder) : session(options(folder)), rt(session.runtime) {
        for (int i = 0; i < 600 && rt.screen() != "smith"; ++i) rt.frame();
        rt.gotoScreen("ruralCommons");
        for (int i = 0; i < 5; ++i) rt.frame();
    }
    static ew::PlatformOptions options(const ew::bench::SaveFolder& folder) {
        ew::PlatformOptions o;
        o.dataDir = folder.path();
        o.seed = 1;
        o.persistNotifications = false;
        return o;
    }
    ew::Session session;
    ew::Runtime& rt;
};

void BM_MarketFrameWithFourClients(benchmark::State& state) {
    const ew::bench::SaveFolder folder(KnifeSave);
    Market m(folder);
    for (auto _ : state) {
        m.rt.frame();
        benchmark::DoNotOptimize(m.rt.drawList().commands().size());
    }
}
BENCHMARK(BM_MarketFrameWithFourClients);

// A renewal on the shown market: four clients removed, four drawn, their
// twelve keys and the lowered flag written in one opening of the file.
void BM_MarketRenewalWhileShown(benchmark::State& state) {
    const ew::bench::SaveFolder folder(KnifeSave);
    Market m(folder);
    ew::GameState& s = m.session.game.state();
    for (auto _ : state) {
        s.ResetClients1 = 1;
        m.rt.frame();
        benchmark::DoNotOptimize(s.ResetClients1);
    }
}
BENCHMARK(BM_MarketRenewalWhileShown);

}  // namespace
