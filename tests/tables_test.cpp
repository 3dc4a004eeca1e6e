// The string-keyed tables that must agree with each other: the screens, what
// the subsystems put on them, the sprite catalogue and the art recipes. A
// misspelt name in any of them would otherwise be stored and never used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "app/art.h"
#include "core/game.h"
#include "core/save_keys.h"
#include "core/screen_table.h"
#include "market/markets.h"
#include "market/unlock_rules.h"
#include "harness.h"

namespace ew {
namespace {

using test::Scene;

// The screens start-up passes through on its own, never shown on request.
const std::set<std::string> StartScreens{"first", "splash", "config"};

TEST(Tables, EveryScreenIsDefinedAndEveryContributionNamesOne) {
    Scene s;
    Game& game = s.session().game;
    for (const Screen& screen : screenTable())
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
    for (const Screen& screen : screenTable()) {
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

// The key table keeps what the game's own tables count: a counted flag for
// each unlock rule (and TotalUnlocks bound by their number), and a saved
// client for each place of each market.
TEST(Tables, TheKeyTableCountsTheUnlocksAndMarketsOfTheirTables) {
    int counted = 0;
    for (const SaveKey& k : save::keys()) counted += k.counted ? 1 : 0;
    EXPECT_EQ(counted, unlocks::total());
    for (const UnlockRule& r : unlocks::rules()) {
        const SaveKey* key = save::keyOf(r.flag);
        ASSERT_NE(key, nullptr) << "rule " << r.number;
        EXPECT_TRUE(key->counted) << key->key;
    }
    EXPECT_EQ(save::keyOf(&GameState::TotalUnlocks)->hi, unlocks::total());

    for (int m = 1; m <= markets::Count; ++m)
        for (int place = 1; place <= markets::Slots; ++place)
            EXPECT_NO_THROW(save::recordKey("client", m, place, "type")) << m << "_" << place;
    EXPECT_THROW(save::recordKey("client", markets::Count + 1, 1, "type"), std::invalid_argument);
    EXPECT_THROW(save::recordKey("client", 1, markets::Slots + 1, "type"), std::invalid_argument);
}

// The layers hold: platform/ includes no game header, core/ names a
// subsystem only in the composition file, and the game reaches the platform
// only through its services.
TEST(Layers, EachFolderIncludesOnlyWhatItMay) {
    namespace fs = std::filesystem;
    // The Platform, its emulated controls and the driver are the session's,
    // which hands the game GameServices alone.
    const std::vector<std::string> controlsHeaders{"platform/platform.h", "platform/emulated", "platform/driver.h",
                                                   "platform/frame_step.h"};
    const struct {
        std::vector<const char*> folders;
        std::vector<std::string> forbidden;
        std::set<std::string> allowedFiles;
    } rules[] = {
        {{"platform"}, {"core/", "forge/", "market/", "supply/", "app/"}, {}},
        {{"core"}, {"forge/", "market/", "supply/", "app/"}, {"subsystems.cpp"}},
        {{"core", "forge", "market", "supply"}, controlsHeaders, {"session.h", "session.cpp"}},
    };
    for (const auto& rule : rules)
        for (const char* folder : rule.folders)
            for (const fs::directory_entry& e : fs::directory_iterator(fs::path(EW_SOURCE_DIR) / folder)) {
                if (rule.allowedFiles.count(e.path().filename().string())) continue;
                std::ifstream in(e.path());
                for (std::string line; std::getline(in, line);)
                    for (const std::string& prefix : rule.forbidden)
                        EXPECT_NE(line.rfind("#include \"" + prefix, 0), 0u)
                            << folder << "/" << e.path().filename().string() << ": " << line;
            }
}

}  // namespace
}  // namespace ew
