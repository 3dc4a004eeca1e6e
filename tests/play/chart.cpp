// The report's chart, drawn on a software canvas and written as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "tests/play/report.h"

namespace ew::play {

namespace {

constexpr int W = 1200, H = 640, Left = 90, Right = 90, Top = 50, Bottom = 70;

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    TTF_Font* font = nullptr;
    TTF_Font* small = nullptr;

    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
        if (surface) r = SDL_CreateSoftwareRenderer(surface);
        if (TTF_WasInit() || TTF_Init() == 0) {
            font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
            small = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
        }
    }
    ~Canvas() {
        if (font) TTF_CloseFont(font);
        if (small) TTF_CloseFont(small);
        if (r) SDL_DestroyRenderer(r);
        if (surface) SDL_FreeSurface(surface);
    }
    void colour(Uint8 red, Uint8 green, Uint8 blue) { SDL_SetRenderDrawColor(r, red, green, blue, 255); }
    void line(double x1, double y1, double x2, double y2, int thick = 1) {
        for (int t = 0; t < thick; ++t)
            SDL_RenderDrawLine(r, int(x1), int(y1) + t, int(x2), int(y2) + t);
    }
    void text(const std::string& s, int x, int y, SDL_Color c, bool tiny = false, bool right = false) {
        TTF_Font* f = tiny ? small : font;
        if (!f || s.empty()) return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(f, s.c_str(), c);
        if (!t) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, t);
        SDL_Rect dst{right ? x - t->w : x, y, t->w, t->h};
        SDL_RenderCopy(r, tex, nullptr, &dst);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(t);
    }
};

}  // namespace

bool writeChart(const BotRun& run, const std::filesystem::path& png, std::string* error) {
    Canvas c;
    if (!c.r || !c.font) {
        if (error) *error = std::string("no canvas or font: ") + SDL_GetError();
        return false;
    }
    c.colour(250, 248, 242);
    SDL_RenderClear(c.r);
    const double hours = std::max(1.0, (run.samples.empty() ? 0 : run.samples.back().seconds) / 3600);
    double money = 1;
    for (const Sample& s : run.samples) money = std::max({money, s.gold, s.renown});
    const double plotW = W - Left - Right, plotH = H - Top - Bottom;
    auto X = [&](double seconds) { return Left + plotW * (seconds / 3600) / hours; };
    auto Y = [&](double v) { return Top + plotH * (1 - v / money); };
    auto U = [&](double u) { return Top + plotH * (1 - u / 33); };
    const SDL_Color ink{40, 40, 40, 255}, gold{196, 140, 0, 255}, renown{40, 90, 190, 255}, unlocks{190, 40, 60, 255};

    // Grid and axes: hours along the bottom, gold and renown left, unlocks right.
    for (int i = 0; i <= 10; ++i) {
        c.colour(225, 222, 214);
        const double y = Top + plotH * i / 10;
        c.line(Left, y, W - Right, y);
        c.text(std::to_string(static_cast<long>(money * (10 - i) / 10)), Left - 8, int(y) - 8, ink, true, true);
        c.text(std::to_string(static_cast<int>(std::lround(33.0 * (10 - i) / 10))), W - Right + 8, int(y) - 8,
               unlocks, true);
    }
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        const double x = Left + plotW * i / steps;
        c.colour(225, 222, 214);
        c.line(x, Top, x, H - Bottom);
        char label[32];
        std::snprintf(label, sizeof label, "%.1f h", hours * i / steps);
        c.text(label, int(x) - 14, H - Bottom + 6, ink, true);
    }
    c.colour(60, 60, 60);
    c.line(Left, Top, Left, H - Bottom);
    c.line(Left, H - Bottom, W - Right, H - Bottom);
    c.line(W - Right, Top, W - Right, H - Bottom);

    // Each unlock: a dashed mark where it came, with its name.
    int row = 0;
    for (const UnlockMark& u : run.unlocks) {
        const double x = X(u.seconds);
        c.colour(235, 190, 196);
        for (double y = Top; y < H - Bottom; y += 6) c.line(x, y, x, y + 3);
        c.text(u.flag, int(x) + 2, Top + 2 + 13 * (row++ % 12), unlocks, true);
    }
    auto series = [&](auto value, auto map, SDL_Color col, bool stairs) {
        c.colour(col.r, col.g, col.b);
        for (std::size_t i = 1; i < run.samples.size(); ++i) {
            const Sample &a = run.samples[i - 1], &b = run.samples[i];
            if (stairs) {
                c.line(X(a.seconds), map(value(a)), X(b.seconds), map(value(a)), 2);
                c.line(X(b.seconds), map(value(a)), X(b.seconds), map(value(b)), 2);
            } else {
                c.line(X(a.seconds), map(value(a)), X(b.seconds), map(value(b)), 2);
            }
        }
    };
    series([](const Sample& s) { return s.gold; }, Y, gold, false);
    series([](const Sample& s) { return s.renown; }, Y, renown, false);
    series([](const Sample& s) { return double(s.unlocks); }, U, unlocks, true);
    if (run.revivedAt >= 0) {
        c.colour(20, 140, 60);
        c.line(X(run.revivedAt), Top, X(run.revivedAt), H - Bottom, 2);
        c.text("revival", int(X(run.revivedAt)) - 60, H - Bottom - 20, {20, 140, 60, 255});
    }

    c.text("Gold, renown and unlocks over game time", Left, 14, ink);
    c.text("gold", Left + 420, 14, gold);
    c.text("renown", Left + 480, 14, renown);
    c.text("unlocks (right scale)", Left + 565, 14, unlocks);
    c.text("game time (hours, waits included)", W / 2 - 120, H - 28, ink);
    SDL_RenderPresent(c.r);
    if (IMG_SavePNG(c.surface, png.string().c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace ew::play
