#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw_list.h"

namespace ew::app {

// A block of text rasterised in white, to be coloured by colour modulation.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

// Rasterised text kept by what it shows, so a still screen is not rasterised
// again every frame; the least recently drawn block goes when it holds too
// many blocks or too many pixels (a few long paragraphs weigh as much as a
// screen's worth of labels). The latest few blocks always stay: a picture
// being recorded copies the texts it has just asked for.
class TextCache {
public:
    static constexpr std::size_t Spared = 32;
    explicit TextCache(SDL_Renderer* renderer, std::size_t capacity = 256, long budgetPixels = 512 * 1024);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Lines are wrapped at wrapPx when that is above 0, set skipPx apart (the
    // font's own line skip when 0) and aligned within the block. Null when
    // there is nothing to show.
    const TextImage* get(const std::string& text, const std::string& font, int pixelSize, int wrapPx, int skipPx,
                         Align align);
    void clear();

    std::size_t size() const { return recent_.size(); }
    long pixels() const { return pixels_; }

private:
    struct Entry {
        std::string key;
        TextImage image;
    };

    TTF_Font* face(const std::string& font);
    std::vector<std::string> lines(TTF_Font* f, const std::string& text, int wrapPx) const;
    TextImage rasterise(TTF_Font* f, const std::vector<std::string>& lines, int skipPx, Align align);

    void dropOldest();

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    long budget_;
    long pixels_ = 0;
    std::list<Entry> recent_;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::map<std::string, TTF_Font*> faces_;  // by file
};

}  // namespace ew::app
