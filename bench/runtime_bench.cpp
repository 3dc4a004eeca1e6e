// One frame of the runtime with 200 live objects that step, count down,
// draw a sprite and a text, and sit under a held finger.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime.h"

namespace {

class Busy final : public ew::Object {
public:
    Busy(int i) : Object("busy" + std::to_string(i % 10)) {
        x = 20 + (i % 20) * 22;
        y = 40 + (i / 20) * 70;
        w = h = 40;
        sprite = "busy";
        animationSpeed = 0.25;
        setTimer(0, 30);
    }
    void onStep() override { angle += 1; }
    void onTimer(int slot) override { setTimer(slot, 30); }
    void onHeld() override { ++held; }
    void onDraw(ew::DrawList& list) override {
        Object::onDraw(list);
        list.text({"n" + std::to_string(held), x, y + 24, 14});
    }
    int held = 0;
};

void BM_FrameWith200Objects(benchmark::State& state) {
    ew::Runtime rt;
    rt.sprites().define("busy", {4, 40, 40});
    rt.setColdStart([](ew::Runtime& r) { r.gotoScreen("s"); });
    rt.defineScreen("s", [](ew::Runtime& r) {
        for (int i = 0; i < 200; ++i) r.create<Busy>(i);
    });
    rt.start();
    rt.touchPress(240, 400);
    for (auto _ : state) {
        rt.frame();
        benchmark::DoNotOptimize(rt.drawList().commands().size());
    }
}
BENCHMARK(BM_FrameWith200Objects);

}  // namespace
