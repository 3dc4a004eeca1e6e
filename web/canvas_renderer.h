#pragma once
#include "app/art.h"
#include "app/painter.h"
#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"

namespace ew::web {

// Draws a draw list on the page's canvas: the game's canvas scaled to fit the
// output with its aspect kept, centred between black bars.
class CanvasRenderer : public ew::Renderer {
public:
    explicit CanvasRenderer(const SpriteCatalogue& sprites);

    // The output's size in device pixels; the next render fits to it.
    void setOutput(int width, int height) { width_ = width, height_ = height; }
    void render(const DrawList& list) override;
    const app::Viewport& viewport() const { return view_; }
    app::Painter& painter() { return painter_; }

private:
    void drawSprite(const DrawSprite& s);

    const SpriteCatalogue* sprites_;
    app::Painter painter_;
    app::ArtRegistry art_;
    app::Viewport view_;
    int width_ = app::CanvasWidth, height_ = app::CanvasHeight;
};

}  // namespace ew::web
