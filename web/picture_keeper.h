#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "app/painter.h"

namespace ew::web {

// The page's counterpart of the window's kept pictures: a sprite that stays
// the same from frame to frame is drawn once into an offscreen canvas of the
// page (web/pictures.js) and copied from then on. A picture is known by its
// name, frame, size, tint and where it falls within an output pixel; turned
// or faded ones are drawn live. The first sight of a picture draws it live;
// a frame spends at most its budget making pictures.
class PictureKeeper {
public:
    explicit PictureKeeper(app::Painter& painter) : painter_(painter) {}

    // A large picture (a screen's background, a box) is kept from its first
    // sight: drawn live first and made the frame after, it would be drawn
    // twice in the frames that answer the touch that brought it.
    void draw(const std::string& name, int frame, bool large, const std::function<void()>& paint);
    // After each whole picture: the page drops what has not been drawn lately.
    void endFrame();
    // Every picture goes; each is made again as it is seen again.
    void forget();

    static constexpr double BudgetMs = 3;

private:
    static constexpr int Steps = 4;  // quarters of an output pixel
    struct Key {
        std::string name;
        int frame;
        long sx, sy;
        int fx, fy;
        std::uint32_t tint;
        // The web build's library has no three-way comparison of strings.
        bool operator<(const Key& o) const {
            return std::tie(name, frame, sx, sy, fx, fy, tint) < std::tie(o.name, o.frame, o.sx, o.sy, o.fx, o.fy, o.tint);
        }
    };
    struct Entry {
        int id = 0;         // the page's picture; 0 while none
        bool live = false;  // not to be kept
        std::uint64_t lastFrame = 0;
    };

    app::Painter& painter_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    double spentMs_ = 0;
    int made_ = 0;

};

}  // namespace ew::web
