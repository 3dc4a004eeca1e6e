#include "web/picture_keeper.h"

#include <emscripten.h>

#include <cmath>

EM_JS(void, ew_picture_begin, (), { ewPictures.begin(); });
EM_JS(int, ew_picture_end, (), { return ewPictures.end(); });
EM_JS(void, ew_picture_draw, (int id, int x, int y), { ewPictures.draw(id, x, y); });
EM_JS(void, ew_picture_drop, (int id), { ewPictures.drop(id); });
EM_JS(int, ew_picture_gone, (int id), { return ewPictures.has(id) ? 0 : 1; });

namespace ew::web {

namespace {

// Unused for this many frames (about two seconds), a picture goes.
constexpr std::uint64_t KeepFrames = 120;

long fixed(double v) { return std::lround(v * 4096); }

long floorQuarter(long q, int steps) { return q >= 0 ? q / steps : -((-q + steps - 1) / steps); }

}  // namespace

void PictureKeeper::draw(const std::string& name, int frame, bool large, const std::function<void()>& paint) {
    // A picture made fainter as a whole is not each of its shapes made
    // fainter, and a turned one is most likely turning: live.
    const Colour tint = painter_.tint();
    const app::Affine m = painter_.transform();
    if (tint.a < 255 || painter_.opacity() < 1 || std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9) return paint();

    const long qx = std::lround(m.e * Steps), qy = std::lround(m.f * Steps);
    const long ix = floorQuarter(qx, Steps), iy = floorQuarter(qy, Steps);
    const int fx = int(qx - ix * Steps), fy = int(qy - iy * Steps);
    const std::uint32_t rgb = std::uint32_t(tint.r) << 16 | std::uint32_t(tint.g) << 8 | tint.b;
    auto [it, fresh] = entries_.try_emplace(Key{name, frame, fixed(m.a), fixed(m.d), fx, fy, rgb});
    Entry& e = it->second;
    e.lastFrame = frame_;
    if ((fresh && !large) || e.live) return paint();
    if (e.id && ew_picture_gone(e.id)) e.id = 0;  // the page let it go under its budget
    if (!e.id) {
        // The rest wait for a later frame that draws them again.
        if (made_ > 0 && spentMs_ >= BudgetMs) return paint();
        const double start = emscripten_get_now();
        {
            // Drawn at its place within its first output pixel; the page
            // keeps what it records and copies it to the whole pixel.
            app::Painter::Saved saved(painter_);
            painter_.setTransform({m.a, m.b, m.c, m.d, double(fx) / Steps, double(fy) / Steps});
            ew_picture_begin();
            paint();
            e.id = ew_picture_end();
        }
        ++made_;
        spentMs_ += emscripten_get_now() - start;
        if (!e.id) {
            // A missing icon in it, nothing in it, or too large: live from now on.
            e.live = true;
            return paint();
        }
    }
    ew_picture_draw(e.id, int(ix), int(iy));
}

void PictureKeeper::forget() {
    for (const auto& [key, e] : entries_)
        if (e.id) ew_picture_drop(e.id);
    entries_.clear();
}

void PictureKeeper::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > KeepFrames) {
            if (it->second.id) ew_picture_drop(it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
    made_ = 0;
    spentMs_ = 0;
}

}  // namespace ew::web
