#include "app/png_export.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <system_error>

#include "app/sdl_renderer.h"

namespace ew::app {

namespace {

// One software canvas for the whole run, so many pictures cost one set-up and
// share their text and icon caches.
class HeadlessCanvas {
public:
    HeadlessCanvas() {
        // A software renderer on a surface needs no video subsystem, so no
        // display, and leaves the video driver free for a window later.
        // The software renderer puts triangle corners on whole pixels, which
        // spoils the half-pixel edge fades; drawing at twice the size and
        // averaging brings the smooth edges back.
        large_ = SDL_CreateRGBSurfaceWithFormat(0, CanvasWidth * Oversample, CanvasHeight * Oversample, 32,
                                                SDL_PIXELFORMAT_RGB888);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, CanvasWidth, CanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
        if (!large_ || !surface_) {
            failure_ = SDL_GetError();
            return;
        }
        renderer_ = SDL_CreateSoftwareRenderer(large_);
        if (!renderer_) failure_ = SDL_GetError();
    }
    ~HeadlessCanvas() {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (large_) SDL_FreeSurface(large_);
    }
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

    bool draw(const DrawList& list, const SpriteCatalogue& sprites, const std::filesystem::path& file,
              std::string* error) {
        auto fail = [error](std::string why) {
            if (error) *error = std::move(why);
            return false;
        };
        if (!renderer_) return fail("no canvas: " + failure_);
        if (!painter_) painter_ = std::make_unique<SdlRenderer>(renderer_, sprites);
        painter_->setCatalogue(sprites);
        painter_->render(list);
        SDL_RenderFlush(renderer_);
        shrink();
        // Written aside and moved into place, so a failed write leaves no half picture.
        std::filesystem::path part = file;
        part += ".part";
        if (IMG_SavePNG(surface_, part.c_str()) != 0) {
            std::string why = IMG_GetError();
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return fail("cannot write " + file.string() + ": " + why);
        }
        std::error_code ec;
        std::filesystem::rename(part, file, ec);
        if (ec) {
            std::filesystem::remove(part, ec);
            return fail("cannot write " + file.string() + ": " + ec.message());
        }
        return true;
    }

private:
    static constexpr int Oversample = 2;

    // Each output pixel is the mean of its block of the large picture.
    void shrink() {
        SDL_LockSurface(large_);
        SDL_LockSurface(surface_);
        for (int y = 0; y < surface_->h; ++y) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
            for (int x = 0; x < surface_->w; ++x) {
                Uint32 sum[3] = {0, 0, 0};
                for (int dy = 0; dy < Oversample; ++dy) {
                    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(large_->pixels) +
                                                                     (y * Oversample + dy) * large_->pitch);
                    for (int dx = 0; dx < Oversample; ++dx) {
                        const Uint32 p = in[x * Oversample + dx];
                        sum[0] += (p >> 16) & 0xFF;
                        sum[1] += (p >> 8) & 0xFF;
                        sum[2] += p & 0xFF;
                    }
                }
                constexpr Uint32 n = Oversample * Oversample;
                out[x] = 0xFF000000u | ((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 | (sum[2] + n / 2) / n;
            }
        }
        SDL_UnlockSurface(surface_);
        SDL_UnlockSurface(large_);
    }

    SDL_Surface* large_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> painter_;
    std::string failure_;
};

}  // namespace

bool renderToPng(const DrawList& list, const SpriteCatalogue& sprites, const std::filesystem::path& file,
                 std::string* error) {
    static HeadlessCanvas canvas;
    return canvas.draw(list, sprites, file, error);
}

}  // namespace ew::app
