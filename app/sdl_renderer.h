#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "app/art.h"
#include "app/painter.h"
#include "app/picture_cache.h"
#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"

namespace ew::app {

// The folder the game's icons and other files are read from.
std::filesystem::path defaultAssetDir();

// The renderer for a window: the GPU's where there is one. Where OpenGL is
// itself drawn by the processor, SDL's software renderer costs less: it copies
// kept pictures row by row instead of shading each of their pixels, and shows
// the window without a second pass through that OpenGL. A renderer named in
// SDL_RENDER_DRIVER is taken as it is. Null when there is none.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

// Draws a draw list into the whole output of an SDL renderer: the canvas
// scaled to fit with its aspect kept, centred between black bars.
// It draws but does not present.
class SdlRenderer : public ew::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const SpriteCatalogue& sprites,
                const std::filesystem::path& assetDir = defaultAssetDir());

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list) override;

    void setCatalogue(const SpriteCatalogue& sprites) { sprites_ = &sprites; }
    ArtRegistry& art() { return art_; }
    Painter& painter() { return painter_; }
    // Where the canvas was drawn last time.
    const Viewport& viewport() const { return view_; }
    const PictureCache& pictures() const { return pictures_; }
    // A frame's bound on making kept pictures, for a window (see PictureCache).
    void setBakeBudget(double ms) { pictures_.setBakeBudget(ms); }
    // Pictures drawn live last time that would be kept if drawn again.
    bool picturesWaiting() const { return pictures_.waiting(); }
    // What may be shown next (the screens a tap leads to): their pictures and
    // texts are made ahead by prepareAhead, in frames with time to spare, and
    // kept while they stay ahead; a new set replaces the old.
    void setAhead(std::vector<DrawList> lists);
    // Makes what is ahead, a piece at a time: spends about `ms` (at least a
    // band of one picture). True once all of it is kept, or there is no more
    // room; a call after that starts again, to keep it from being dropped as
    // unused.
    bool prepareAhead(double ms);
    // Call after the render device was reset: cached textures are gone.
    void forgetTextures() {
        dropFront();
        pictures_.clear();
        painter_.forgetTextures();
    }

private:
    // Fewer leading commands than this are drawn as they are.
    static constexpr std::size_t MinFront = 3;

    void drawSprite(const DrawSprite& s);
    // One command of a list ahead, for about `ms`.
    PictureCache::Ahead prepareCommand(const DrawCommand& c, const std::map<std::string, int>& groups, double ms);
    void draw(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to);
    bool makeFront(const std::vector<DrawCommand>& commands, std::size_t count, const SDL_Rect& canvas);
    void dropFront();

    SDL_Renderer* renderer_;
    const SpriteCatalogue* sprites_;
    Painter painter_;
    PictureCache pictures_;
    ArtRegistry art_;
    Viewport view_;
    std::vector<DrawCommand> last_;  // the list drawn last time
    SDL_Texture* front_ = nullptr;   // its unchanged lead, drawn
    std::vector<DrawCommand> frontCommands_;
    SDL_Rect frontAt_{};
    std::vector<DrawList> ahead_;
    std::size_t aheadList_ = 0, aheadCommand_ = 0;  // where prepareAhead goes on
    std::uint64_t aheadSince_ = 0;                  // the pass through ahead_ began
};

}  // namespace ew::app
