// The gem box's OK: the gems paid and what they buy reach "config.ini" in
// one replacement, so a kill at any moment leaves both or neither.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/gem_uses.h"
#include "core/game.h"
#include "core/save_file.h"
#include "market_scene.h"
#include "platform/ini_store.h"
#include "power_cut_fs.h"
#include "supply_scene.h"

namespace ew {
namespace {

using test::PowerCutFileSystem;
using test::Scene;
using test::SceneOptions;

// The scene only borrows the file system, so `files` must be declared before the scene that uses
// it and outlive it.
SceneOptions onDisk(PowerCutFileSystem& files) {
    SceneOptions o;
    o.files = &files;
    return o;
}

// Where the save keeps the value that the gems buy.
struct Place {
    std::string section, key;
};

// Taps the open gem box's OK and checks every state a kill could leave the
// save in: the gems and the bought value are both as before, or both as after.
void expectPaidAndDeliveredTogether(PowerCutFileSystem& files, Scene& s, const Place& bought) {
    ASSERT_EQ(s.session().runtime.count("gemUseBox"), 1u);
    // Takes the gems and the bought value from one text of the file, so that they are compared as
    // a pair. A key that is absent reads as empty text, and a key written for the first time
    // therefore counts as a change.
    auto values = [&](const std::string& text) {
        const IniDocument doc = IniDocument::parse(text);
        const auto* gems = doc.find("resources", "gems");
        const auto* other = doc.find(bought.section, bought.key);
        return std::pair{gems ? gems->value : "", other ? other->value : ""};
    };
    const auto before = values(files.now().at("/data/config.ini"));
    std::vector<std::string> kills;
    // Runs after each step the file system takes during the tap and keeps the text config.ini has
    // at that moment, which is what a kill right there would leave behind.
    files.afterStep = [&](const PowerCutFileSystem::Step&) {
        const auto image = files.now();
        if (auto it = image.find("/data/config.ini"); it != image.end()) kills.push_back(it->second);
    };
    s.ok("tap gemOkButton");
    // The callback refers to `kills`, a local of this function, while `files` lives on in the
    // caller. It has to be removed before the return, or the next file step would write to a dead
    // vector.
    files.afterStep = nullptr;
    const auto after = values(files.now().at("/data/config.ini"));
    // Without these two checks a tap that did nothing would pass, since `before` and `after` would
    // be equal and each kill would match them.
    EXPECT_NE(after.first, before.first) << "the gems were paid";
    EXPECT_NE(after.second, before.second) << "and their effect written";
    for (const std::string& kill : kills) {
        const auto left = values(kill);
        // Whole pairs are compared: gems already paid beside a bought value still unchanged match
        // neither side and fail.
        EXPECT_TRUE(left == before || left == after)
            << "a kill leaves gems " << left.first << " with " << bought.key << " " << left.second;
    }
}

TEST(SaveBatches, ABatchOpenedInsideAnotherJoinsItsOneReplacementOfTheFile) {
    PowerCutFileSystem files({"/data"});
    IniStore store("/data", files);
    SaveFile file(store);
    GameState gs;
    gs.Gold = 40;
    gs.Gems = 3;
    gs.Renown = 900;
    int replaced = 0;
    files.afterStep = [&](const PowerCutFileSystem::Step& step) {
        // The save is replaced by a rename onto config.ini, so counting those renames counts the
        // replacements, whatever other steps lead up to them.
        if (step.kind == "rename" && step.to == "/data/config.ini") ++replaced;
    };
    {
        // The block's end closes the outer batch and writes the file. One value is put before the
        // inner write, one by it and one after it, so the test also shows that the outer batch
        // still accepts values once the inner one has closed.
        auto outer = file.batch(gs);
        outer.put(&GameState::Gold);
        file.write(gs, &GameState::Gems);
        EXPECT_EQ(replaced, 0) << "the inner batch's close waits for the outer";
        outer.put(&GameState::Renown);
    }
    EXPECT_EQ(replaced, 1);
    const IniDocument doc = IniDocument::parse(files.now().at("/data/config.ini"));
    for (const auto& [section, key, value] :
         {std::tuple{"resources", "gold", "40"}, {"resources", "gems", "3"}, {"stats", "renown", "900"}}) {
        const auto* e = doc.find(section, key);
        EXPECT_TRUE(e && e->value == value) << key;
    }
}

TEST(GemBox, TheGemsPaidAndWhatTheyBuyReachTheFileInOneWrite) {
    {
        SCOPED_TRACE("a furnace finished");
        // Each case has a file system of its own, so no save carries over from one purchase to the
        // next.
        PowerCutFileSystem files({"/data"});
        test::Supply f("[resources]\norefurnacetype=\"iron\"\norefurnaceamount=4\ngems=3\n[unlocks]\niron=1\n"
                       "[time]\nfurnacetime=20260310144000\n",
                       onDisk(files));
        f.go("furnace");
        f.scene.ok("tap speedUpButton");
        expectPaidAndDeliveredTogether(files, f.scene, {"time", "furnacetime"});
    }
    {
        SCOPED_TRACE("the clients renewed");
        PowerCutFileSystem files({"/data"});
        test::Trader t(test::weaponAt("knife", "copper", 2, test::RenewedToday + "[resources]\ngems=5\n"),
                       onDisk(files));
        t.visit(test::market(1));
        t.scene.ok("frames 61");
        t.scene.ok("tap resetClientsButton");
        expectPaidAndDeliveredTogether(files, t.scene, {"time", "resettime"});
    }
    {
        SCOPED_TRACE("a stone enhanced");
        PowerCutFileSystem files({"/data"});
        SceneOptions o = onDisk(files);
        o.configIni = "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimedocks=0\n[resources]\ngems=5\n";
        Scene s(o);
        s.startUp();
        // The order is the route from the anvil to the importer: each button is on the screen that
        // the one before it opens.
        for (const char* sign :
             {"backButton", "townButton", "merchantDistrictButton", "docksButton", "importerButton"}) {
            s.ok(std::string("tap ") + sign);
            s.ok("frames 2");
        }
        s.ok("tap stoneEnhanceBuy");
        expectPaidAndDeliveredTogether(files, s, {"weapon", "cashbonuspoints"});
    }
}

TEST(GemBox, EveryNamedUseHasItsEffectInstalled) {
    Scene s;
    s.startUp();
    // The tags are listed by hand, so a new use in gem_uses is covered only once it is added here.
    for (std::string_view tag : {gem_uses::FurnaceFinish, gem_uses::ClientReset, gem_uses::StoneEnhance})
        EXPECT_NE(s.session().game.boxes().gemUse(tag), nullptr) << tag;
}

}  // namespace
}  // namespace ew
