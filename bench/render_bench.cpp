// Whole frames drawn through the game's renderer: with no display, SDL's
// software renderer into a 480 x 800 surface, as the screenshots draw; with a
// display (xvfb-run build/ew_bench), also the window's own renderer presenting
// into a hidden 480 x 800 window. The frames' draw lists are recorded first, so
// only the drawing is timed; each benchmark cycles through its recorded frames.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/sdl_renderer.h"
#include "bench/bench_saves.h"
#include "core/session.h"
#include "forge/weapon_shapes.h"

namespace {

using Step = std::function<void(ew::Runtime&, int)>;

struct Recording {
    std::vector<ew::DrawList> lists;
    ew::SpriteCatalogue sprites;
};

Recording record(const std::string& screen, int frames, const Step& step) {
    const ew::bench::SaveFolder folder(ew::bench::GreatswordSave);
    ew::Session session(ew::bench::optionsFor(folder));
    ew::Runtime& rt = session.runtime;
    ew::bench::settleOnTheAnvil(rt);
    if (screen != "smith") {
        rt.gotoScreen(screen);
        for (int i = 0; i < 120; ++i) rt.frame();
    }
    Recording out{{}, rt.sprites()};
    for (int i = 0; i < frames; ++i) {
        step(rt, i);
        rt.frame();
        out.lists.push_back(rt.drawList());
    }
    return out;
}

enum class Target { Surface, Window };

void render(benchmark::State& state, const Recording& recording, Target target) {
    const std::vector<ew::DrawList>& lists = recording.lists;
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (target == Target::Surface) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, ew::app::CanvasWidth, ew::app::CanvasHeight, 32,
                                                 SDL_PIXELFORMAT_RGB888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        window = SDL_CreateWindow("bench", 0, 0, ew::app::CanvasWidth, ew::app::CanvasHeight, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer) {
        state.SkipWithError(target == Target::Window ? "no display" : SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    auto finish = [&] {
        if (window) SDL_RenderPresent(renderer);
        else SDL_RenderFlush(renderer);
    };
    if (window) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
    }
    {
        ew::app::SdlRenderer view(renderer, recording.sprites);
        // Once round first, so the figures are of frames drawn again, as a
        // screen shown for a while draws them.
        for (const ew::DrawList& list : lists) {
            view.render(list);
            finish();
        }
        std::size_t i = 0;
        double calls = 0, vertices = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            view.render(lists[i++ % lists.size()]);
            finish();
            calls += static_cast<double>(view.painter().stats().drawCalls);
            vertices += static_cast<double>(view.painter().stats().vertices);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double n = static_cast<double>(state.iterations());
        state.counters["draw_calls"] = calls / n;
        state.counters["vertices"] = vertices / n;
        state.counters["fps"] = seconds > 0 ? n / seconds : 0;
    }
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
}

// Nobody touching: only the four full edges' glows move.
void BM_RenderStillSmith(benchmark::State& state) {
    static const Recording frames = record("smith", 240, [](ew::Runtime&, int) {});
    render(state, frames, Target(state.range(0)));
}
BENCHMARK(BM_RenderStillSmith)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A finger stroking up and down the right edge, a new zone every few frames.
void BM_RenderSharpeningGreatsword(benchmark::State& state) {
    static const Recording frames = record("smith", 240, [](ew::Runtime& rt, int i) {
        const ew::shapes::Shape& sword = *ew::shapes::shapeOf("greatsword");
        const ew::shapes::Zone& z = sword.zones[4 + (i / 4) % 4];
        const double x = ew::shapes::AnvilX + z.x, y = ew::shapes::AnvilY + z.y;
        if (i == 0) rt.touchPress(x, y);
        else rt.touchMove(x, y);
    });
    render(state, frames, Target(state.range(0)));
}
BENCHMARK(BM_RenderSharpeningGreatsword)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderTown(benchmark::State& state) {
    static const Recording frames = record("town", 120, [](ew::Runtime&, int) {});
    render(state, frames, Target(state.range(0)));
}
BENCHMARK(BM_RenderTown)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
