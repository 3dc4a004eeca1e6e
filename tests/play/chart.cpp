// The report's chart, drawn on a software canvas and written as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "market/unlock_rules.h"
#include "tests/play/report.h"

namespace ew::play {

namespace {

constexpr int W = 1200, H = 760, Left = 90, Right = 90, Top = 50, Bottom = 70;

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
    double renownTop = 1, goldTop = 1;
    for (const Sample& s : run.samples) {
        renownTop = std::max(renownTop, s.renown);
        goldTop = std::max(goldTop, s.gold);
    }
    const double plotW = W - Left - Right;
    auto X = [&](double seconds) { return Left + plotW * (seconds / 3600) / hours; };
    const SDL_Color ink{40, 40, 40, 255}, gold{176, 120, 0, 255}, renown{40, 90, 190, 255}, unlocks{190, 40, 60, 255};
    const int allUnlocks = ew::unlocks::total();
    // Two panels: renown and unlocks above, gold below, each on its own scale.
    struct Panel {
        double top, bottom;
    };
    const Panel upper{Top, Top + (H - Top - Bottom) * 0.62}, lower{upper.bottom + 40, double(H - Bottom)};

    auto grid = [&](const Panel& p, double leftTop, SDL_Color leftInk, bool unlockScale) {
        const int rows = 5;
        for (int i = 0; i <= rows; ++i) {
            c.colour(225, 222, 214);
            const double y = p.top + (p.bottom - p.top) * i / rows;
            c.line(Left, y, W - Right, y);
            c.text(std::to_string(static_cast<long>(leftTop * (rows - i) / rows)), Left - 8, int(y) - 8, leftInk, true,
                   true);
            if (unlockScale)
                c.text(std::to_string(static_cast<int>(std::lround(double(allUnlocks) * (rows - i) / rows))), W - Right + 8,
                       int(y) - 8, unlocks);
        }
        for (int i = 0; i <= 10; ++i) {
            const double x = Left + plotW * i / 10;
            c.colour(225, 222, 214);
            c.line(x, p.top, x, p.bottom);
        }
        c.colour(60, 60, 60);
        c.line(Left, p.top, Left, p.bottom);
        c.line(Left, p.bottom, W - Right, p.bottom);
        c.line(W - Right, p.top, W - Right, p.bottom);
    };
    grid(upper, renownTop, renown, true);
    grid(lower, goldTop, gold, false);
    for (int i = 0; i <= 10; ++i) {
        char label[32];
        std::snprintf(label, sizeof label, "%.1f h", hours * i / 10);
        c.text(label, int(Left + plotW * i / 10) - 14, H - Bottom + 6, ink, true);
    }

    // Each unlock: a dashed mark down both panels where it came, named in the upper one.
    int row = 0;
    for (const UnlockMark& u : run.unlocks) {
        const double x = X(u.seconds);
        c.colour(235, 190, 196);
        for (const Panel& p : {upper, lower})
            for (double y = p.top; y < p.bottom; y += 6) c.line(x, y, x, y + 3);
        const bool nearRight = x > W - Right - 110;
        c.text(u.flag, nearRight ? int(x) - 3 : int(x) + 3, int(upper.top) + 2 + 13 * (row++ % 12), unlocks, true,
               nearRight);
    }
    // Values change at sales and unlocks and hold between them, through the waits too.
    auto series = [&](auto value, double topValue, const Panel& p, SDL_Color col) {
        auto Y = [&](double v) { return p.top + (p.bottom - p.top) * (1 - v / topValue); };
        c.colour(col.r, col.g, col.b);
        for (std::size_t i = 1; i < run.samples.size(); ++i) {
            const Sample &a = run.samples[i - 1], &b = run.samples[i];
            c.line(X(a.seconds), Y(value(a)), X(b.seconds), Y(value(a)), 2);
            c.line(X(b.seconds), Y(value(a)), X(b.seconds), Y(value(b)), 2);
        }
    };
    series([](const Sample& s) { return s.renown; }, renownTop, upper, renown);
    series([](const Sample& s) { return double(s.unlocks); }, allUnlocks, upper, unlocks);
    series([](const Sample& s) { return s.gold; }, goldTop, lower, gold);
    if (run.revivedAt >= 0) {
        c.colour(20, 140, 60);
        for (const Panel& p : {upper, lower}) c.line(X(run.revivedAt), p.top, X(run.revivedAt), p.bottom, 2);
        c.text("revival", int(X(run.revivedAt)) - 6, int(lower.top) + 4, {20, 140, 60, 255}, true, true);
    }

    c.text("Renown and unlocks over game time", Left, 14, ink);
    c.text("renown (left scale)", Left + 330, 14, renown);
    c.text("unlocks (right scale)", Left + 500, 14, unlocks);
    c.text("gold in hand", Left, int(lower.top) - 22, gold);
    c.text("game time (hours, waits included)", W / 2 - 120, H - 28, ink);
    SDL_RenderPresent(c.r);
    if (IMG_SavePNG(c.surface, png.string().c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace ew::play
