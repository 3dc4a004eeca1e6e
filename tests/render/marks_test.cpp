// A marked text carries its sign just before its first letter, in its colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/geometry.h"
#include "app/sdl_renderer.h"
#include "tests/harness.h"

namespace ew::app {
namespace {

// The first and last columns inked in rows [top, bottom), and whether the
// inked pixels are of the colour (red channel high, others low).
struct Ink {
    // Both stay -1 when no pixel in the band is inked.
    int first = -1, last = -1;
    // Starts true and can only be cleared, so a band without ink also reports true; it means
    // something only once first is 0 or more.
    bool red = true;
};

Ink inkOf(const DrawList& list, int top, int bottom) {
    test::Scene scene;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, CanvasWidth, CanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys the view before the SDL renderer it draws with.
        SdlRenderer view(renderer, scene.session().runtime.sprites());
        view.render(list);
        // SDL may queue draw calls; without the flush the pixels read below could lack some of
        // them.
        SDL_RenderFlush(renderer);
    }
    Ink ink;
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    // Going column by column makes the first hit the leftmost one and lets last only grow.
    for (int x = 0; x < surface->w; ++x)
        for (int y = top; y < bottom; ++y) {
            const Uint32 p = pixels[y * surface->w + x] & 0xFFFFFF;
            // Red below 128 counts as no ink, which drops dark ground and the faintest edges of
            // the letters.
            if ((p >> 16) < 0x80) continue;
            if (ink.first < 0) ink.first = x;
            ink.last = x;
            if (((p >> 8) & 0xFF) > 0x40 || (p & 0xFF) > 0x40) ink.red = false;
        }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ink;
}

TEST(Marks, AMarkStandsJustBeforeTheFirstLetterWhateverTheAlignment) {
    const Colour red{230, 0, 0, 255};
    for (const Align align : {Align::Left, Align::Centre, Align::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        for (const bool fitted : {false, true}) {
            const std::string words = fitted ? std::string(40, 'H') : "Price: 15 G";
            DrawText t = textLine(words, align == Align::Left ? 60 : align == Align::Centre ? 240 : 420, 400, 24, red, align,
                                  fitted ? 300 : 0);
            DrawList plain, crossed;
            plain.text(t);
            crossed.text(marked(t, Mark::Cross));
            const Ink without = inkOf(plain, 370, 430), with = inkOf(crossed, 370, 430);
            // Rules out a blank band, where both results would hold -1 and the next check would
            // pass on nothing.
            ASSERT_GE(without.first, 0);
            EXPECT_EQ(with.last, without.last) << "the text itself stays where it was";
            // With the text starting at column 60, the mark must start in columns 31 to 53.
            EXPECT_LT(with.first, without.first - 6) << "the mark stands before the text";
            EXPECT_GT(with.first, without.first - 30) << "and close to it";
            EXPECT_TRUE(with.red) << "in the text's own colour";
        }
    }
}

}  // namespace
}  // namespace ew::app
