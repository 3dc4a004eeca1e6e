#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/painter.h"

namespace ew::app {

// Pictures that stay the same from frame to frame, drawn once into a texture
// and then copied whole. A picture is known by its name, frame, size and
// where it falls within an output pixel; its tint is applied as it is copied.
// Turned or faded pictures are drawn live. The first time a picture is asked for it is drawn live, the second
// time it is kept, so what is shown for one frame only costs no texture.
// Textures not drawn for a while, or beyond the budget, are dropped; the
// budget is at most a few canvases of what shows, enough for a screen and the
// one before it, as older screens' pictures would only wait to be dropped.
//
// Making a kept picture costs far more than drawing it live, and a new
// screen asks for all of its pictures at once; so a window's frame spends at
// most its bake budget making them (at least one), draws the rest live, and
// says it has pictures waiting, to be kept in the frames after.
class PictureCache {
public:
    explicit PictureCache(Painter& painter, long budgetPixels = 4'000'000);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Shows what `paint` draws with the painter's transform and tint as they
    // stand, kept or live.
    void draw(const std::string& name, int frame, const std::function<void()>& paint);
    // Makes ahead, without showing it, the picture `draw` would be asked for
    // with the painter as it stands (a screen that may come next), so its
    // first showing is a copy. It is made a band of rows at a time, for about
    // `ms` a call (at least one band): More asks for a call again with the
    // same picture. It takes room only from pictures neither on the screen
    // nor made ahead since `since` (SDL ticks); NoRoom when none is left.
    enum class Ahead { Kept, More, NoRoom };
    Ahead prepare(const std::string& name, int frame, const std::function<void()>& paint, std::uint64_t since,
                  double ms);
    // Milliseconds a frame may spend making kept pictures; 0, the default, has
    // no bound (a picture made for a file is made whole).
    void setBakeBudget(double ms) { bakeBudgetMs_ = std::max(0.0, ms); }
    // Pictures left live by the budget in the last frame, to be kept next time.
    bool waiting() const { return waiting_; }
    // What can be seen of the output; a picture is kept only as far as it shows.
    void setVisible(const SDL_Rect& r) { visible_ = r; }
    // Whole visible areas' worth of pixels the kept pictures may hold: the
    // screen's and those of the screens a tap leads to (four signs from the
    // smithy), made ahead.
    static constexpr long KeptCanvases = 8;
    // Drops what was made ahead, never shown and not asked for again since
    // `since`: the screens that may come next are others now.
    void dropUnshownAhead(std::uint64_t since);
    // After each whole picture: drops what has not been drawn lately.
    void endFrame();
    void clear();

    long pixels() const { return pixels_; }
    std::size_t size() const { return entries_.size(); }

private:
    // Quarters of an output pixel; a transform's scale in 1/4096ths.
    static constexpr int Steps = 4;
    struct Key {
        std::string name;
        int frame;
        long sx, sy;
        int fx, fy;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Rect box{};      // from the picture's whole-pixel origin
        bool live = false;   // too large to keep, or nothing to show
        bool clipped = false;  // cut to what showed with its origin at `at`
        bool ahead = false;    // made ahead and not shown since
        SDL_Point at{};
        std::uint64_t lastFrame = 0, lastTicks = 0;
    };

    // Where a picture falls: its key and whole-pixel origin; nothing when it
    // is drawn live (turned, faded).
    struct Place {
        Key key;
        long ix, iy;
    };
    std::optional<Place> place(const std::string& name, int frame) const;
    // A picture being made ahead, over several calls.
    struct Making {
        Key key;
        SDL_Texture* target = nullptr;
        SDL_Rect box{};
        bool clipped = false;
        SDL_Point at{};
        std::vector<Uint32> pixels, white;
        int row = 0;           // the first not yet made
        int rows = 0;          // in a band
        double bandMs = 0;     // spent on the band so far
        bool onWhite = false;  // its second drawing is next
        bool opaque = true;
    };
    enum class For { Showing, Ahead };
    bool bake(Entry& e, const std::function<void()>& paint, int ix, int iy, double fx, double fy);
    Ahead makeAhead(Entry& e, const Key& key, const std::function<void()>& paint, int ix, int iy,
                    std::uint64_t since, double ms);
    void abandonMaking();
    Recording record(const std::function<void()>& paint, double fx, double fy);
    SDL_Texture* keep(const std::vector<Uint32>& pixels, const SDL_Rect& box, bool opaque);
    void drop(std::map<Key, Entry>::iterator it);
    bool makeRoom(long pixels, For use, std::uint64_t since);
    long budget() const;

    Painter& painter_;
    SDL_Rect visible_{0, 0, 1 << 20, 1 << 20};
    long budget_;
    long pixels_ = 0;
    std::uint64_t frame_ = 0;
    std::map<Key, Entry> entries_;
    double bakeBudgetMs_ = 0;
    double bakedMs_ = 0;  // this frame
    int baked_ = 0;       // this frame
    bool waitingNow_ = false, waiting_ = false;
    std::optional<Making> making_;
};

}  // namespace ew::app
