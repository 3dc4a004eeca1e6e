/*
 * Turns a draw list into calls on the page's canvas through the JavaScript hooks declared below. A
 * render fits the view, decides how many leading commands a kept front picture can stand for, then
 * opens the frame, copies that front and paints the rest. Sprites find their recipe in the art
 * registry, and recipes that are not live go through the picture keeper. front_, frontAt_ and
 * last_ carry over from one render to the next.
 */
#include "web/canvas_renderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "app/paint_list.h"

EM_JS(void, ew_begin_frame, (int x, int y, int w, int h), { ewPage.beginFrame(x, y, w, h); });
EM_JS(void, ew_end_frame, (), { ewPage.endFrame(); });
EM_JS(void, ew_begin_front, (int x, int y, int w, int h), { ewPage.beginFront(x, y, w, h); });
EM_JS(void, ew_end_front, (), { ewPage.endFront(); });
EM_JS(void, ew_draw_front, (int x, int y), { ewPage.drawFront(x, y); });
EM_JS(void, ew_forget_screen, (), { ewPage.drawWholeNext(); });

namespace ew::web {

CanvasRenderer::CanvasRenderer(const SpriteCatalogue& sprites) : sprites_(&sprites) { app::registerAllArt(art_); }

void CanvasRenderer::render(const DrawList& list) {
    view_ = app::Viewport::fit(width_, height_);
    const std::vector<DrawCommand>& commands = list.commands();
    painter_.resetStats();

    // As on the desktop: what leads the list unchanged from the picture before
    // (a background, the anvil, the weapon) is drawn once and copied.
    std::size_t front = 0;
    const bool sameView = frontAt_.x == view_.x && frontAt_.y == view_.y && frontAt_.w == view_.w && frontAt_.h == view_.h;
    // The front is not regrown while it still matches: one of 5 commands stays at 5 even if 7 now
    // hold still.
    if (!front_.empty() && sameView && commands.size() > front_.size() &&
        std::equal(front_.begin(), front_.end(), commands.begin())) {
        front = front_.size();
    } else {
        front_.clear();
        // Ten commands that first differ from the last list at index 5 give a lead of 5: 0 to 4 go
        // into the front, 5 to 9 are drawn over it. A lead spanning the whole list makes no front.
        const auto [same, ignored] = std::mismatch(commands.begin(), commands.end(), last_.begin(), last_.end());
        const std::size_t lead = static_cast<std::size_t>(same - commands.begin());
        if (lead >= MinFront && lead < commands.size()) {
            makeFront(commands, lead);
            front = lead;
        }
    }
    // Replaced only after the mismatch above, which needs the previous list.
    last_ = commands;
    frontUsed_ = front;

    ew_begin_frame(view_.x, view_.y, view_.w, view_.h);
    if (front > 0) ew_draw_front(view_.x, view_.y);
    painter_.begin(view_);
    draw(commands, front, commands.size());
    ew_end_frame();
    pictures_.endFrame();
}

void CanvasRenderer::forget() {
    front_.clear();
    // With no last list the next lead is 0, so that render cannot make a front either.
    last_.clear();
    pictures_.forget();
    ew_forget_screen();
}

void CanvasRenderer::draw(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to) {
    app::paintList(commands, from, to, painter_,
                   [this](const DrawSprite& s) { drawSprite(s); });
}

void CanvasRenderer::makeFront(const std::vector<DrawCommand>& commands, std::size_t count) {
    // Runs before the frame is opened, as both use painter_; render begins it again for the frame.
    ew_begin_front(view_.x, view_.y, view_.w, view_.h);
    painter_.begin(view_);
    draw(commands, 0, count);
    ew_end_front();
    front_.assign(commands.begin(), commands.begin() + std::ptrdiff_t(count));
    frontAt_ = view_;
}

void CanvasRenderer::drawSprite(const DrawSprite& s) {
    app::Painter::Saved saved(painter_);
    const auto art = app::placeSprite(painter_, *sprites_, s);
    if (!art) return;
    const app::ArtEntry* entry = art_.entry(s.name);
    if (!entry) app::drawPlaceholder(*art);
    else if (entry->keep == app::Keep::Live) entry->recipe(*art);
    else pictures_.draw(s.name, art->frame, art->width * std::abs(s.scaleX) * art->height * std::abs(s.scaleY) >= LargeArea,
                        [&] { entry->recipe(*art); });
}

}  // namespace ew::web
