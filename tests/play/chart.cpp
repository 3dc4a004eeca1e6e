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

// The margins leave a plot of 1020 by 640 pixels; the axis labels, the title and the legend are
// drawn in the space around it.
constexpr int W = 1200, H = 760, Left = 90, Right = 90, Top = 50, Bottom = 70;

// Owns the surface, its renderer and two sizes of one font. Whatever could not be made stays null,
// so a user checks r and font before drawing; with small missing, tiny text is skipped and the
// rest is still drawn.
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
    // The renderer draws into the surface, so it goes first and the surface last.
    ~Canvas() {
        if (font) TTF_CloseFont(font);
        if (small) TTF_CloseFont(small);
        if (r) SDL_DestroyRenderer(r);
        if (surface) SDL_FreeSurface(surface);
    }
    void colour(Uint8 red, Uint8 green, Uint8 blue) { SDL_SetRenderDrawColor(r, red, green, blue, 255); }
    // Extra thickness goes downwards: thick 3 draws the line at y, y + 1 and y + 2.
    void line(double x1, double y1, double x2, double y2, int thick = 1) {
        for (int t = 0; t < thick; ++t)
            SDL_RenderDrawLine(r, int(x1), int(y1) + t, int(x2), int(y2) + t);
    }
    // With `right` set, x is the right end of the text, which lets the time labels line up against
    // the axis whatever their width. The surface and texture live for this one call.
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

// Returns false when there is no canvas or font, or the PNG cannot be saved; the reason goes to
// `error` unless that is null.
bool writeChart(const std::vector<SeedResult>& seeds, const std::filesystem::path& png, std::string* error) {
    Canvas c;
    if (!c.r || !c.font) {
        if (error) *error = std::string("no canvas or font: ") + SDL_GetError();
        return false;
    }
    c.colour(250, 248, 242);
    SDL_RenderClear(c.r);
    const double plotW = W - Left - Right, plotH = H - Top - Bottom;
    const int all = unlocks::total();
    // Game time on a scale of tens, from a minute to a hundred hours: the first
    // unlocks come in minutes, the last after days.
    const double lowest = std::log10(60.0), highest = std::log10(100 * 3600.0);
    // Dividing by all + 1 keeps one free slot right of the last unlock. k may be a fraction, which
    // the bands use for their width.
    auto X = [&](double k) { return Left + plotW * k / (all + 1); };
    // Pixel rows grow downwards, so longer times give smaller values: 60 s gives 690, the bottom
    // axis, 3600 s about 389, and 360000 s gives 50, the top. Times outside that range are drawn
    // on the nearer edge.
    auto Y = [&](double seconds) {
        const double v = std::clamp(std::log10(std::max(seconds, 60.0)), lowest, highest);
        return Top + plotH * (1 - (v - lowest) / (highest - lowest));
    };
    const SDL_Color ink{40, 40, 40, 255}, median{40, 90, 190, 255}, slowest{190, 40, 60, 255};
    const struct {
        double seconds;
        const char* label;
    } rows[] = {{60, "1 min"}, {600, "10 min"}, {3600, "1 h"}, {36000, "10 h"}, {360000, "100 h"}};
    for (const auto& r : rows) {
        c.colour(225, 222, 214);
        c.line(Left, Y(r.seconds), W - Right, Y(r.seconds));
        c.text(r.label, Left - 8, int(Y(r.seconds)) - 8, ink, true, true);
    }
    // The loop stops short of the total, so a total divisible by five is not listed twice.
    std::vector<int> ticks;
    for (int k = 0; k < all; k += 5) ticks.push_back(k);
    ticks.push_back(all);
    for (int k : ticks) {
        c.colour(225, 222, 214);
        c.line(X(k), Top, X(k), H - Bottom);
        c.text(std::to_string(k), int(X(k)) - 6, H - Bottom + 6, ink, true);
    }
    // The game time of each seed's k-th unlock, over the seeds that reached it.
    std::vector<std::vector<double>> byCount(static_cast<std::size_t>(all) + 1);
    // After sorting, the k-th smallest time goes to list k, and list 0 stays empty. A seed that
    // stopped at 3 unlocks feeds lists 1 to 3 only, so later lists may speak for fewer seeds.
    for (const SeedResult& s : seeds) {
        std::vector<double> times;
        for (const UnlockMark& u : s.unlocks) times.push_back(u.seconds);
        std::sort(times.begin(), times.end());
        for (std::size_t k = 0; k < times.size() && k < byCount.size() - 1; ++k) byCount[k + 1].push_back(times[k]);
    }
    c.colour(196, 212, 240);
    // Bands are filled with vertical lines one pixel apart, 0.35 of a slot to each side of k, and
    // come before the curves so as not to cover them.
    for (std::size_t k = 1; k < byCount.size(); ++k) {
        if (byCount[k].empty()) continue;
        const double low = Y(percentile(byCount[k], 10)), high = Y(percentile(byCount[k], 90));
        for (double x = X(k - 0.35); x <= X(k + 0.35); x += 1) c.line(x, high, x, low);
    }
    // Joins neighbouring counts only where both have data. It starts at 2 because list 0 has no
    // point to join to. Each count is ranked by itself, so one curve can pass from seed to seed.
    auto series = [&](double p, SDL_Color col, int thick) {
        c.colour(col.r, col.g, col.b);
        for (std::size_t k = 2; k < byCount.size(); ++k)
            if (!byCount[k - 1].empty() && !byCount[k].empty())
                c.line(X(k - 1), Y(percentile(byCount[k - 1], p)), X(k), Y(percentile(byCount[k], p)), thick);
    };
    series(50, median, 3);
    series(100, slowest, 1);
    c.colour(60, 60, 60);
    c.line(Left, Top, Left, H - Bottom);
    c.line(Left, H - Bottom, W - Right, H - Bottom);

    c.text("Game time (waits included) to each number of unlocks, over " + std::to_string(seeds.size()) + " seeds", Left, 14, ink);
    c.text("median", Left + 610, 14, median);
    c.text("10th to 90th percentile", Left + 690, 14, {110, 140, 200, 255});
    c.text("slowest seed", Left + 900, 14, slowest);
    c.text("unlocks", W / 2 - 30, H - 28, ink);
    // Presenting carries out any drawing still queued, so it must come before the surface is
    // saved.
    SDL_RenderPresent(c.r);
    if (IMG_SavePNG(c.surface, png.string().c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace ew::play
