// Scenes of the stone and its bonuses: the caption, the daily cycle, the
// claim and the bought enhancements, and the ways to the docks and back.
#include <gtest/gtest.h>

#include "core/message_box.h"
#include "forge/bonus.h"
#include "forge_scene.h"

namespace ew {
namespace {

using test::Anvil;

// Scenes start on the smith screen from a save text, then run on taps and frames; the checks
// compare live variables, saved keys, button pictures and captions. Waiting adds a bonus time that
// has already passed, so a daily bonus is ready once the tutorial is over. Claims go straight to
// forge::claimDailyBonus, and a frame runs afterwards before the buttons are looked at.
const std::string Waiting = "[time]\nnextbonustime=20260101000000\n";

// The caption's number is the stone's own number plus at most 20 bonus points, taken from the
// daily pool first and then from the cash pool. Stone 5 with pools of 5 and 100 gives 5 + 5 + 15 =
// 25; stone 9 with 5 and 10 gives 24.
TEST(ForgeBonus, TheStoneShowsItsNameAndTheSharpnessPerSwipe) {
    const struct {
        std::string ini;
        const char *first, *second, *caption;
    } cases[] = {
        {"", "Rough", "Sandstone", "(1 per swipe)"},
        {"[weapon]\ndailybonuspoints=2000\ndailybonusactive=1\nbonuspointstotal=2000\n", "Rough", "Sandstone",
         "(21 per swipe)"},
        {"[weapon]\nstone=2\ndailybonuspoints=2000\ndailybonusactive=1\n", "Medium", "Sandstone", "(22 per swipe)"},
        {"[weapon]\nstone=5\ndailybonuspoints=5\ndailybonusactive=1\ncashbonuspoints=100\ncashbonusactive=1\n",
         "Medium", "Granite", "(25 per swipe)"},
        {"[weapon]\nstone=9\ndailybonuspoints=5\ndailybonusactive=1\ncashbonuspoints=10\ncashbonusactive=1\n",
         "Finishing", "Diamond", "(24 per swipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Anvil a(test::PastTutorial + c.ini);
        EXPECT_TRUE(a.shows(c.first));
        EXPECT_TRUE(a.shows(c.second));
        EXPECT_TRUE(a.shows(c.caption));
    }
}

TEST(ForgeBonus, ABetterStoneKeepsTheBonus) {
    Anvil a(test::PastTutorial + "[weapon]\ndailybonuspoints=2000\ndailybonusactive=1\nbonuspointstotal=2000\n");
    GameState& s = a.scene.gs();
    // A purchase is imitated by setting the stone and its flag directly. The next frame must clear
    // the flag and count the new stone with the stored pool: 2 + 20 = 22.
    s.Stone = 2;
    s.NewStonePurchased = 1;
    a.scene.ok("frames 1");
    EXPECT_EQ(s.SharpPerSwipe, 22);
    EXPECT_EQ(s.NewStonePurchased, 0);
}

TEST(ForgeBonus, NoDailyBonusBeforeTheTutorialsEnd) {
    // The bonus time has passed here too, so only the tutorial step holds the bonus back; step 22
    // in the next test lets it through.
    Anvil a("[game]\ntutorial=20\n" + Waiting);
    EXPECT_EQ(a.scene.num("DailyBonusReady"), 0);
    EXPECT_EQ(a.rt().find("bonusQuickButton")->pictureFrame(), 2);
    EXPECT_EQ(a.rt().count("infoBox"), 0u);
}

TEST(ForgeBonus, TheFirstDailyBonusIsAnnouncedOnce) {
    // The save leaves out the firsttimebonus=0 of PastTutorial, so the announcement is still due.
    // The 0 must also reach the file, or the next start would announce it again.
    Anvil a("[game]\ntutorial=22\n" + Waiting);
    EXPECT_EQ(a.scene.num("DailyBonusReady"), 1);
    EXPECT_EQ(a.scene.num("FirstTimeBonus"), 0);
    EXPECT_EQ(a.scene.ini("game", "firsttimebonus"), "0");
    ASSERT_EQ(a.rt().count("infoBox"), 1u);
    EXPECT_EQ(a.rt().find<InfoBox>("infoBox")->Reason, "firstbonus");
    EXPECT_EQ(a.rt().find("bonusQuickButton")->pictureFrame(), 0);
}

TEST(ForgeBonus, TheQuickButtonLeadsToTheGemSellerOnlyWhileABonusWaits) {
    {
        Anvil a(test::PastTutorial);
        a.scene.ok("tap bonusQuickButton");
        EXPECT_EQ(a.scene.screen(), "smith");
    }
    Anvil a(test::PastTutorial + Waiting);
    ASSERT_EQ(a.scene.num("DailyBonusReady"), 1);
    a.scene.ok("tap bonusQuickButton");
    EXPECT_EQ(a.scene.screen(), "gemSeller");
    a.scene.ok("frames 1");
    EXPECT_EQ(a.rt().find("bonusToSmith")->pictureFrame(), 2);
    a.scene.ok("tap bonusToSmith");
    EXPECT_EQ(a.scene.screen(), "gemSeller") << "no bonus claimed yet";

    // The claim is what opens the way back: the button's picture goes from 2 to 0, and the tap
    // that was ignored before now leads to the smith.
    forge::claimDailyBonus(a.scene.session().game);
    a.scene.ok("frames 1");
    EXPECT_EQ(a.rt().find("bonusToSmith")->pictureFrame(), 0);
    a.scene.ok("tap bonusToSmith");
    EXPECT_EQ(a.scene.screen(), "smith");
    a.scene.ok("frames 1");
    EXPECT_EQ(a.scene.num("SharpPerSwipe"), 21);
    EXPECT_EQ(a.scene.num("DailyBonusButtonPressed"), 0);
    EXPECT_EQ(a.rt().find("bonusQuickButton")->pictureFrame(), 2);
}

// Its look says what a tap does: normal while the tap leads to the docks,
// disabled while it leads nowhere; a visit that claimed nothing changes neither.
TEST(ForgeBonus, TheQuickButtonsLookFollowsWhatATapOnItDoes) {
    Anvil a(test::PastTutorial + Waiting);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        EXPECT_EQ(a.rt().find("bonusQuickButton")->pictureFrame(), 0);
        a.scene.ok("tap bonusQuickButton");
        ASSERT_EQ(a.scene.screen(), "gemSeller");
        // With nothing claimed the button back to the smith is disabled, so the screen is changed
        // directly. The second pass shows that an empty-handed return left the quick button alone.
        a.rt().gotoScreen("smith");
        a.scene.ok("frames 2");
        ASSERT_EQ(a.scene.screen(), "smith");
    }
    forge::claimDailyBonus(a.scene.session().game);
    a.scene.ok("frames 2");
    EXPECT_EQ(a.rt().find("bonusQuickButton")->pictureFrame(), 2);
    a.scene.ok("tap bonusQuickButton");
    EXPECT_EQ(a.scene.screen(), "smith");
}

TEST(ForgeBonus, TheStoneLeadsToTheImporterAndBack) {
    Anvil a(test::PastTutorial);
    // Coming by way of the stone, bonusToSmith works without a claim. The flag set by this tap is
    // cleared again on the return.
    a.scene.ok("tap stoneDisplay");
    EXPECT_EQ(a.scene.screen(), "importer");
    EXPECT_EQ(a.scene.num("StoneTappedToSmithReady"), 1);
    a.scene.ok("frames 1");
    a.scene.ok("tap bonusToSmith");
    EXPECT_EQ(a.scene.screen(), "smith");
    EXPECT_EQ(a.scene.num("StoneTappedToSmithReady"), 0);
}

TEST(ForgeBonus, AClaimReplacesTheDailyPoolAndMovesTheNextBonusADayOn) {
    test::SceneOptions lateEvening;
    // The bonus time is a decimal number that reads as date and time, so a day is added by the
    // calendar: 20260310233000 becomes 20260311233000.
    lateEvening.clock = "2026-03-10T23:30:00Z";
    Anvil a(test::PastTutorial + Waiting +
                "[weapon]\ndailybonuspoints=7\ndailybonusactive=1\ncashbonuspoints=300\ncashbonusactive=1\n",
            lateEvening);
    a.scene.session().runtime.create<DailyGlow>(a.scene.session().game, 100, 100, 1);
    forge::claimDailyBonus(a.scene.session().game);
    GameState& s = a.scene.gs();
    // The old 7 points are dropped, not added to. The total is the new daily pool plus the cash
    // pool, 2000 + 300.
    EXPECT_EQ(s.DailyBonusPoints, 2000);
    EXPECT_EQ(s.BonusPointsTotal, 2300);
    EXPECT_EQ(s.DailyBonusActive, 1);
    EXPECT_EQ(s.DailyBonusReady, 0);
    EXPECT_EQ(s.BonusToSmithReady, 1);
    // The clock has run a second or two since 23:30:00.
    EXPECT_GT(s.NextBonusTime, 20260311233000);
    EXPECT_LT(s.NextBonusTime, 20260311233010);
    EXPECT_EQ(a.scene.ini("weapon", "dailybonuspoints"), "2000");
    EXPECT_EQ(a.scene.ini("weapon", "bonuspointstotal"), "2300");
    EXPECT_EQ(a.scene.ini("time", "nextbonustime"), test::whole(s.NextBonusTime));
    a.scene.ok("frames 1");
    EXPECT_EQ(a.rt().count("dailyGlow"), 0u);
    EXPECT_EQ(s.DailyBonusReady, 0) << "the next one waits a day";

    const auto notes = a.scene.ok("notifications")["notifications"];
    std::map<std::string, std::string> at;
    for (const auto& n : notes) {
        at[n["tag"]] = n["at"];
        EXPECT_EQ(n["title"], "Daily Bonus!");
        EXPECT_EQ(n["text"], "Get a free Stone Bonus from the Docks.");
    }
    EXPECT_EQ(notes.size(), 2u) << "the earlier reminders are replaced";
    // Sixteen characters end at the minute, which leaves out the seconds the clock has run. The
    // reminders fall 24 and 42 hours after the claim.
    EXPECT_EQ(at["daily1"].substr(0, 16), "2026-03-11T23:30");
    EXPECT_EQ(at["daily2"].substr(0, 16), "2026-03-12T17:30");
}

TEST(ForgeBonus, EnhancementsBoughtWithGemsAddUp) {
    Anvil a(test::PastTutorial + "[resources]\ngems=5\n");
    Game& game = a.scene.session().game;
    // Each purchase takes 1 gem and adds 2000 points, so three of them leave 2 gems and a pool of
    // 6000.
    for (int i = 0; i < 3; ++i) {
        openGemUseBox(game, "Buy a", "stone", "enhancement?", "stoneenhance", 1);
        a.scene.ok("frames 1");
        a.scene.ok("tap gemOkButton");
    }
    GameState& s = a.scene.gs();
    EXPECT_EQ(s.Gems, 2);
    EXPECT_EQ(s.CashBonusPoints, 6000);
    EXPECT_EQ(s.CashBonusActive, 1);
    EXPECT_EQ(a.scene.ini("weapon", "cashbonuspoints"), "6000");
    EXPECT_EQ(a.scene.ini("weapon", "cashbonusactive"), "1");
    EXPECT_EQ(a.scene.ini("resources", "gems"), "2");
    a.scene.ok("frames 1");
    EXPECT_EQ(s.StoneEnhancementJustPurchased, 0);
    // However full the pool is, one swipe carries only 20 of its points on top of the stone's 1.
    EXPECT_EQ(s.SharpPerSwipe, 21);
    EXPECT_TRUE(a.shows("BONUS"));
}

TEST(ForgeBonus, TheCashPoolUsedUpIsRetiredAndWritten) {
    // The hit is worth 1 from the stone and 2 from the pool. Zone 0 is empty and has room for 11,
    // so all 3 get through and the pool ends at exactly 0.
    Anvil a(test::storedKnife(0, 0, 0, "[weapon]\ncashbonuspoints=2\ncashbonusactive=1\nbonuspointstotal=2000\n"));
    a.scene.ok("tap edge 0");
    a.scene.ok("frames 1");
    EXPECT_EQ(a.scene.num("CashBonusActive"), 0);
    EXPECT_EQ(a.scene.num("CashBonusPoints"), 0);
    EXPECT_EQ(a.scene.ini("weapon", "cashbonusactive"), "0");
    EXPECT_EQ(a.scene.num("SharpPerSwipe"), 1);
    EXPECT_EQ(a.zone(0).LocalSharp, 3);
}

}  // namespace
}  // namespace ew
