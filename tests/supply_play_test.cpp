// A new player's way through every resource: bars bought in the shop, a
// knife forged and sold, ore mined in the small cave, smelted and collected,
// with a restart in the middle of smelting.
#include <gtest/gtest.h>

#include "forge/grade_display.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::Trader;

TEST(SupplyPlay, ANewPlayerBuysForgesSellsMinesSmeltsAndCollects) {
    Trader t("[game]\ntutorial=22\n");
    t.readAnyInfo();
    ASSERT_EQ(t.gs().Gold, 100);
    ASSERT_EQ(t.gs().CopperBar, 5);

    // Two copper bars from the shop, its first visit read on the way.
    t.scene.ok("tap backButton");
    for (const char* sign : {"townButton", "merchantDistrictButton", "shopButton", "okInfoButton"})
        t.scene.ok(std::string("tap ") + sign);
    ASSERT_EQ(t.scene.screen(), "shop1");
    t.scene.ok("tap copperBarButtonBuy");
    t.scene.ok("tap copperBarButtonBuy");
    t.scene.ok("tap shopConfirmButton");
    EXPECT_EQ(t.gs().Gold, 70);
    EXPECT_EQ(t.gs().CopperBar, 7);

    // A knife forged and sharpened to B.
    for (const char* tap : {"backButton", "townButton", "backButton", "smithButton"})
        t.scene.ok(std::string("tap ") + tap);
    ASSERT_EQ(t.scene.screen(), "smith");
    for (const char* tap : {"newWeaponButton", "knifeChoose", "confirmButton", "copperBarButtonChoose", "confirmButton"})
        t.scene.ok(std::string("tap ") + tap);
    for (int i = 0; i < 600 && t.rt().count("edge") < 2; ++i) t.scene.ok("frames 1");
    EXPECT_EQ(t.gs().CopperBar, 5);
    for (int stroke = 0; stroke < 2000 && t.gs().CurrentWeaponGradeQuality < 3; ++stroke) {
        t.readAnyInfo();
        if (t.rt().firstOf<GradeDisplay>()->UpgradeReady == 1) {
            t.scene.ok("tap gradeDisplay");
            t.scene.ok("frames 30");
            continue;
        }
        test::swipe(t.scene, {0, 1});
    }
    t.readAnyInfo();
    t.scene.ok("seconds 1.1");

    // Sold in the Rural Commons; the bronze announcement read.
    t.visit(test::market(1));
    const double gold = t.gs().Gold + t.client(1).Total;
    t.sellTo(1);
    EXPECT_EQ(t.gs().Gold, gold);
    ASSERT_GE(t.gs().Gold, 75);
    while (t.rt().count("unlockOkButton") > 0) {
        t.scene.ok("tap unlockOkButton");
        t.scene.ok("frames 2");
    }

    // Into the small cave, its first visit read, and every rock broken.
    ASSERT_EQ(t.scene.screen(), "market");
    t.scene.ok("tap backButton");
    t.scene.ok("tap townButton");
    ASSERT_EQ(t.scene.screen(), "town");
    t.scene.ok("tap minesButton");
    t.scene.ok("tap okInfoButton");
    ASSERT_EQ(t.scene.screen(), "mines");
    t.scene.ok("tap smallCaveButton");
    t.scene.ok("tap okButton");
    ASSERT_EQ(t.scene.screen(), "smallCave");
    EXPECT_EQ(t.gs().Gold, gold - 75);
    t.scene.ok("frames 2");
    t.scene.ok("tap okButton");
    t.scene.ok("frames 2");
    while (t.rt().count("miningRock") > 0) t.scene.ok("tap miningRock 0");
    t.scene.ok("seconds 1");
    ASSERT_EQ(t.rt().count("miningBox"), 1u);
    const double copperOre = t.gs().CopperOre, bronzeOre = t.gs().BronzeOre;
    ASSERT_GT(copperOre + bronzeOre, 0) << "a broken rock with nothing found turns the claim to sure ore";
    t.scene.ok("tap okMiningBoxButton");
    t.scene.ok("frames 3");
    ASSERT_EQ(t.scene.screen(), "mines");

    // Smelted at the furnace; the game restarted while it works.
    t.scene.ok("tap backButton");
    t.scene.ok("tap furnaceButton");
    ASSERT_EQ(t.scene.screen(), "furnace");
    const bool copper = copperOre > 0;
    t.scene.ok(copper ? "tap copperOreFurnace" : "tap bronzeOreFurnace");
    t.scene.ok("tap okButton");
    t.scene.ok("frames 2");
    const double amount = copper ? copperOre : bronzeOre, finish = t.gs().FurnaceFinishTime;
    ASSERT_EQ(t.gs().OreInFurnaceAmount, amount);
    const double barsBefore = copper ? t.gs().CopperBar : t.gs().BronzeBar;

    t.scene.relaunch();
    t.scene.startUp();
    EXPECT_EQ(t.scene.text("OreInFurnaceType"), copper ? "copper" : "bronze");
    EXPECT_EQ(t.scene.num("OreInFurnaceAmount"), amount);
    EXPECT_EQ(t.scene.num("FurnaceFinishTime"), finish);

    // Once the time has run, the bars are collected.
    t.rt().gotoScreen("blacksmith");
    t.scene.ok("frames 2");
    while (t.gs().Time < finish) t.scene.ok("seconds 30");
    t.scene.ok("seconds 1.1");
    EXPECT_EQ(t.rt().find("furnaceAlarm")->visible, true) << "the smithy tells the bars are ready";
    t.scene.ok("tap furnaceButton");
    t.scene.ok("tap furnaceCollectButton");
    EXPECT_EQ(copper ? t.gs().CopperBar : t.gs().BronzeBar, barsBefore + amount);
    EXPECT_EQ(t.scene.text("OreInFurnaceType"), "");
    EXPECT_EQ(t.scene.ini("resources", copper ? "copper" : "bronze"), test::whole(barsBefore + amount));
}

}  // namespace
}  // namespace ew
