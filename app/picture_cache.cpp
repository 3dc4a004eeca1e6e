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

}  // namespace

PictureCache::PictureCache(Painter& painter, long budgetPixels) : painter_(painter), budget_(budgetPixels) {}

PictureCache::~PictureCache() { clear(); }

void PictureCache::clear() {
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

void PictureCache::draw(const std::string& name, int frame, const std::function<void()>& paint) {
    // A picture made fainter as a whole is not each of its shapes made
    // fainter: where they overlap, the lower ones would show less. Live.
    const Colour tint = painter_.tint();
    if (tint.a < 255 || painter_.opacity() < 1) return paint();
    // A turned picture is most likely turning; and a software renderer fills
    // slanted edges a little differently from place to place. Live.
    const Affine m = painter_.transform();
    if (std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9) return paint();

    const long qx = std::lround(m.e * Steps), qy = std::lround(m.f * Steps);
    const long ix = qx >= 0 ? qx / Steps : -((-qx + Steps - 1) / Steps);
    const long iy = qy >= 0 ? qy / Steps : -((-qy + Steps - 1) / Steps);
    const int fx = int(qx - ix * Steps), fy = int(qy - iy * Steps);
    auto [it, fresh] = entries_.try_emplace(Key{name, frame, fixed(m.a), fixed(m.d), fx, fy});
    Entry& e = it->second;
    e.lastFrame = frame_;
    e.lastTicks = SDL_GetTicks64();
    if (e.live || fresh) return paint();
    if (e.texture && e.clipped && (e.at.x != ix || e.at.y != iy)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        pixels_ -= long(e.box.w) * e.box.h;
    }
    if (!e.texture && !bake(e, paint, int(ix), int(iy), double(fx) / Steps, double(fy) / Steps)) return;
    painter_.copyAt(e.texture, int(ix) + e.box.x, int(iy) + e.box.y, e.box.w, e.box.h, {tint.r, tint.g, tint.b, 255});
}

namespace {

int floorDiv(int v, int k) { return v >= 0 ? v / k : -((-v + k - 1) / k); }

// Averages blocks of k x k pixels.
std::vector<Uint32> shrink(const std::vector<Uint32>& big, int w, int h, int k) {
    std::vector<Uint32> out(static_cast<std::size_t>(w) * h);
    if (k == 1) {
        std::copy(big.begin(), big.begin() + std::ptrdiff_t(out.size()), out.begin());
        return out;
    }
    const int bigW = w * k, n = k * k;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 sum[3] = {0, 0, 0};
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const Uint32 p = big[static_cast<std::size_t>((y * k + dy) * bigW + x * k + dx)];
                    sum[0] += (p >> 16) & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += p & 0xFF;
                }
            out[static_cast<std::size_t>(y * w + x)] =
                0xFF000000u | (sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n;
        }
    return out;
}

}  // namespace

bool PictureCache::bake(Entry& e, const std::function<void()>& paint, int ix, int iy, double fx, double fy) {
    const int k = oversample_;
    Recording shapes;
    {
        // Drawn untinted at the picture's place within its first output pixel,
        // k times the size when it is to be averaged down.
        Painter::Saved saved(painter_);
        Affine at = painter_.transform();
        at = {at.a * k, at.b * k, at.c * k, at.d * k, fx * k, fy * k};
        painter_.setTransform(at);
        painter_.setTint(colours::white);
        painter_.startRecording();
        paint();
        shapes = painter_.stopRecording();
    }
    SDL_Rect big;
    if (!shapes.bounds(big)) {
        e.live = true;
        return false;
    }
    // A pixel more on each side for what sampling spills, and no more than shows.
    const int x0 = floorDiv(big.x, k) - 1, y0 = floorDiv(big.y, k) - 1;
    const int x1 = floorDiv(big.x + big.w + k - 1, k) + 1, y1 = floorDiv(big.y + big.h + k - 1, k) + 1;
    const SDL_Rect placed{x0 + ix, y0 + iy, x1 - x0, y1 - y0};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&placed, &visible_, &shown)) return false;
    e.clipped = shown.w != placed.w || shown.h != placed.h;
    e.at = {ix, iy};
    const SDL_Rect box{shown.x - ix, shown.y - iy, shown.w, shown.h};
    const long area = long(box.w) * box.h;
    SDL_Renderer* r = painter_.renderer();
    SDL_Texture* target = nullptr;
    if (area * k * k <= LargestPixels && makeRoom(area))
        target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w * k, box.h * k);
    SDL_Texture* kept = nullptr;
    if (target) {
        SDL_Texture* before = SDL_GetRenderTarget(r);
        SDL_BlendMode blend;
        SDL_GetRenderDrawBlendMode(r, &blend);
        Uint8 cr, cg, cb, ca;
        SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
        // Drawn twice, onto black and onto white: what shows through tells
        // each pixel's coverage, whatever the renderer keeps as alpha. One
        // buffer at the drawn size serves both, shrunk as soon as it is read.
        std::vector<Uint32> pixels, white, big(static_cast<std::size_t>(area * k * k));
        bool read = SDL_SetRenderTarget(r, target) == 0;
        for (std::vector<Uint32>* into : {&pixels, &white}) {
            if (!read) break;
            const Uint8 ground = into == &pixels ? 0 : 255;
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, ground, ground, ground, 255);
            SDL_RenderClear(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            painter_.replay(shapes, -box.x * k, -box.y * k);
            read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, big.data(), box.w * k * 4) == 0;
            *into = shrink(big, box.w, box.h, k);
        }
        big = {};
        SDL_SetRenderTarget(r, before);
        SDL_SetRenderDrawBlendMode(r, blend);
        SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
        SDL_DestroyTexture(target);
        if (read) {
            // On black a pixel shows its colour times its coverage; on white
            // also the white let through. Kept as plain colour and coverage,
            // the picture blends as its shapes did.
            bool opaque = true;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const Uint32 b = pixels[i], w = white[i];
                Uint32 through = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    through += ((w >> shift) & 0xFF) - std::min((w >> shift) & 0xFF, (b >> shift) & 0xFF);
                const Uint32 a = 255 - std::min<Uint32>(255, (through + 1) / 3);
                if (a >= 254) {
                    pixels[i] = 0xFF000000u | (b & 0xFFFFFF);
                    continue;
                }
                opaque = false;
                if (a == 0) {
                    pixels[i] = 0;
                    continue;
                }
                auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
                pixels[i] = a << 24 | un((b >> 16) & 0xFF) << 16 | un((b >> 8) & 0xFF) << 8 | un(b & 0xFF);
            }
            // An opaque picture has no coverage to keep: without it, a software
            // renderer copies it to the screen row by row.
            kept = SDL_CreateTexture(r, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, box.w, box.h);
            if (kept && SDL_UpdateTexture(kept, nullptr, pixels.data(), box.w * 4) == 0)
                SDL_SetTextureBlendMode(kept, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            else if (kept) {
                SDL_DestroyTexture(kept);
                kept = nullptr;
            }
        }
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

bool PictureCache::makeRoom(long area) {
    // Least lately drawn first; never what this picture has already drawn.
    while (pixels_ + area > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.texture && it->second.lastFrame < frame_ &&
                (oldest == entries_.end() || it->second.lastTicks < oldest->second.lastTicks))
                oldest = it;
        if (oldest == entries_.end()) return false;
        drop(oldest);
    }
    return true;
}

void PictureCache::endFrame() {
    const std::uint64_t now = SDL_GetTicks64();
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.lastFrame < frame_ && now - it->second.lastTicks > KeepMs) drop(it);
        it = next;
    }
    ++frame_;
}

}  // namespace ew::app
