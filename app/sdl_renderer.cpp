/*
 * Paints draw lists through SDL while redoing as little as it can. render fits the canvas to the
 * output, copies the list's unchanged lead from the texture front_ and sends the rest through
 * draw, where a sprite comes from pictures_ or runs its recipe directly. Between frames, setAhead
 * and prepareAhead work through lists that may come next, filling the caches that render draws
 * from. They use the view_ left by the last render, so nothing is made ahead before one has run.
 */
#include "app/sdl_renderer.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "app/paint_list.h"

namespace ew::app {

std::filesystem::path defaultAssetDir() { return EW_ASSET_DIR; }

namespace {

// OpenGL drawn by the processor: Mesa's rasterisers and the like.
bool drawnByTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Only six letters are compared, so the OpenGL ES drivers pass as well.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time through the context the renderer has just made, so the program need
    // not link to OpenGL.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(text, soft)) return true;
    return false;
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A hint that is set but empty counts as no choice.
    if (renderer && !(chosen && *chosen) && drawnByTheProcessor(renderer)) {
        // A window holds one renderer at a time, so the first goes before the next is made.
        SDL_DestroyRenderer(renderer);
        // Set before the software renderer asks for the window's surface; otherwise SDL may show
        // that surface through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Slow OpenGL is still better than no renderer.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

// The renderer and the catalogue are held by pointer and not owned, so both must outlive this
// object. pictures_ is built on painter_, which must therefore stay declared before it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SpriteCatalogue& sprites,
                         const std::filesystem::path& assetDir)
    : renderer_(renderer), sprites_(&sprites), painter_(renderer, assetDir), pictures_(painter_) {
    registerAllArt(art_);
}

// Must run while the renderer lives, because destroying a renderer frees its textures too.
SdlRenderer::~SdlRenderer() { dropFront(); }

void SdlRenderer::dropFront() {
    if (front_) SDL_DestroyTexture(front_);
    front_ = nullptr;
    frontCommands_.clear();
}

void SdlRenderer::draw(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to) {
    paintList(commands, from, to, painter_, [this](const DrawSprite& s) { drawSprite(s); });
    painter_.flush();
}

// Draws the first count commands into a new texture and keeps a copy of them for render to
// compare. The caller drops the old front first, since front_ is simply overwritten. On false
// nothing is kept and render draws the whole list directly.
bool SdlRenderer::makeFront(const std::vector<DrawCommand>& commands, std::size_t count, const SDL_Rect& canvas) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, canvas.w, canvas.h);
    if (!texture) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    // Drawn as onto the screen: on black, the canvas's corner at the texture's.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Viewport at = view_;
    // Size and scale stay, only the corner moves: on a 1000 x 800 output the canvas starts at x
    // 260, in the texture at 0.
    at.x = at.y = 0;
    pictures_.setVisible({0, 0, canvas.w, canvas.h});
    painter_.begin(at);
    draw(commands, 0, count);
    SDL_SetRenderTarget(renderer_, before);
    // The texture already has its black ground, so a plain copy is enough.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    front_ = texture;
    frontCommands_.assign(commands.begin(), commands.begin() + std::ptrdiff_t(count));
    frontAt_ = canvas;
    return true;
}

void SdlRenderer::render(const DrawList& list) {
    int w = 0, h = 0;
    // Without an area to draw on, view_, last_ and the front stay as they were.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    view_ = Viewport::fit(w, h);
    const SDL_Rect canvas{view_.x, view_.y, view_.w, view_.h};
    const std::vector<DrawCommand>& commands = list.commands();
    painter_.resetStats();

    // What leads the list unchanged from the picture before (a background, the
    // anvil, the weapon) is drawn once into a texture of the canvas and copied.
    std::size_t front = 0;
    // The size test comes before std::equal, which would read past the end of a shorter list.
    if (front_ && SDL_RectEquals(&frontAt_, &canvas) && commands.size() > frontCommands_.size() &&
        std::equal(frontCommands_.begin(), frontCommands_.end(), commands.begin()))
        front = frontCommands_.size();
    else {
        dropFront();
        // If the lists first differ at index 6, the first six commands become the front. A lead
        // under MinFront, or a list that repeats whole, makes none.
        const auto [same, ignored] = std::mismatch(commands.begin(), commands.end(), last_.begin(), last_.end());
        const std::size_t lead = static_cast<std::size_t>(same - commands.begin());
        if (lead >= MinFront && lead < commands.size() && makeFront(commands, lead, canvas)) front = lead;
    }
    last_ = commands;

    // The bars lie outside the canvas, so a clip left set would cut them off.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (front > 0) {
        // Only the bars beside the canvas need clearing.
        const SDL_Rect bars[] = {{0, 0, w, canvas.y},
                                 {0, canvas.y + canvas.h, w, h - canvas.y - canvas.h},
                                 {0, canvas.y, canvas.x, canvas.h},
                                 {canvas.x + canvas.w, canvas.y, w - canvas.x - canvas.w, canvas.h}};
        // On a 1000 x 800 output the top and bottom bars have no height and are skipped; the side
        // bars are 260 wide each.
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
        SDL_RenderCopy(renderer_, front_, nullptr, &canvas);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetClipRect(renderer_, &canvas);
    pictures_.setVisible(canvas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Needed even after makeFront, which began the painter at the texture's corner.
    painter_.begin(view_);
    draw(commands, front, commands.size());
    pictures_.endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::setAhead(std::vector<DrawList> lists) {
    ahead_ = std::move(lists);
    aheadList_ = aheadCommand_ = 0;
    aheadSince_ = SDL_GetTicks64();
}

bool SdlRenderer::prepareAhead(double ms) {
    if (ahead_.empty() || view_.w <= 0) return true;
    // An index at the end marks a pass that finished or ran out of room; this call begins a new
    // one.
    if (aheadList_ >= ahead_.size()) {
        aheadList_ = aheadCommand_ = 0;
        aheadSince_ = SDL_GetTicks64();
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    auto left = [&] { return ms - double(SDL_GetPerformanceCounter() - start) / perMs; };
    painter_.begin(view_);
    bool first = true;
    while (aheadList_ < ahead_.size()) {
        const std::vector<DrawCommand>& commands = ahead_[aheadList_].commands();
        // Worked out from the whole list, even when a pass resumes in the middle of it.
        const auto groups = fitGroupPixels(std::span<const DrawCommand>(commands), painter_);
        while (aheadCommand_ < commands.size()) {
            // At least a piece of one picture a call.
            if (!first && left() <= 0) return false;
            first = false;
            const PictureCache::Ahead made = prepareCommand(commands[aheadCommand_], groups, std::max(0.0, left()));
            // aheadCommand_ stays put, so the next call goes on with the same picture.
            if (made == PictureCache::Ahead::More) return false;
            if (made == PictureCache::Ahead::NoRoom) {
                // The rest is made when shown.
                aheadList_ = ahead_.size();
                pictures_.dropUnshownAhead(aheadSince_);
                return true;
            }
            ++aheadCommand_;
        }
        ++aheadList_;
        aheadCommand_ = 0;
    }
    pictures_.dropUnshownAhead(aheadSince_);
    return true;
}

PictureCache::Ahead SdlRenderer::prepareCommand(const DrawCommand& c, const std::map<std::string, int>& groups,
                                                double ms) {
    if (const auto* t = std::get_if<DrawText>(&c)) {
        // Rasterised into the text cache; what it would draw goes nowhere.
        const auto group = t->fit ? groups.find(t->fitGroup) : groups.end();
        painter_.startRecording();
        painter_.text(*t, group == groups.end() ? 0 : group->second);
        painter_.stopRecording();
        return PictureCache::Ahead::Kept;
    }
    const auto* s = std::get_if<DrawSprite>(&c);
    if (!s) return PictureCache::Ahead::Kept;
    const ArtEntry* entry = art_.entry(s->name);
    // Kept here means only that nothing is left to make, so the pass moves on.
    if (!entry || entry->keep == Keep::Live) return PictureCache::Ahead::Kept;
    Painter::Saved saved(painter_);
    const auto art = placeSprite(painter_, *sprites_, *s);
    if (!art) return PictureCache::Ahead::Kept;
    // Name and frame match what drawSprite passes to pictures_.draw, so a later render asks for
    // the same picture.
    return pictures_.prepare(s->name, art->frame, [&] { entry->recipe(*art); }, aheadSince_, ms);
}

// A name without an entry gets a placeholder, live art runs its recipe on each draw, and the rest
// goes through pictures_.
void SdlRenderer::drawSprite(const DrawSprite& s) {
    Painter::Saved saved(painter_);
    const auto art = placeSprite(painter_, *sprites_, s);
    if (!art) return;
    const ArtEntry* entry = art_.entry(s.name);
    if (!entry) drawPlaceholder(*art);
    else if (entry->keep == Keep::Live) entry->recipe(*art);
    else pictures_.draw(s.name, art->frame, [&] { entry->recipe(*art); });
}

}  // namespace ew::app
