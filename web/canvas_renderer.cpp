#include "web/canvas_renderer.h"

#include <emscripten.h>

#include "app/paint_list.h"

EM_JS(void, ew_begin_frame, (int x, int y, int w, int h), { ewPage.beginFrame(x, y, w, h); });
EM_JS(void, ew_end_frame, (), { ewPage.endFrame(); });

namespace ew::web {

CanvasRenderer::CanvasRenderer(const SpriteCatalogue& sprites) : sprites_(&sprites) { app::registerAllArt(art_); }

void CanvasRenderer::render(const DrawList& list) {
    view_ = app::Viewport::fit(width_, height_);
    ew_begin_frame(view_.x, view_.y, view_.w, view_.h);
    painter_.resetStats();
    painter_.begin(view_);
    app::paintList(list.commands(), painter_, [this](const DrawSprite& s) { drawSprite(s); });
    ew_end_frame();
}

void CanvasRenderer::drawSprite(const DrawSprite& s) {
    app::Painter::Saved saved(painter_);
    const auto art = app::placeSprite(painter_, *sprites_, s);
    if (!art) return;
    if (const app::Recipe* recipe = art_.find(s.name)) (*recipe)(*art);
    else app::drawPlaceholder(*art);
}

}  // namespace ew::web
