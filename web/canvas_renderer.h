#pragma once
#include <cstddef>
#include <vector>

#include "app/art.h"
#include "app/painter.h"
#include "platform/draw_list.h"
#include "platform/sprite_catalogue.h"
#include "web/picture_keeper.h"

namespace ew::web {

// Draws a draw list on the page's canvas: the game's canvas scaled to fit the
// output with its aspect kept, centred between black bars.
class CanvasRenderer : public ew::Renderer {
public:
    explicit CanvasRenderer(const SpriteCatalogue& sprites);

    // The output's size in device pixels; the next render fits to it.
    void setOutput(int width, int height) { width_ = width, height_ = height; }
    void render(const DrawList& list) override;
    // The next render draws everything anew: no front, no kept picture.
    void forget();
    const app::Viewport& viewport() const { return view_; }
    app::Painter& painter() { return painter_; }

    // Commands drawn from the kept front picture in the last render.
    std::size_t frontCommands() const { return frontUsed_; }

private:
    // A lead of the list this long or longer, unchanged from the list before,
    // is kept: drawn once into an offscreen canvas and copied from then on.
    static constexpr std::size_t MinFront = 3;
    // A sprite covering this much of the game's canvas or more is large.
    static constexpr double LargeArea = app::CanvasWidth * app::CanvasHeight / 4.0;

    void drawSprite(const DrawSprite& s);
    void draw(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to);
    void makeFront(const std::vector<DrawCommand>& commands, std::size_t count);

    const SpriteCatalogue* sprites_;
    app::Painter painter_;
    PictureKeeper pictures_{painter_};
    app::ArtRegistry art_;
    app::Viewport view_;
    int width_ = app::CanvasWidth, height_ = app::CanvasHeight;
    std::vector<DrawCommand> last_;  // the list drawn last time
    std::vector<DrawCommand> front_;  // its unchanged lead, kept in the page's front canvas
    app::Viewport frontAt_;
    std::size_t frontUsed_ = 0;
};

}  // namespace ew::web
