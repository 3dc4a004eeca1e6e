#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace ew::app {

struct IconImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

// SVG icons from <assets>/icons/<name>.svg, rasterised at the pixel size they
// are drawn at and turned white so that colour modulation tints them.
class IconCache {
public:
    IconCache(SDL_Renderer* renderer, std::filesystem::path assetDir, std::size_t capacity = 128);
    ~IconCache();
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    // The icon fitted, aspect kept, into a box of boxPx x boxPx; null when absent.
    const IconImage* get(const std::string& name, int boxPx);
    void clear();

private:
    SDL_Surface* load(const std::string& name, int w, int h);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::size_t capacity_;
    std::uint64_t clock_ = 0;
    struct Entry {
        IconImage image;
        std::uint64_t used = 0;
    };
    std::map<std::pair<std::string, int>, Entry> images_;
    std::map<std::string, double> aspect_;  // width over height
    std::set<std::string> missing_;
};

}  // namespace ew::app
