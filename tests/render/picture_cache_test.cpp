// The renderer keeps still pictures as textures: what it shows from them must
// look as the pictures drawn shape by shape, and what it keeps stays bounded.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/art_kit.h"
#include "app/picture_cache.h"
#include "app/sdl_renderer.h"
#include "tests/harness.h"

namespace ew::app {
namespace {

constexpr const char* GreatswordSave =
    "[game]\ntutorial=22\nfirsttimebonus=0\n"
    "[weapon]\ntype=\"greatsword\"\nmaterial=\"mithril\"\nmatquality=6\ngrade=\"AB\"\ngradequality=7\n"
    "[edges]\nedges=8\nsharp=8000\ne1sharp=1000\ne2sharp=1000\ne3sharp=1000\ne4sharp=1000\n"
    "e5sharp=1000\ne6sharp=1000\ne7sharp=1000\ne8sharp=1000\n";

// A software canvas of the game's size, as the screenshots draw.
class Canvas {
public:
    Canvas() {
        // The 32-bit format gives one Uint32 per pixel, which draw relies on when it copies the
        // surface.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, CanvasWidth, CanvasHeight, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Canvas() {
        // The order matters: the view's textures belong to renderer_, which in turn draws into
        // surface_, so each goes before what it depends on.
        view_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SdlRenderer& view(const SpriteCatalogue& sprites) {
        // Made on first use and then kept, so pictures cached in one frame serve the next. Later
        // calls ignore their sprites argument, so a canvas must stay with one catalogue.
        if (!view_) view_ = std::make_unique<SdlRenderer>(renderer_, sprites);
        return *view_;
    }
    std::vector<Uint32> draw(const DrawList& list, const SpriteCatalogue& sprites) {
        view(sprites).render(list);
        // SDL may queue draw commands; without the flush the surface could lack the last of them
        // when it is copied.
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->w * surface_->h};
    }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> view_;
};

int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    // Compares the three 8-bit colour channels one by one and skips the unused top byte: 0x102030
    // against 0x10282F gives 8, from the middle channel. Both pictures must have the same size, as
    // the loop goes by the length of a.
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return most;
}

DrawList screenOf(test::Scene& scene, const std::string& screen) {
    scene.startUp();
    if (screen != "smith") scene.session().runtime.gotoScreen(screen);
    scene.ok("frames 5");
    return scene.session().runtime.drawList();
}

// Pictures set every way a sprite can be: turned, stretched, tinted, faded,
// between pixels, half off the canvas, over a scene.
DrawList awkwardSprites() {
    DrawList list;
    list.sprite({"background_smith", 0, 240, 400});
    list.sprite({"anvil", 0, 240.3, 400.7, 1, 1, 30});
    list.sprite({"gradeBadge", 5, 100, 120, 1.5, 0.8});
    list.sprite({"stone", 2, 380, 200, 1, 1, 0, 1, {255, 120, 120, 255}});
    list.sprite({"stone", 4, 380, 320, 1, 1, 0, 0.5});
    list.sprite({"newWeaponButton", 0, 470, 760});
    // The negative horizontal scale mirrors the sprite as well as turning it.
    list.sprite({"greatswordBody", 5, 240, 400, -1, 1, -12});
    return list;
}

// The icons of assets/icons.txt that assets/icons/ lacks: drawn without them,
// the pictures hold fewer shapes and the counts below mean nothing.
std::vector<std::string> missingIcons() {
    const std::filesystem::path assets = std::filesystem::path(EW_SOURCE_DIR) / "assets";
    std::ifstream list(assets / "icons.txt");
    std::vector<std::string> missing;
    for (std::string name; std::getline(list, name);)
        if (!name.empty() && name[0] != '#' && !std::filesystem::exists(assets / "icons" / (name + ".svg")))
            missing.push_back(name);
    return missing;
}

TEST(PictureCacheTest, KeptPicturesLookAsTheyDidDrawnShapeByShape) {
    const std::vector<std::string> missing = missingIcons();
    std::string names;
    for (const std::string& name : missing) names += " " + name;
    ASSERT_TRUE(missing.empty()) << "assets/icons/ lacks" << names << " (node scripts/fetch-icons.mjs writes them)";
    struct Case {
        const char* what;
        std::string screen;  // empty: the awkward sprites
    };
    const Case cases[] = {{"the anvil with a glowing greatsword", "smith"}, {"the town", "town"},
                          {"sprites turned, stretched, tinted, faded and cut", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Scene scene({.configIni = GreatswordSave});
        const DrawList list = c.screen.empty() ? awkwardSprites() : screenOf(scene, c.screen);
        const SpriteCatalogue& sprites = scene.session().runtime.sprites();
        Canvas canvas;
        const std::vector<Uint32> live = canvas.draw(list, sprites);
        const long liveCalls = canvas.view(sprites).painter().stats().drawCalls;
        EXPECT_EQ(canvas.view(sprites).painter().stats().baked, 0) << "kept at first sight";
        canvas.draw(list, sprites);
        EXPECT_GT(canvas.view(sprites).painter().stats().baked, 0);
        const std::vector<Uint32> kept = canvas.draw(list, sprites);
        const Painter::Stats& stats = canvas.view(sprites).painter().stats();
        EXPECT_EQ(stats.baked, 0) << "kept twice";
        EXPECT_LT(stats.drawCalls, liveCalls);
        // Rounding in layered faint light may differ by a few levels, no more.
        EXPECT_LE(largestDifference(live, kept), 8);
    }
}

TEST(PictureCacheTest, AFrameAmongOthersLooksAsTheSameFrameDrawnAlone) {
    // The glows move from frame to frame; what leads the list is drawn once
    // into a layer and copied, the rest kept or live.
    test::Scene scene({.configIni = GreatswordSave});
    scene.startUp();
    std::vector<DrawList> frames;
    for (int i = 0; i < 40; ++i) {
        scene.ok("frames 1");
        frames.push_back(scene.session().runtime.drawList());
    }
    const SpriteCatalogue& sprites = scene.session().runtime.sprites();
    Canvas running;
    long calls = 0;
    std::vector<Uint32> last;
    // One canvas draws all forty frames, so its cache has had time to fill by the last one, and
    // calls ends up holding that frame's count. The second canvas draws the last frame with
    // nothing kept before, and so gives the picture and the cost to compare with.
    for (const DrawList& f : frames) {
        last = running.draw(f, sprites);
        calls = running.view(sprites).painter().stats().drawCalls;
    }
    Canvas alone;
    const std::vector<Uint32> drawnAlone = alone.draw(frames.back(), sprites);
    EXPECT_LE(largestDifference(last, drawnAlone), 8);
    EXPECT_LT(calls, alone.view(sprites).painter().stats().drawCalls);
}

// A new screen asks for all of its pictures at once: a window's frame makes
// no more of them than its budget allows, draws the rest live, and the frames
// after keep them, each picture looking the same either way.
TEST(PictureCacheTest, AFrameOverItsBudgetLeavesTheRestToBeKeptInTheFramesAfter) {
    test::Scene scene({.configIni = GreatswordSave});
    const DrawList list = screenOf(scene, "town");
    const SpriteCatalogue& sprites = scene.session().runtime.sprites();
    Canvas whole;
    whole.draw(list, sprites);
    whole.draw(list, sprites);
    const long pictures = whole.view(sprites).painter().stats().baked;
    ASSERT_GT(pictures, 2) << "the town has pictures to keep";
    const std::vector<Uint32> allKept = whole.draw(list, sprites);

    Canvas budgeted;
    SdlRenderer& view = budgeted.view(sprites);
    view.setBakeBudget(1e-6);  // every picture costs more: one a frame
    budgeted.draw(list, sprites);
    EXPECT_FALSE(view.picturesWaiting()) << "the first sight draws live and makes nothing";
    long made = 0;
    for (int frame = 0; frame < pictures && (frame == 0 || view.picturesWaiting()); ++frame) {
        const std::vector<Uint32> shown = budgeted.draw(list, sprites);
        EXPECT_EQ(view.painter().stats().baked, 1) << "frame " << frame;
        made += view.painter().stats().baked;
        EXPECT_LE(largestDifference(shown, allKept), 8) << "frame " << frame;
    }
    EXPECT_EQ(made, pictures);
    EXPECT_FALSE(view.picturesWaiting());
    budgeted.draw(list, sprites);
    EXPECT_EQ(view.painter().stats().baked, 0) << "all kept";
}

// A screen a tap may lead to has its pictures made ahead, a band at a time:
// its first showing then copies them, and looks as if kept while shown.
TEST(PictureCacheTest, PicturesMadeAheadAreCopiedAtFirstSightAndLookAsKeptOnes) {
    test::Scene scene({.configIni = GreatswordSave});
    const DrawList smith = screenOf(scene, "smith");
    scene.session().runtime.gotoScreen("town");
    scene.ok("frames 5");
    const DrawList town = scene.session().runtime.drawList();
    const SpriteCatalogue& sprites = scene.session().runtime.sprites();

    Canvas shown;
    shown.draw(town, sprites);
    const long liveShapes = shown.view(sprites).painter().stats().vertices;
    shown.draw(town, sprites);
    const std::vector<Uint32> kept = shown.draw(town, sprites);

    Canvas ahead;
    SdlRenderer& view = ahead.view(sprites);
    ahead.draw(smith, sprites);
    view.setAhead({town});
    int calls = 1;
    while (!view.prepareAhead(1.0) && calls < 10'000) ++calls;
    EXPECT_GT(calls, 3) << "made in pieces";
    const std::vector<Uint32> first = ahead.draw(town, sprites);
    EXPECT_EQ(view.painter().stats().baked, 0);
    EXPECT_LT(view.painter().stats().vertices, liveShapes / 10) << "copies";
    EXPECT_EQ(largestDifference(first, kept), 0);
}

// What was made ahead for screens no longer next goes once the new set is
// made; what was shown meanwhile stays.
TEST(PictureCacheTest, PicturesMadeAheadAndNeverShownGoWhenOthersAreAhead) {
    test::Scene scene({.configIni = GreatswordSave});
    const DrawList smith = screenOf(scene, "smith");
    auto listOf = [&](const std::string& screen) {
        scene.session().runtime.gotoScreen(screen);
        scene.ok("frames 5");
        return scene.session().runtime.drawList();
    };
    const DrawList town = listOf("town"), workshop = listOf("workshop");
    const SpriteCatalogue& sprites = scene.session().runtime.sprites();
    Canvas canvas;
    SdlRenderer& view = canvas.view(sprites);
    canvas.draw(smith, sprites);
    const long shown = view.pictures().pixels();
    view.setAhead({town});
    while (!view.prepareAhead(50)) {
    }
    const long withTown = view.pictures().pixels();
    ASSERT_GT(withTown, shown);
    view.setAhead({workshop});
    while (!view.prepareAhead(50)) {
    }
    canvas.draw(town, sprites);
    EXPECT_EQ(view.painter().stats().baked, 0);
    EXPECT_GT(view.painter().stats().vertices, 1000) << "the town's pictures went: drawn live";
}

TEST(PictureCacheTest, ShapesInARowGoToSdlAsOneCallUntilATextureComesBetween) {
    test::Scene scene;
    DrawList list;
    for (int i = 0; i < 40; ++i) list.rect({10.0 + i * 11, 10, 9, 30, {200, 80, 40, 255}});
    Canvas canvas;
    const SpriteCatalogue& sprites = scene.session().runtime.sprites();
    canvas.draw(list, sprites);
    EXPECT_EQ(canvas.view(sprites).painter().stats().drawCalls, 1);
    // The text is a texture and breaks the batch: rectangles, text and lines make three calls.
    list.text({"between", 10, 60, 20});
    for (int i = 0; i < 5; ++i) list.line({10, 100.0 + i * 10, 400, 100.0 + i * 10});
    canvas.draw(list, sprites);
    EXPECT_EQ(canvas.view(sprites).painter().stats().drawCalls, 3);
}

TEST(PictureCacheTest, KeptTexturesStayWithinTheBudgetAndThoseTooLargeAreDrawnLive) {
    Canvas canvas;
    Painter painter(canvas.renderer(), defaultAssetDir());
    // Room for six pictures of 100 x 100 pixels, so the forty below cannot all be kept.
    constexpr long Budget = 60'000;
    PictureCache cache(painter, Budget);
    // Each call is a whole frame of its own, from begin to endFrame. The frame number tells the
    // squares apart, so a new number is a new picture to the cache.
    auto picture = [&](double size, int frame) {
        painter.begin(Viewport{});
        painter.translate(240, 400);
        cache.draw("square", frame, [&] { kit::fill(painter, -size / 2, -size / 2, size, size, kit::pal::gold); });
        painter.flush();
        cache.endFrame();
    };
    // Forty squares of 100 x 100 pixels, each asked for twice so it is kept.
    for (int frame = 0; frame < 40; ++frame) {
        picture(98, frame);
        picture(98, frame);
        EXPECT_LE(cache.pixels(), Budget) << "frame " << frame;
    }
    EXPECT_GT(cache.pixels(), 0);
    cache.clear();
    // At least 160,000 pixels, more than the whole budget, so even the emptied cache cannot take
    // it.
    picture(400, 0);
    picture(400, 0);
    EXPECT_EQ(cache.pixels(), 0);
    // Resets the counters so that the vertices come from the third drawing alone.
    painter.resetStats();
    picture(400, 0);
    EXPECT_EQ(painter.stats().vertices > 0, true) << "drawn live";
}

// Pictures of screens left behind are dropped for the shown screen's own once
// a few canvases' worth are kept, however large the fixed budget.
TEST(PictureCacheTest, KeptTexturesStayWithinAFewCanvasesOfWhatShows) {
    Canvas canvas;
    Painter painter(canvas.renderer(), defaultAssetDir());
    PictureCache cache(painter, 4'000'000);
    const SDL_Rect shown{0, 0, 200, 100};
    const long limit = PictureCache::KeptCanvases * shown.w * shown.h;
    cache.setVisible(shown);
    auto picture = [&](int frame) {
        painter.begin(Viewport{});
        painter.translate(100, 50);
        cache.draw("square", frame, [&] { kit::fill(painter, -48, -48, 96, 96, kit::pal::gold); });
        painter.flush();
        cache.endFrame();
    };
    long most = 0;
    for (int frame = 0; frame < 20; ++frame) {
        picture(frame);
        picture(frame);
        most = std::max(most, cache.pixels());
        EXPECT_LE(cache.pixels(), limit) << "frame " << frame;
    }
    EXPECT_GT(most, limit - 100 * 100) << "as many kept as fit";
}

}  // namespace
}  // namespace ew::app
