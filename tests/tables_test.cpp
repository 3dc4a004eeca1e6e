// The string-keyed tables that must agree with each other: the screens, what
// the subsystems put on them, the sprite catalogue and the art recipes. A
// misspelt name in any of them would otherwise be stored and never used.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/art.h"
#include "core/game.h"
#include "core/screen_table.h"
#include "harness.h"

namespace ew {
namespace {

using test::Scene;

// The screens start-up passes through on its own, never shown on request.
const std::set<std::string> StartScreens{"first", "splash", "config"};

TEST(Tables, EveryScreenIsDefinedAndEveryContributionNamesOne) {
    Scene s;
    Game& game = s.session().game;
    for (const ScreenInfo& screen : screenTable())
        EXPECT_TRUE(s.session().runtime.hasScreen(std::string(screen.name))) << screen.name;
    for (const std::string& screen : game.contents().screens()) EXPECT_NE(screenInfo(screen), nullptr) << screen;
}

TEST(Tables, EverySpriteOfTheCatalogueHasArtAndEveryRecipeASprite) {
    Scene s;
    const SpriteCatalogue& sprites = s.session().runtime.sprites();
    app::ArtRegistry art;
    app::registerAllArt(art);
    for (const auto& [name, info] : sprites.all()) {
        EXPECT_NE(art.find(name), nullptr) << name;
        EXPECT_GE(info.frames, 1) << name;
    }
    for (const std::string& name : art.names()) EXPECT_NE(sprites.find(name), nullptr) << "art for no sprite: " << name;
}

TEST(Tables, EveryScreenBuildsItsSignsAndDrawsOnlyCataloguedSprites) {
    Scene s;
    s.startUp();
    Runtime& rt = s.session().runtime;
    for (const ScreenInfo& screen : screenTable()) {
        const std::string name(screen.name);
        if (StartScreens.count(name)) continue;
        rt.gotoScreen(name);
        s.ok("frames 1");
        ASSERT_EQ(s.screen(), name);
        for (const PlacedButton& b : screen.buttons)
            EXPECT_EQ(rt.count(std::string(b.kind)), 1u) << name << ": " << b.kind;
        EXPECT_EQ(rt.count("backButton"), screen.backButton ? 1u : 0u) << name;
        for (const DrawCommand& c : rt.drawList().commands())
            if (auto* sprite = std::get_if<DrawSprite>(&c)) {
                EXPECT_NE(rt.sprites().find(sprite->name), nullptr) << name << " draws " << sprite->name;
            }
    }
}

}  // namespace
}  // namespace ew
