/*
 * Turns requests for text into white SDL textures and keeps them for reuse. A request is looked up
 * by a key of its text, font file and layout; on a miss the font is opened or fetched, the text
 * split into lines, and the lines blitted into one block that becomes a texture. The list holds
 * the blocks by last use, the index points into it, and the pixel total must change along with
 * both.
 */
#include "app/text_cache.h"

#include <algorithm>
#include <cstdio>

namespace ew::app {

namespace {

constexpr const char* FontDir = "/usr/share/fonts/truetype/dejavu/";

std::string fontFile(const std::string& font) {
    // "title" and "bold" share the bold file; any other name gets the regular one.
    if (font == "title" || font == "bold") return std::string(FontDir) + "DejaVuSans-Bold.ttf";
    return std::string(FontDir) + "DejaVuSans.ttf";
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    // A failed measurement counts as width 0, so when wrapping the word is taken to fit.
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity, long budgetPixels)
    : renderer_(renderer), capacity_(std::max<std::size_t>(capacity, 1)), budget_(budgetPixels) {
    if (TTF_Init() != 0) std::fprintf(stderr, "text: %s\n", TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit, and the textures need their renderer still alive here.
    clear();
    for (auto& [file, f] : faces_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

void TextCache::clear() {
    for (Entry& e : recent_) SDL_DestroyTexture(e.image.texture);
    recent_.clear();
    index_.clear();
    pixels_ = 0;
}

// Needs a non-empty list. The key is read through a reference into the last entry, so the index is
// erased before the entry is popped.
void TextCache::dropOldest() {
    const Entry& last = recent_.back();
    pixels_ -= long(last.image.w) * last.image.h;
    SDL_DestroyTexture(last.image.texture);
    index_.erase(last.key);
    recent_.pop_back();
}

TTF_Font* TextCache::face(const std::string& font) {
    const std::string file = fontFile(font);
    auto it = faces_.find(file);
    if (it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), 24);
    // A missing font is reported once; its texts are then left out.
    if (!f) std::fprintf(stderr, "text: cannot open %s: %s\n", file.c_str(), TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so that file is not tried again, even after clear(),
    // which leaves the faces alone.
    faces_[file] = f;
    return f;
}

const TextImage* TextCache::get(const std::string& text, const std::string& font, int pixelSize,
                                int wrapPx, int skipPx, Align align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    std::string key = text;
    // The zero byte marks where the text ends. Using the file, not the font name, lets "title" and
    // "bold" share a block; negative wrap or skip counts as 0.
    key += '\0';
    key += fontFile(font);
    key += '\0' + std::to_string(pixelSize) + ',' + std::to_string(std::max(wrapPx, 0)) + ',' + std::to_string(std::max(skipPx, 0)) + ',' +
           std::to_string(static_cast<int>(align));

    if (auto hit = index_.find(key); hit != index_.end()) {
        // Splicing moves the node without copying it, so the iterator in the index and pointers
        // handed out earlier stay valid until the entry is dropped.
        recent_.splice(recent_.begin(), recent_, hit->second);
        return &hit->second->image;
    }

    TTF_Font* f = face(font);
    // One face serves all sizes, so the size is set before lines are measured or drawn.
    if (!f || TTF_SetFontSize(f, pixelSize) != 0) return nullptr;
    TextImage image = rasterise(f, lines(f, text, wrapPx), skipPx, align);
    if (!image.texture) return nullptr;

    recent_.push_front({key, image});
    index_[key] = recent_.begin();
    // The new block is at the front and capacity is at least 1, so trimming from the back never
    // drops it. The pixel budget is ignored while 32 or fewer blocks remain; the capacity is not.
    pixels_ += long(image.w) * image.h;
    while (recent_.size() > capacity_ || (pixels_ > budget_ && recent_.size() > Spared)) dropOldest();
    return &recent_.front().image;
}

std::vector<std::string> TextCache::lines(TTF_Font* f, const std::string& text, int wrapPx) const {
    std::vector<std::string> out;
    std::size_t start = 0;
    // With <=, text ending in a newline yields a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        start = end + 1;
        if (wrapPx <= 0) {
            out.push_back(paragraph);
            continue;
        }
        // Greedy word wrap; a word wider than the line stands alone.
        std::string line;
        std::size_t pos = 0;
        bool any = false;
        while (pos < paragraph.size()) {
            std::size_t wordEnd = paragraph.find(' ', pos);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            const std::string word = paragraph.substr(pos, wordEnd - pos);
            pos = wordEnd + 1;
            // When wrapping, leading and repeated spaces vanish.
            if (word.empty()) continue;
            const std::string joined = line.empty() ? word : line + ' ' + word;
            if (line.empty() || textWidth(f, joined) <= wrapPx) {
                line = joined;
            } else {
                out.push_back(line);
                line = word;
            }
            any = true;
        }
        // An empty paragraph keeps its blank line, but one of spaces alone adds none.
        if (any || paragraph.empty()) out.push_back(line);
    }
    return out;
}

TextImage TextCache::rasterise(TTF_Font* f, const std::vector<std::string>& lineTexts, int skipPx, Align align) {
    if (lineTexts.empty()) return {};
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const std::string& l : lineTexts) {
        // Blank or failed lines hold a null, so the index still gives the row.
        SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), white);
        if (s) width = std::max(width, s->w);
        rendered.push_back(s);
    }
    const int skip = skipPx > 0 ? skipPx : TTF_FontLineSkip(f);
    const int height = std::max(1, skip * (static_cast<int>(lineTexts.size()) - 1) + TTF_FontHeight(f));

    TextImage image;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
        SDL_FillRect(block, nullptr, 0);
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            // Copies colour and alpha as they are instead of blending them into the transparent
            // block.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when
            // right-aligned.
            const int x = align == Align::Left ? 0 : align == Align::Centre ? (width - s->w) / 2 : width - s->w;
            SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &dst);
        }
        image.texture = SDL_CreateTextureFromSurface(renderer_, block);
        image.w = width;
        image.h = height;
        if (image.texture) {
            SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
            // Pixel for pixel either way; smooth when a sprite turns it.
            SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
        }
        SDL_FreeSurface(block);
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return image;
}

}  // namespace ew::app
