#include "app/sdl_renderer.h"

#include <SDL_opengl.h>

#include <cstring>

#include "app/paint_list.h"

namespace ew::app {

std::filesystem::path defaultAssetDir() { return EW_ASSET_DIR; }

namespace {

// OpenGL drawn by the processor: Mesa's rasterisers and the like.
bool drawnByTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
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
    if (renderer && !(chosen && *chosen) && drawnByTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SpriteCatalogue& sprites,
                         const std::filesystem::path& assetDir)
    : renderer_(renderer), sprites_(&sprites), painter_(renderer, assetDir), pictures_(painter_) {
    registerAllArt(art_);
    // A software renderer drawing a window shows its pictures as they are
    // made; one drawing into a surface is averaged down by its owner.
    SDL_RendererInfo info;
    if (SDL_RenderGetWindow(renderer) && SDL_GetRendererInfo(renderer, &info) == 0 &&
        std::strcmp(info.name, "software") == 0)
        pictures_.setOversample(2);
}

void SdlRenderer::render(const DrawList& list) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    view_ = Viewport::fit(w, h);

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect canvas{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetClipRect(renderer_, &canvas);
    pictures_.setVisible(canvas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    painter_.resetStats();
    painter_.begin(view_);
    paintList(list, painter_, [this](const DrawSprite& s) { drawSprite(s); });
    painter_.flush();
    pictures_.endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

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
