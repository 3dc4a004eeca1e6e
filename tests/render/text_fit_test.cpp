// Fitted lines of one group are drawn at one size, the size at which the
// widest of them fits; other texts keep their own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/geometry.h"
#include "app/sdl_renderer.h"
#include "tests/harness.h"

namespace ew::app {
namespace {

// Height in pixels of what is inked between rows top and bottom.
int inkHeight(const SDL_Surface* surface, int top, int bottom) {
    // The pixel index below steps by the surface's width, which holds because a row of a 32-bit
    // surface takes exactly w * 4 bytes.
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < surface->w; ++x)
            if ((pixels[y * surface->w + x] & 0xFFFFFF) > 0x404040) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    // Both end rows count, so ink from row 90 to row 109 gives 20. A band without ink gives 0.
    return first < 0 ? 0 : last - first + 1;
}

DrawText fitted(std::string text, double y, std::string group) {
    // The lines differ in text, y and group alone, so a difference in height can come only from
    // the fitting.
    DrawText t = textLine(std::move(text), 240, y, 22, colours::white, Align::Centre, 350);
    t.fitGroup = std::move(group);
    return t;
}

TEST(TextFitTest, LinesOfOneGroupShareTheSizeOfTheTightestAndOthersKeepTheirOwn) {
    // Both texts are made of H, so the inked height depends on the size and not on the letters.
    const std::string shortLine = "HHHH", longLine(40, 'H');
    DrawList list;
    list.text(fitted(shortLine, 100, "box"));
    list.text(fitted(longLine, 250, "box"));
    list.text(fitted(shortLine, 400, ""));
    list.text(fitted(shortLine, 550, "other"));
    list.text(fitted(longLine, 700, ""));

    test::Scene scene;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, CanvasWidth, CanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the view before the renderer it draws with is destroyed.
        SdlRenderer view(renderer, scene.session().runtime.sprites());
        view.render(list);
        // SDL may still hold queued drawing, and the pixels are read straight from the surface
        // afterwards.
        SDL_RenderFlush(renderer);
    }
    // Each band reaches 50 rows either side of a line's y. The lines stand 150 apart, so the bands
    // never overlap.
    const int shortInBox = inkHeight(surface, 50, 150), longInBox = inkHeight(surface, 200, 300);
    const int alone = inkHeight(surface, 350, 450), otherGroup = inkHeight(surface, 500, 600);
    const int longAlone = inkHeight(surface, 650, 750);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);

    // Without this, a run that drew nothing would measure 0 everywhere and pass the equalities
    // below.
    ASSERT_GT(longAlone, 0);
    EXPECT_LT(longAlone, alone) << "a long line alone shrinks to fit";
    EXPECT_EQ(longInBox, longAlone);
    EXPECT_EQ(shortInBox, longInBox) << "the short line of the box takes the long one's size";
    EXPECT_EQ(otherGroup, alone) << "another group keeps its own size";
}

}  // namespace
}  // namespace ew::app
