/*
 * Turns named SVG files into white textures and keeps them by name and box size. A request first
 * tries the stored textures, then finds the icon's proportions, rasterises at the fitted size,
 * whitens the pixels and uploads the result. When the store is full, the least recently used
 * texture makes room.
 */
#include "app/icon_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ew::app {

// A capacity of at least 1 means there is an entry to evict whenever the store counts as full.
IconCache::IconCache(SDL_Renderer* renderer, std::filesystem::path assetDir, std::size_t capacity)
    : renderer_(renderer), dir_(std::move(assetDir) / "icons"), capacity_(std::max<std::size_t>(capacity, 1)) {}

IconCache::~IconCache() { clear(); }

// Pointers handed out by get dangle after this. Proportions and missing names are kept, so a name
// that failed before still fails.
void IconCache::clear() {
    for (auto& [key, e] : images_) SDL_DestroyTexture(e.image.texture);
    images_.clear();
}

// The caller must free the surface. Zero for both sizes asks for the SVG's own size.
SDL_Surface* IconCache::load(const std::string& name, int w, int h) {
    const std::filesystem::path file = dir_ / (name + ".svg");
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// The pointer stays good until its entry is evicted or cleared; adding other entries does not move
// it.
const IconImage* IconCache::get(const std::string& name, int boxPx) {
    if (boxPx <= 0 || missing_.count(name)) return nullptr;
    // Names come from the game's own art, but keep them inside the icon folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        missing_.insert(name);
        return nullptr;
    }
    const auto key = std::make_pair(name, boxPx);
    if (auto hit = images_.find(key); hit != images_.end()) {
        hit->second.used = ++clock_;
        return &hit->second.image;
    }

    auto aspect = aspect_.find(name);
    if (aspect == aspect_.end()) {
        SDL_Surface* natural = load(name, 0, 0);
        // The height check also protects the division below. Remembering the name means the
        // message is printed once.
        if (!natural || natural->h <= 0) {
            std::fprintf(stderr, "icons: no icon %s in %s\n", name.c_str(), dir_.c_str());
            if (natural) SDL_FreeSurface(natural);
            missing_.insert(name);
            return nullptr;
        }
        aspect = aspect_.emplace(name, static_cast<double>(natural->w) / natural->h).first;
        SDL_FreeSurface(natural);
    }
    const double a = aspect->second;
    // The longer side fills the box: with a box of 64, an aspect of 2 gives 64 by 32 and 0.5 gives
    // 32 by 64.
    const int w = a >= 1 ? boxPx : std::max(1, static_cast<int>(std::lround(boxPx * a)));
    const int h = a >= 1 ? std::max(1, static_cast<int>(std::lround(boxPx / a))) : boxPx;

    SDL_Surface* raw = load(name, w, h);
    if (!raw) return nullptr;
    // This format puts alpha in the top byte of each 32-bit pixel, which the mask below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    // White with the icon's coverage: the tint is applied when drawing.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Pitch is in bytes and may exceed the row's pixels, so the step is made on a byte
        // pointer.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(s);
    IconImage image{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (!image.texture) return nullptr;
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);

    // Evicting only after the new texture exists means a failed load costs no stored icon.
    if (images_.size() >= capacity_) {
        auto oldest = std::min_element(images_.begin(), images_.end(),
                                       [](const auto& l, const auto& r) { return l.second.used < r.second.used; });
        SDL_DestroyTexture(oldest->second.image.texture);
        images_.erase(oldest);
    }
    Entry& e = images_[key];
    e.image = image;
    e.used = ++clock_;
    return &e.image;
}

}  // namespace ew::app
