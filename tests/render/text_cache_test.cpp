// Kept texts stay within their blocks' and their pixels' bounds, dropping the
// least recently drawn, and the latest blocks are never dropped for room.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_cache.h"

namespace ew::app {
namespace {

class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

std::string line(int i) { return "A line of a long paragraph, number " + std::to_string(i); }

TEST_F(Texts, ManyLongLinesStayWithinThePixelBudgetAndTheLatestStay) {
    struct Case {
        std::size_t capacity;
        long budget;
        int lines;
    };
    for (const Case c : {Case{256, 200'000, 120}, Case{40, 100'000'000, 120}, Case{256, 1, 60}}) {
        SCOPED_TRACE(testing::Message() << c.capacity << " blocks, " << c.budget << " px");
        TextCache cache(renderer_, c.capacity, c.budget);
        std::vector<SDL_Texture*> made;
        for (int i = 0; i < c.lines; ++i) {
            const TextImage* t = cache.get(line(i), "regular", 30, 0, 0, Align::Left);
            ASSERT_NE(t, nullptr);
            made.push_back(t->texture);
        }
        EXPECT_LE(cache.size(), c.capacity);
        // Over the budget only by what the spared blocks hold.
        if (cache.size() > TextCache::Spared) EXPECT_LE(cache.pixels(), c.budget);
        else EXPECT_EQ(cache.size(), TextCache::Spared);
        // The latest are kept: asked again, they are the same textures.
        for (int i = c.lines - int(TextCache::Spared); i < c.lines; ++i)
            ASSERT_EQ(cache.get(line(i), "regular", 30, 0, 0, Align::Left)->texture, made[std::size_t(i)]) << i;
    }
}

}  // namespace
}  // namespace ew::app
