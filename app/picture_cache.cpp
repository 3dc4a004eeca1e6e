#include "app/picture_cache.h"

#include <cmath>
#include <vector>

namespace ew::app {

namespace {

// Unused for this long, a picture's texture goes.
constexpr std::uint64_t KeepMs = 2000;
// One picture larger than this is drawn live rather than kept.
constexpr long LargestPixels = 2'600'000;

long fixed(double v) { return std::lround(v * 4096); }

// Rows read back from the renderer at a time while a picture is made.
constexpr int BandRows = 64;
// Rows drawn at a time while a picture is made ahead, at first and at
// least: a piece of a few milliseconds under a software renderer, so no
// frame waits long on it.
constexpr int AheadRows = 32, MinAheadRows = 8;

// On black a pixel shows its colour times its coverage; on white also the
// white let through. Kept as plain colour and coverage, the picture blends as
// its shapes did. Turns `black` into that; true when every pixel is opaque.
bool unmix(Uint32* black, const std::vector<Uint32>& white) {
    bool opaque = true;
    for (std::size_t i = 0; i < white.size(); ++i) {
        const Uint32 b = black[i], w = white[i];
        Uint32 through = 0;
        for (int shift = 0; shift < 24; shift += 8)
            through += ((w >> shift) & 0xFF) - std::min((w >> shift) & 0xFF, (b >> shift) & 0xFF);
        const Uint32 a = 255 - std::min<Uint32>(255, (through + 1) / 3);
        if (a >= 254) {
            black[i] = 0xFF000000u | (b & 0xFFFFFF);
            continue;
        }
        opaque = false;
        if (a == 0) {
            black[i] = 0;
            continue;
        }
        auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        black[i] = a << 24 | un((b >> 16) & 0xFF) << 16 | un((b >> 8) & 0xFF) << 8 | un(b & 0xFF);
    }
    return opaque;
}

}  // namespace

PictureCache::PictureCache(Painter& painter, long budgetPixels) : painter_(painter), budget_(budgetPixels) {}

PictureCache::~PictureCache() { clear(); }

void PictureCache::clear() {
    abandonMaking();
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    pixels_ = 0;
}

void PictureCache::drop(std::map<Key, Entry>::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        pixels_ -= long(it->second.box.w) * it->second.box.h;
    }
    entries_.erase(it);
}

std::optional<PictureCache::Place> PictureCache::place(const std::string& name, int frame) const {
    // A picture made fainter as a whole is not each of its shapes made
    // fainter: where they overlap, the lower ones would show less. Live.
    const Colour tint = painter_.tint();
    if (tint.a < 255 || painter_.opacity() < 1) return std::nullopt;
    // A turned picture is most likely turning; and a software renderer fills
    // slanted edges a little differently from place to place. Live.
    const Affine m = painter_.transform();
    if (std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9) return std::nullopt;

    const long qx = std::lround(m.e * Steps), qy = std::lround(m.f * Steps);
    const long ix = qx >= 0 ? qx / Steps : -((-qx + Steps - 1) / Steps);
    const long iy = qy >= 0 ? qy / Steps : -((-qy + Steps - 1) / Steps);
    const int fx = int(qx - ix * Steps), fy = int(qy - iy * Steps);
    return Place{Key{name, frame, fixed(m.a), fixed(m.d), fx, fy}, ix, iy};
}

void PictureCache::draw(const std::string& name, int frame, const std::function<void()>& paint) {
    const auto at = place(name, frame);
    if (!at) return paint();
    const long ix = at->ix, iy = at->iy;
    const int fx = at->key.fx, fy = at->key.fy;
    auto [it, fresh] = entries_.try_emplace(at->key);
    Entry& e = it->second;
    e.lastFrame = frame_;
    e.lastTicks = SDL_GetTicks64();
    e.ahead = false;
    if (e.live || fresh) return paint();
    if (e.texture && e.clipped && (e.at.x != ix || e.at.y != iy)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        pixels_ -= long(e.box.w) * e.box.h;
    }
    if (!e.texture) {
        if (bakeBudgetMs_ > 0 && baked_ > 0 && bakedMs_ >= bakeBudgetMs_) {
            waitingNow_ = true;
            return paint();
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        const bool made =
            bake(e, paint, int(ix), int(iy), double(fx) / Steps, double(fy) / Steps);
        ++baked_;
        bakedMs_ += 1000.0 * double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        if (!made) return;
    }
    const Colour tint = painter_.tint();
    painter_.copyAt(e.texture, int(ix) + e.box.x, int(iy) + e.box.y, e.box.w, e.box.h, {tint.r, tint.g, tint.b, 255});
}

PictureCache::Ahead PictureCache::prepare(const std::string& name, int frame, const std::function<void()>& paint,
                                          std::uint64_t since, double ms) {
    const auto at = place(name, frame);
    if (!at) return Ahead::Kept;
    auto [it, fresh] = entries_.try_emplace(at->key);
    Entry& e = it->second;
    e.lastTicks = SDL_GetTicks64();
    if (e.texture && e.clipped && (e.at.x != at->ix || e.at.y != at->iy)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        pixels_ -= long(e.box.w) * e.box.h;
    }
    if (e.live || e.texture) return Ahead::Kept;
    if (making_ && !(making_->key == at->key)) abandonMaking();
    const Ahead result = makeAhead(e, at->key, paint, int(at->ix), int(at->iy), since, ms);
    // Not kept, not to be: made when shown, as if never asked for.
    if (result != Ahead::More && !e.texture && !e.live && fresh) entries_.erase(it);
    return result;
}

void PictureCache::abandonMaking() {
    if (making_ && making_->target) SDL_DestroyTexture(making_->target);
    making_.reset();
}

Recording PictureCache::record(const std::function<void()>& paint, double fx, double fy) {
    // Drawn untinted at the picture's place within its first output pixel.
    Painter::Saved saved(painter_);
    Affine at = painter_.transform();
    at = {at.a, at.b, at.c, at.d, fx, fy};
    painter_.setTransform(at);
    painter_.setTint(colours::white);
    painter_.startRecording();
    paint();
    return painter_.stopRecording();
}

PictureCache::Ahead PictureCache::makeAhead(Entry& e, const Key& key, const std::function<void()>& paint, int ix,
                                            int iy, std::uint64_t since, double ms) {
    const Uint64 start = SDL_GetPerformanceCounter();
    // Recorded again at each call: what it copies (texts, icons) may have
    // left their caches since the last.
    const Recording shapes = record(paint, double(key.fx) / Steps, double(key.fy) / Steps);
    SDL_Renderer* r = painter_.renderer();
    if (!making_) {
        SDL_Rect drawn;
        if (!shapes.bounds(drawn)) {
            e.live = true;
            return Ahead::Kept;
        }
        const SDL_Rect placed{drawn.x - 1 + ix, drawn.y - 1 + iy, drawn.w + 2, drawn.h + 2};
        SDL_Rect shown;
        if (!SDL_IntersectRect(&placed, &visible_, &shown)) return Ahead::Kept;
        const SDL_Rect box{shown.x - ix, shown.y - iy, shown.w, shown.h};
        const long area = long(box.w) * box.h;
        if (area > LargestPixels) {
            e.live = true;
            return Ahead::Kept;
        }
        if (!makeRoom(area, For::Ahead, since)) return Ahead::NoRoom;
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        if (!target) return Ahead::NoRoom;
        making_ = Making{key, target, box, shown.w != placed.w || shown.h != placed.h, {ix, iy},
                         std::vector<Uint32>(static_cast<std::size_t>(area)), {}, 0, AheadRows};
    }
    Making& m = *making_;
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(r, &blend);
    Uint8 cr, cg, cb, ca;
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    bool read = SDL_SetRenderTarget(r, m.target) == 0;
    const double perMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    // A band of rows at a time, onto black and then onto white as a whole
    // picture is; at least one of those a call, and no more than fit.
    double stepMs = 0;
    do {
        const Uint64 stepStart = SDL_GetPerformanceCounter();
        const SDL_Rect band{0, m.row, m.box.w, std::min(m.rows, m.box.h - m.row)};
        Uint32* black = m.pixels.data() + std::size_t(m.row) * std::size_t(m.box.w);
        m.white.resize(std::size_t(band.w) * std::size_t(band.h));
        const Uint8 ground = m.onWhite ? 255 : 0;
        SDL_RenderSetClipRect(r, &band);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, ground, ground, ground, 255);
        SDL_RenderFillRect(r, &band);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        painter_.replay(shapes, -m.box.x, -m.box.y);
        read = SDL_RenderReadPixels(r, &band, SDL_PIXELFORMAT_ARGB8888, m.onWhite ? m.white.data() : black,
                                    m.box.w * 4) == 0;
        const double took = double(SDL_GetPerformanceCounter() - stepStart) / perMs;
        stepMs = std::max(stepMs, took);
        m.bandMs += took;
        if (read && m.onWhite) {
            m.opaque = unmix(black, m.white) && m.opaque;
            m.row += band.h;
            // Each drawing costs its shapes whatever the band: wider bands
            // where that leaves room, narrower where a band overran.
            if (m.bandMs < ms / 3) m.rows *= 2;
            else if (m.bandMs > 2 * ms) m.rows = std::max(MinAheadRows, m.rows / 2);
            m.bandMs = 0;
        }
        m.onWhite = !m.onWhite;
    } while (read && m.row < m.box.h && double(SDL_GetPerformanceCounter() - start) / perMs + stepMs < ms);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderTarget(r, before);
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
    if (!read) {
        abandonMaking();
        return Ahead::NoRoom;
    }
    if (m.row < m.box.h) return Ahead::More;

    SDL_Texture* kept = keep(m.pixels, m.box, m.opaque);
    const SDL_Rect box = m.box;
    const bool clipped = m.clipped;
    const SDL_Point origin = m.at;
    abandonMaking();
    if (!kept) return Ahead::NoRoom;
    painter_.countBaked();
    e.texture = kept;
    e.box = box;
    e.clipped = clipped;
    e.ahead = true;
    e.at = origin;
    pixels_ += long(box.w) * box.h;
    return Ahead::Kept;
}

SDL_Texture* PictureCache::keep(const std::vector<Uint32>& pixels, const SDL_Rect& box, bool opaque) {
    // An opaque picture has no coverage to keep: without it, a software
    // renderer copies it to the screen row by row.
    SDL_Renderer* r = painter_.renderer();
    SDL_Texture* kept = SDL_CreateTexture(r, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    if (kept && SDL_UpdateTexture(kept, nullptr, pixels.data(), box.w * 4) == 0) {
        SDL_SetTextureBlendMode(kept, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return kept;
    }
    if (kept) SDL_DestroyTexture(kept);
    return nullptr;
}

bool PictureCache::bake(Entry& e, const std::function<void()>& paint, int ix, int iy, double fx, double fy) {
    const Recording shapes = record(paint, fx, fy);
    SDL_Rect drawn;
    if (!shapes.bounds(drawn)) {
        e.live = true;
        return false;
    }
    // A pixel more on each side for what sampling spills, and no more than shows.
    const SDL_Rect placed{drawn.x - 1 + ix, drawn.y - 1 + iy, drawn.w + 2, drawn.h + 2};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&placed, &visible_, &shown)) return false;
    e.clipped = shown.w != placed.w || shown.h != placed.h;
    e.at = {ix, iy};
    const SDL_Rect box{shown.x - ix, shown.y - iy, shown.w, shown.h};
    const long area = long(box.w) * box.h;
    SDL_Renderer* r = painter_.renderer();
    SDL_Texture* target = nullptr;
    if (area <= LargestPixels && makeRoom(area, For::Showing, 0))
        target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    SDL_Texture* kept = nullptr;
    if (target) {
        SDL_Texture* before = SDL_GetRenderTarget(r);
        SDL_BlendMode blend;
        SDL_GetRenderDrawBlendMode(r, &blend);
        Uint8 cr, cg, cb, ca;
        SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
        // Drawn twice, onto black and onto white: what shows through tells
        // each pixel's coverage, whatever the renderer keeps as alpha. Read
        // back a band of rows at a time, so that making a canvas-sized picture
        // holds little more than the picture itself.
        std::vector<Uint32> pixels(static_cast<std::size_t>(area)), white;
        bool opaque = true;
        bool read = SDL_SetRenderTarget(r, target) == 0;
        for (int pass = 0; pass < 2 && read; ++pass) {
            const Uint8 ground = pass == 0 ? 0 : 255;
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, ground, ground, ground, 255);
            SDL_RenderClear(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            painter_.replay(shapes, -box.x, -box.y);
            for (int y = 0; y < box.h && read; y += BandRows) {
                const SDL_Rect band{0, y, box.w, std::min(BandRows, box.h - y)};
                Uint32* black = pixels.data() + std::size_t(y) * std::size_t(box.w);
                white.resize(std::size_t(band.w) * std::size_t(band.h));
                read = SDL_RenderReadPixels(r, &band, SDL_PIXELFORMAT_ARGB8888, pass == 0 ? black : white.data(),
                                            box.w * 4) == 0;
                if (read && pass == 1) opaque = unmix(black, white) && opaque;
            }
        }
        SDL_SetRenderTarget(r, before);
        SDL_SetRenderDrawBlendMode(r, blend);
        SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
        SDL_DestroyTexture(target);
        if (read) kept = keep(pixels, box, opaque);
    }
    if (!kept) {
        // No room or no texture: this picture is drawn live from now on.
        e.live = true;
        paint();
        return false;
    }
    painter_.countBaked();
    e.texture = kept;
    e.box = box;
    pixels_ += area;
    return true;
}

long PictureCache::budget() const {
    return std::min(budget_, KeptCanvases * long(visible_.w) * long(visible_.h));
}

bool PictureCache::makeRoom(long area, For use, std::uint64_t since) {
    // Least lately drawn first; never what this picture has already drawn.
    // Ahead of showing, neither what shows nor what was made ahead since `since`.
    auto spare = [&](const Entry& e) {
        if (use == For::Showing) return e.lastFrame < frame_;
        return e.lastFrame + 1 < frame_ && e.lastTicks < since;
    };
    while (pixels_ + area > budget()) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.texture && spare(it->second) &&
                (oldest == entries_.end() || it->second.lastTicks < oldest->second.lastTicks))
                oldest = it;
        if (oldest == entries_.end()) return false;
        drop(oldest);
    }
    return true;
}

void PictureCache::dropUnshownAhead(std::uint64_t since) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.ahead && it->second.lastTicks < since) drop(it);
        it = next;
    }
}

void PictureCache::endFrame() {
    const std::uint64_t now = SDL_GetTicks64();
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.lastFrame < frame_ && now - it->second.lastTicks > KeepMs) drop(it);
        it = next;
    }
    ++frame_;
    waiting_ = waitingNow_;
    waitingNow_ = false;
    baked_ = 0;
    bakedMs_ = 0;
}

}  // namespace ew::app
