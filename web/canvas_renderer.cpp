#include "web/canvas_renderer.h"

#include <emscripten.h>

#include <variant>

EM_JS(void, ew_begin_frame, (int x, int y, int w, int h), { ewPage.beginFrame(x, y, w, h); });
EM_JS(void, ew_end_frame, (), { ewPage.endFrame(); });

namespace ew::web {

CanvasRenderer::CanvasRenderer(const SpriteCatalogue& sprites) : sprites_(&sprites) { app::registerAllArt(art_); }

void CanvasRenderer::render(const DrawList& list) {
    view_ = app::Viewport::fit(width_, height_);
    ew_begin_frame(view_.x, view_.y, view_.w, view_.h);
    painter_.resetStats();
    painter_.begin(view_);
    for (const DrawCommand& command : list.commands()) {
        std::visit(
            [this](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, DrawSprite>) drawSprite(c);
                else if constexpr (std::is_same_v<T, DrawText>) painter_.text(c);
                else if constexpr (std::is_same_v<T, DrawRect>) painter_.rect(c);
                else painter_.line(c);
            },
            command);
    }
    ew_end_frame();
}

void CanvasRenderer::drawSprite(const DrawSprite& s) {
    if (s.opacity <= 0 || s.scaleX == 0 || s.scaleY == 0 || s.tint.a == 0) return;
    const SpriteInfo* info = sprites_->find(s.name);
    const int frames = info && info->frames > 0 ? info->frames : 1;
    const int frame = ((s.frame % frames) + frames) % frames;

    app::Painter::Saved saved(painter_);
    painter_.translate(s.x, s.y);
    painter_.rotate(s.angle);
    painter_.scale(s.scaleX, s.scaleY);
    painter_.multiplyOpacity(s.opacity);
    painter_.multiplyTint(s.tint);
    const app::SpriteArt art{painter_, s.name, frame, frames, info ? info->width : 0, info ? info->height : 0};
    if (const app::Recipe* recipe = art_.find(s.name)) (*recipe)(art);
    else app::drawPlaceholder(art);
}

}  // namespace ew::web
