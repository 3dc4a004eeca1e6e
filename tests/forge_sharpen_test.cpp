// Scenes of sharpening: one hit per zone per touch, the readiness and the
// cooldown, boxes that silence the zones, the bonus paid by a hit, the
// floating numbers and the zone glows.
#include <gtest/gtest.h>

#include "core/message_box.h"
#include "forge/weapon_glow.h"
#include "forge_scene.h"

namespace ew {
namespace {

using test::Anvil;
using test::storedKnife;
using test::swipe;

// The tests compare this list oldest number first. The cast is to a reference, so an object listed
// as "fadeSharp" that is of another class throws std::bad_cast and fails the test.
std::vector<double> floatingValues(Runtime& rt) {
    std::vector<double> v;
    for (Object* o : rt.all("fadeSharp")) v.push_back(dynamic_cast<FadeSharp&>(*o).Sharp);
    return v;
}

// The 60-frame waits outlast the cooldown, which the next test finds over after 15 frames, so when
// the finger returns to zone 0 only the unbroken touch can refuse the hit. With no bonus pool a
// hit is worth 1, hence 1 + 1 = 2.
TEST(ForgeSharpen, OneTouchHitsEachZoneOnceHoweverLongItStays) {
    Anvil a(storedKnife(0, 0, 0));
    a.scene.ok("press edge 0");
    a.scene.ok("frames 60");
    a.scene.ok("move edge 1");
    a.scene.ok("frames 60");
    a.scene.ok("move edge 0");
    a.scene.ok("frames 60");
    a.scene.ok("release edge 0");
    EXPECT_EQ(a.zone(0).LocalSharp, 1);
    EXPECT_EQ(a.zone(1).LocalSharp, 1);
    EXPECT_EQ(a.scene.num("Sharp"), 2);
    EXPECT_EQ(a.scene.num("Edge1Sharp"), 1);
    EXPECT_EQ(a.scene.num("Edge2Sharp"), 1);
    EXPECT_EQ(a.rt().count("spark"), 0u);
}

// Each tap is a touch of its own, so here the cooldown alone refuses the second one.
TEST(ForgeSharpen, ANewTouchHitsAgainOnlyOnceTheSparkHasPlayed) {
    Anvil a(storedKnife(0, 0, 0));
    a.scene.ok("tap edge 0");
    EXPECT_EQ(a.rt().count("spark"), 1u);
    EXPECT_EQ(a.zone(0).Cooldown, 1);
    a.scene.ok("tap edge 0");
    EXPECT_EQ(a.zone(0).LocalSharp, 1) << "the spark still plays";
    a.scene.ok("frames 15");
    EXPECT_EQ(a.zone(0).Cooldown, 0);
    a.scene.ok("tap edge 0");
    EXPECT_EQ(a.zone(0).LocalSharp, 2);
}

TEST(ForgeSharpen, AFreshWeaponTakesNoHitInItsFirstSecond) {
    // Anvil would not do here: its constructor waits 1.1 seconds, and the span without hits would
    // be over before the first swipe.
    test::Scene s({.configIni = test::PastTutorial});
    s.startUp();
    Runtime& rt = s.session().runtime;
    test::forgeTaps(s);
    // Stepping one frame at a time stops as soon as the zones appear, near the start of their
    // first second. The limit of 300 turns a forging that never ends into a failed assert instead
    // of a hang.
    for (int i = 0; i < 300 && rt.count("edge") == 0; ++i) s.ok("frames 1");
    ASSERT_EQ(rt.count("edge"), 2u);
    swipe(s, {0, 1});
    EXPECT_EQ(s.num("Sharp"), 0);
    s.ok("seconds 1");
    swipe(s, {0, 1});
    EXPECT_EQ(s.num("Sharp"), 2);
}

TEST(ForgeSharpen, NoZoneTakesAHitWhileABoxIsOpen) {
    Anvil a(storedKnife(0, 0, 0));
    openOkCancelBox(a.scene.session().game, "one", "two", "three");
    a.scene.ok("frames 1");
    swipe(a.scene, {0, 1});
    EXPECT_EQ(a.scene.num("Sharp"), 0);
    EXPECT_EQ(a.rt().count("spark"), 0u);
}

TEST(ForgeSharpen, AHitOfTwentyOneFiveBelowTheCapTakesFourFromTheDailyPool) {
    // Zone 0 stands at 6 under a cap of 11, so only 5 of the 21 points fit. The hit's own point
    // counts first and the pool pays the other 4: 100 - 4 = 96. The extra text opens a [weapon]
    // section ahead of the one storedWeapon writes, and the keys of both must be read.
    Anvil a(storedKnife(6, 6, 0, "[weapon]\ndailybonuspoints=100\ndailybonusactive=1\nbonuspointstotal=2000\n"));
    EXPECT_EQ(a.scene.num("SharpPerSwipe"), 21);
    a.scene.ok("tap edge 0");
    EXPECT_EQ(a.zone(0).LocalSharp, 11);
    EXPECT_EQ(a.scene.num("Sharp"), 11);
    EXPECT_EQ(a.scene.num("DailyBonusPoints"), 96);
    EXPECT_EQ(a.rt().count("enhanceAnimation"), 1u);
    EXPECT_EQ(floatingValues(a.rt()), std::vector<double>{5});
    EXPECT_EQ(a.scene.num("EdgesMaxed"), 1);
    EXPECT_EQ(a.rt().count("weaponGlow"), 1u);
    EXPECT_EQ(a.scene.num("SharpPerSwipe"), 21) << "the next hit's bonus is worked out again";
}

TEST(ForgeSharpen, CutToSixTheCashPoolPaysNothingAndTheDailyPoolFive) {
    // The daily pool holds only 10 points, so the cash pool fills the bonus up to 20. Zone 0 has
    // room for 6, of which 1 is the hit's own. The 15 points cut come off the cash share first
    // (10) and then off the daily share (5), so the daily pool pays 5 and the cash pool nothing.
    Anvil a(storedKnife(5, 5, 0,
                        "[weapon]\ndailybonuspoints=10\ndailybonusactive=1\ncashbonuspoints=500\n"
                        "cashbonusactive=1\nbonuspointstotal=4000\n"));
    EXPECT_EQ(a.scene.num("SharpDailyBonusTotalUsed"), 10);
    EXPECT_EQ(a.scene.num("SharpCashBonusTotalUsed"), 10);
    a.scene.ok("tap edge 0");
    EXPECT_EQ(a.zone(0).LocalSharp, 11);
    EXPECT_EQ(a.scene.num("DailyBonusPoints"), 5);
    EXPECT_EQ(a.scene.num("CashBonusPoints"), 500);
}

TEST(ForgeSharpen, FloatingNumbersKeepTheirValuesAndLeaveAfterTwentyFrames) {
    Anvil a(storedKnife(5, 0, 5, "[weapon]\ndailybonuspoints=25\ndailybonusactive=1\nbonuspointstotal=2000\n"));
    a.scene.ok("press edge 0");
    a.scene.ok("move edge 1");
    EXPECT_EQ(floatingValues(a.rt()), (std::vector<double>{11, 6}));
    EXPECT_TRUE(a.shows("+11"));
    EXPECT_TRUE(a.shows("+6"));
    // 21 cut to 11 pays 10 of the daily 20; then 16 cut to 6 pays 5 of 15.
    EXPECT_EQ(a.scene.num("DailyBonusPoints"), 10);
    a.scene.ok("release edge 1");
    a.scene.ok("frames 17");
    // One number is left after 17 frames and none after 18: each runs its own time from its own
    // hit.
    EXPECT_EQ(a.rt().count("fadeSharp"), 1u);
    a.scene.ok("frames 1");
    EXPECT_EQ(a.rt().count("fadeSharp"), 0u);
}

// The daily pool used up is retired and written, whether or not a bought
// enhancement goes on paying; only the pools still in force stay in the total.
TEST(ForgeSharpen, TheDailyPoolUsedUpIsRetiredAndWritten) {
    const struct {
        const char* cash;  // the bought pool beside it
        // BonusPointsTotal expected after the hit. The first case falls from 2000 to 0; the second
        // starts at 4000 and must stay there.
        double total;
        bool bonusShown;
    } cases[] = {
        {"", 0, false},
        {"cashbonuspoints=2000\ncashbonusactive=1\n", 4000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        Anvil a(storedKnife(0, 0, 0,
                            std::string("[weapon]\ndailybonuspoints=3\ndailybonusactive=1\nbonuspointstotal=") +
                                (c.bonusShown ? "4000" : "2000") + "\n" + c.cash));
        // Alone, the daily pool makes the hit 1 + 3 = 4, which fits under the cap of 11. With the
        // bought pool 21 is cut to 11, but the cut falls on the cash share first, so the daily 3
        // are still spent in full.
        a.scene.ok("tap edge 0");
        a.scene.ok("frames 1");
        EXPECT_EQ(a.scene.num("DailyBonusActive"), 0);
        EXPECT_EQ(a.scene.num("DailyBonusPoints"), 0);
        EXPECT_EQ(a.scene.num("BonusPointsTotal"), c.total);
        EXPECT_EQ(a.scene.ini("weapon", "dailybonusactive"), "0");
        EXPECT_EQ(a.scene.ini("weapon", "dailybonuspoints"), "0");
        EXPECT_EQ(a.shows("BONUS"), c.bonusShown);
        if (!c.bonusShown) {
            EXPECT_EQ(a.scene.num("SharpPerSwipe"), 1);
        }
    }
}

TEST(ForgeSharpen, TheBarsStayBetweenEmptyAndFull) {
    // Totals that do not match their pools, as a damaged file may hold them.
    Anvil a(storedKnife(10, 5, 5, "[weapon]\ndailybonuspoints=900\ndailybonusactive=1\nbonuspointstotal=100\n"));
    for (const DrawCommand& c : a.rt().drawList().commands())
        if (const auto* s = std::get_if<DrawSprite>(&c); s && (s->name == "bonusBar" || s->name == "sharpBar")) {
            EXPECT_GE(s->scaleX, 0) << s->name;
            EXPECT_LE(s->scaleX, 1) << s->name;
        }
    // The loop checks only the bars it meets; the label shows that the bonus really is on display.
    EXPECT_TRUE(a.shows("BONUS"));
}

TEST(ForgeSharpen, ALaterGlowStartsItsOwnPulseAndTakesTheCommonSpeedAtItsEnd) {
    // The lower zone comes back at its cap; one bonus hit caps the upper one.
    Anvil a(storedKnife(11, 11, 0, "[weapon]\ndailybonuspoints=100\ndailybonusactive=1\nbonuspointstotal=2000\n"));
    auto glows = [&] {
        std::vector<WeaponGlow*> v;
        for (Object* o : a.rt().all("weaponGlow")) v.push_back(dynamic_cast<WeaponGlow*>(o));
        return v;
    };
    ASSERT_EQ(glows().size(), 1u);
    // The vector is a temporary, but the reference is to the glow itself, so it holds for as long
    // as the runtime keeps that glow.
    const WeaponGlow& first = *glows()[0];
    EXPECT_EQ(first.Primary, 1);
    const double common = a.scene.gs().GlowSpeed;
    EXPECT_GE(common, 0.2) << "the first glow has ended a pulse and drawn the common speed";
    EXPECT_LT(common, 0.4);
    EXPECT_EQ(first.animationSpeed, common);

    a.scene.ok("tap edge 1");
    ASSERT_EQ(glows().size(), 2u);
    const WeaponGlow& second = *glows()[1];
    EXPECT_EQ(second.Primary, 0);
    // A new glow has no sprite at first, so its speed and frame are read only once it shows a
    // picture.
    for (int i = 0; i < 5 && second.sprite.empty(); ++i) a.scene.ok("frames 1");
    ASSERT_FALSE(second.sprite.empty());
    EXPECT_EQ(second.animationSpeed, 0.25) << "a glow starts at a quarter speed";
    EXPECT_LT(second.frame, 1) << "from its own first picture";

    for (int i = 0; i < 40 && second.animationSpeed == 0.25; ++i) a.scene.ok("frames 1");
    // The common speed is read afresh instead of taken from `common`, so the check holds even if a
    // new one was drawn in the meantime.
    EXPECT_EQ(second.animationSpeed, a.scene.gs().GlowSpeed) << "at its end it joins the common speed";
}

TEST(ForgeSharpen, TheArmFollowsTheFinger) {
    Anvil a(storedKnife(0, 0, 0));
    Object& arm = *a.rt().find("arm");
    a.scene.ok("press 200 300");
    EXPECT_EQ(arm.pictureFrame(), 1);
    a.scene.ok("move 220 350");
    EXPECT_EQ(arm.x, 220);
    EXPECT_EQ(arm.y, 350);
    a.scene.ok("release 220 350");
    a.scene.ok("frames 1");
    EXPECT_EQ(arm.pictureFrame(), 0);
    // A tap on a control is no stroke: the whetstone stays on the blade.
    for (const char* control : {"gradeDisplay", "stoneDisplay", "backButton"}) {
        SCOPED_TRACE(control);
        // Keep backButton last in the list: its release starts the way off this screen, and a
        // control after it would not be pressed at the anvil.
        a.scene.ok(std::string("press ") + control);
        EXPECT_EQ(arm.pictureFrame(), 0);
        a.scene.ok(std::string("release ") + control);
        a.scene.ok("frames 1");
        EXPECT_EQ(arm.x, 220);
        EXPECT_EQ(arm.y, 350);
    }
}

}  // namespace
}  // namespace ew
