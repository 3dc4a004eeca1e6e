// The yardstick for the window's processor share: a window of the same size
// that clears, draws one rectangle and presents, 60 times a second, and does
// nothing else; a click, or a move with the button held, changes its colour.
// usage: ew_naive_window WIDTH HEIGHT
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const int w = argc > 2 ? std::atoi(argv[1]) : 480, h = argc > 2 ? std::atoi(argv[2]) : 800;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("naive", 0, 0, w, h, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const Uint64 hz = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    bool clicked = false;
    for (int frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
            // The answer a latency probe waits for (scripts/latency.sh): a
            // click, or a move of a held button.
            if (e.type == SDL_MOUSEBUTTONDOWN) clicked = !clicked;
            if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) clicked = !clicked;
        }
        if (clicked) SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
        else SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect r{frame % (w / 2), h / 4, w / 2, h / 2};
        SDL_SetRenderDrawColor(renderer, 200, 120, 40, 255);
        SDL_RenderFillRect(renderer, &r);
        SDL_RenderPresent(renderer);
        next += hz / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / hz));
        else next = now;
    }
}
