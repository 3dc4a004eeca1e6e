#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "app/painter.h"

namespace ew::app {

// Pictures that stay the same from frame to frame, drawn once into a texture
// and then copied whole. A picture is known by its name, frame, size and
// where it falls within an output pixel; its tint is applied as it is copied.
// Turned or faded pictures are drawn live. The first time a picture is asked for it is drawn live, the second
// time it is kept, so what is shown for one frame only costs no texture.
// Textures not drawn for a while, or beyond the budget, are dropped.
class PictureCache {
public:
    explicit PictureCache(Painter& painter, long budgetPixels = 4'000'000);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Shows what `paint` draws with the painter's transform and tint as they
    // stand, kept or live.
    void draw(const std::string& name, int frame, const std::function<void()>& paint);
    // Kept pictures drawn n times the size and averaged down: a renderer that
    // puts the corners of its triangles on whole pixels loses the half-pixel
    // fades at edges, and gets them back so.
    void setOversample(int n) { oversample_ = std::max(1, n); }
    // What can be seen of the output; a picture is kept only as far as it shows.
    void setVisible(const SDL_Rect& r) { visible_ = r; }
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
        SDL_Point at{};
        std::uint64_t lastFrame = 0, lastTicks = 0;
    };

    bool bake(Entry& e, const std::function<void()>& paint, int ix, int iy, double fx, double fy);
    void drop(std::map<Key, Entry>::iterator it);
    bool makeRoom(long pixels);

    Painter& painter_;
    SDL_Rect visible_{0, 0, 1 << 20, 1 << 20};
    int oversample_ = 1;
    long budget_;
    long pixels_ = 0;
    std::uint64_t frame_ = 0;
    std::map<Key, Entry> entries_;
};

}  // namespace ew::app
