// A new player's first trade, driven as a player would: a copper knife
// forged, sharpened to grade B, sold in the Rural Commons, and the bronze
// announcement that follows.
#include <gtest/gtest.h>

#include "forge/grade_display.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::Trader;

TEST(MarketPlay, ANewPlayerForgesSharpensAndSellsAKnifeAndUnlocksBronze) {
    Trader t("[game]\ntutorial=22\n");
    t.readAnyInfo();
    for (const char* tap : {"newWeaponButton", "knifeChoose", "confirmButton", "copperBarButtonChoose", "confirmButton"})
        t.scene.ok(std::string("tap ") + tap);
    for (int i = 0; i < 600 && t.rt().count("edge") < 2; ++i) t.scene.ok("frames 1");
    ASSERT_EQ(t.rt().count("edge"), 2u);
    EXPECT_EQ(t.gs().CopperBar, 3) << "the knife took two of the five bars";

    // Swipes along both edges; each time they are full, a tap raises the grade.
    for (int stroke = 0; stroke < 2000 && t.gs().CurrentWeaponGradeQuality < 3; ++stroke) {
        t.readAnyInfo();
        GradeDisplay* badge = t.rt().firstOf<GradeDisplay>();
        if (badge->UpgradeReady == 1) {
            t.scene.ok("tap gradeDisplay");
            t.scene.ok("frames 30");
            continue;
        }
        test::swipe(t.scene, {0, 1});
    }
    ASSERT_EQ(t.gs().CurrentWeaponGradeQuality, 3);
    EXPECT_EQ(t.gs().Grade, "B");
    t.readAnyInfo();
    t.scene.ok("seconds 1.1");

    t.toMarkets();
    t.enter(test::market(1));
    ASSERT_EQ(t.scene.screen(), "ruralCommons");
    ASSERT_EQ(t.rt().count("client"), 4u);
    const double gold = t.gs().Gold, price = t.client(1).Total;
    EXPECT_GT(price, 0);
    t.sellTo(1);
    EXPECT_EQ(t.gs().Gold, gold + price);
    EXPECT_EQ(t.gs().Renown, price);
    EXPECT_EQ(t.gs().BronzeUnlocked, 1);
    EXPECT_EQ(t.scene.ini("unlocks", "bronze"), "1");
    EXPECT_EQ(t.rt().count("unlockBox"), 1u);
    EXPECT_EQ(t.boxLines(),
              (std::vector<std::string>{"Congrats, you unlocked", "smelting Bronze ore", "and buying Bronze bars!"}));
    t.scene.ok("frames 1");
    EXPECT_TRUE(t.shows("smelting Bronze ore"));
}

}  // namespace
}  // namespace ew
