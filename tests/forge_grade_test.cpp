// Scenes of the grade badge: grades from stored sharpness, the raise, the
// saves, the knife warning and the last grade.
#include <gtest/gtest.h>

#include "core/message_box.h"
#include "forge_scene.h"

namespace ew {
namespace {

using test::Anvil;

// Weapons come from a save that names grade F whatever their sharpness, so the grade on show is
// worked out from the stored total. A raise then goes in steps: a hit fills the last zone,
// UpgradeReady and the glows come up, a tap on the badge raises the grade, and the save made once
// a second stores it. Checks right after a tap therefore see only what the tap itself wrote, and
// checks a second later see the periodic save.
std::string knife(double sharp, double e1, double e2, const std::string& extra = "") {
    return test::storedKnife(sharp, e1, e2, extra);
}
// The total and the zones are stored separately and nothing here adds them up, so the caller must
// pass a sharp that matches its zones.
std::string stored(const std::string& type, const std::string& metal, int quality, int edges, double sharp,
                   const std::vector<double>& zones) {
    return test::storedWeapon(type, metal, quality, edges, sharp, zones);
}

TEST(ForgeGrade, AStoredWeaponTakesTheGradeOfItsSharpness) {
    // With 2 edges and 11 hits per edge, grade k starts at 2 x 11 x k x k, and a zone may hold 11
    // x (k + 1) x (k + 1). B, at k = 3, starts at 198 with a cap of 176. AA has no grade above it
    // and keeps AB's cap of 704.
    const double minima[] = {0, 22, 88, 198, 352, 550, 792, 1078, 1408};
    const double caps[] = {11, 44, 99, 176, 275, 396, 539, 704, 704};
    const char* letters[] = {"F", "D", "C", "B", "A", "AD", "AC", "AB", "AA"};
    for (int k = 0; k <= 8; ++k) {
        SCOPED_TRACE(letters[k]);
        // Every zone at the cap of the grade below: ready, but not tapped.
        Anvil a(knife(minima[k], minima[k] / 2, minima[k] / 2));
        EXPECT_EQ(a.scene.text("Grade"), letters[k]);
        EXPECT_EQ(a.scene.num("CurrentWeaponGradeQuality"), k);
        EXPECT_EQ(a.zone(0).Max, caps[k]);
        EXPECT_EQ(a.zone(1).Max, caps[k]);
        EXPECT_EQ(a.scene.num("EdgesMaxed"), 0) << "zones are checked against this grade's caps only";
        EXPECT_EQ(a.grade().UpgradeReady, 0);
        EXPECT_EQ(a.rt().count("gradeGlow"), 0u);
        EXPECT_EQ(a.grade().CurrentGradeSharp, minima[k]);
    }
}

TEST(ForgeGrade, HitsPerEdgeAndMinimaFollowTheMetal) {
    const char* metals[] = {"copper", "bronze", "iron", "steel", "darksteel", "mithril", "starmetal"};
    const double hits[] = {11, 14, 19, 26, 35, 46, 59};
    for (int q = 1; q <= 7; ++q) {
        SCOPED_TRACE(metals[q - 1]);
        Anvil a(stored("greatsword", metals[q - 1], q, 8, 0, {}));
        EXPECT_EQ(a.scene.num("HitsPerEdge"), hits[q - 1]);
        // D takes one full round of hits on the 8 edges and AA takes 64 rounds; for copper that is
        // 88 and 5632.
        EXPECT_EQ(a.scene.num("DMin"), 8 * hits[q - 1]);
        EXPECT_EQ(a.scene.num("AAMin"), 64 * 8 * hits[q - 1]);
        EXPECT_EQ(a.zone(7).Max, hits[q - 1]);
    }
}

TEST(ForgeGrade, TheTapRaisesTheGradeAndTheSecondsSaveStoresIt) {
    // Zone 0 is loaded full at 11 and zone 1 lacks one hit. The tap brings the total to 22, the
    // minimum of D, but the letter waits for the badge to be tapped.
    Anvil a(knife(21, 11, 10));
    EXPECT_EQ(a.scene.num("EdgesMaxed"), 1);
    a.scene.ok("tap edge 1");
    a.scene.ok("frames 2");
    EXPECT_EQ(a.grade().UpgradeReady, 1);
    EXPECT_EQ(a.rt().count("gradeGlow"), 1u);
    EXPECT_EQ(a.rt().count("gradeFlash"), 1u);
    EXPECT_EQ(a.scene.text("Grade"), "F");

    a.scene.ok("tap gradeDisplay");
    EXPECT_EQ(a.scene.text("Grade"), "D");
    // The new floor for each edge is the minimum of D shared out: 22 / 2 = 11.
    EXPECT_EQ(a.scene.num("MinSharpPerEdge"), 11);
    EXPECT_EQ(a.rt().count("upgradeFlash"), 1u);
    EXPECT_EQ(a.rt().count("gradeGlow") + a.rt().count("gradeFlash") + a.rt().count("weaponGlow"), 0u);
    EXPECT_EQ(a.scene.ini("edges", "sharp"), "22");
    EXPECT_EQ(a.scene.ini("edges", "minsharp"), "11");
    EXPECT_EQ(a.scene.ini("weapon", "grade"), "F") << "the tap stores the grade it found";
    a.scene.ok("seconds 1.1");
    EXPECT_EQ(a.scene.ini("weapon", "grade"), "D");
    EXPECT_EQ(a.scene.ini("weapon", "gradequality"), "1");
    a.scene.ok("seconds 3");
    EXPECT_EQ(a.scene.text("Grade"), "D");
    EXPECT_EQ(a.grade().UpgradeReady, 0);
    EXPECT_EQ(a.rt().count("upgradeFlash"), 0u);
}

TEST(ForgeGrade, AWeaponSoldWhileItsRaiseWaitsTakesTheGradeGlowWithIt) {
    Anvil a(knife(21, 11, 10));
    a.scene.ok("tap edge 1");
    a.scene.ok("frames 2");
    ASSERT_EQ(a.rt().count("gradeGlow"), 1u);
    GameState& s = a.scene.gs();
    s.CurrentWeaponType = "";
    s.KillWeaponSlot = 1;
    s.KillWeapon = 1;
    a.scene.ok("frames 2");
    EXPECT_EQ(a.rt().count("gradeGlow") + a.rt().count("gradeFlash") + a.rt().count("weaponGlow"), 0u);
    // The pending raise has to end with the weapon, or it would be offered for the next one.
    EXPECT_EQ(a.grade().UpgradeReady, 0);
    ASSERT_EQ(a.rt().count("newWeaponButton"), 1u);
}

TEST(ForgeGrade, TheSecondsSaveWritesTheWeaponTheRenownAndThePools) {
    Anvil a(knife(5, 3, 2));
    const auto goldBefore = a.scene.ini("resources", "gold");
    GameState& s = a.scene.gs();
    a.scene.ok("frames 1");
    s.Renown = 321;
    // Setting the pool directly does not change what the next hit is worth: the tap still counts
    // 1, and all 77 points are left for the save to write.
    s.DailyBonusPoints = 77;
    s.DailyBonusActive = 1;
    s.BonusPointsTotal = 2000;
    s.Gold = 999;  // not one of the keys
    // A hit writes nothing itself: its sharpness goes out with the second.
    a.scene.ok("tap edge 1");
    ASSERT_EQ(s.Sharp, 6);
    ASSERT_EQ(a.scene.ini("edges", "sharp"), "5");
    a.scene.ok("seconds 1.1");
    EXPECT_EQ(a.scene.ini("edges", "sharp"), "6");
    EXPECT_EQ(a.scene.ini("edges", "e2sharp"), "3");
    EXPECT_EQ(a.scene.ini("stats", "renown"), "321");
    EXPECT_EQ(a.scene.ini("weapon", "dailybonuspoints"), "77");
    EXPECT_EQ(a.scene.ini("weapon", "dailybonusactive"), "1");
    EXPECT_EQ(a.scene.ini("weapon", "bonuspointstotal"), "2000");
    EXPECT_EQ(a.scene.ini("edges", "edges"), "2");
    EXPECT_EQ(a.scene.ini("edges", "e1sharp"), "3");
    EXPECT_EQ(a.scene.ini("weapon", "grade"), "F");
    EXPECT_TRUE(a.scene.ini("time", "closetime"));
    EXPECT_EQ(a.scene.ini("resources", "gold"), goldBefore);
}

// Hits made in the last second before the anvil is left, then a kill: the next
// start has them, and the bonus points they took stay spent.
TEST(ForgeGrade, HitsJustBeforeLeavingTheAnvilOutliveAKill) {
    const char* leavings[] = {"tap backButton", "pause"};
    for (const std::string leave : leavings) {
        SCOPED_TRACE(leave);
        // A swipe is worth 21 here, but zone 0 has room for only 5. The stone gives 1 of them and
        // the daily pool pays the other 4, which leaves 96.
        Anvil a(knife(6, 6, 0, "[weapon]\ndailybonuspoints=100\ndailybonusactive=1\nbonuspointstotal=2000\n"));
        // Well clear of the once-a-second save, which must not be what keeps them.
        while (a.grade().timer(GradeDisplay::SecondTimer) < 30) a.scene.ok("frames 1");
        a.scene.ok("tap edge 0");
        ASSERT_EQ(a.scene.num("Sharp"), 11);
        ASSERT_EQ(a.scene.num("DailyBonusPoints"), 96);
        a.scene.ok(leave);
        if (leave != "pause") a.scene.ok("pause");
        a.scene.relaunch();
        a.scene.startUp();
        // Sharpness and points must both come back. Sharpness alone would make the hit free, and
        // the spent points alone would lose what they bought.
        EXPECT_EQ(a.scene.num("Sharp"), 11);
        EXPECT_EQ(a.scene.num("Edge1Sharp"), 11);
        EXPECT_EQ(a.scene.num("DailyBonusPoints"), 96);
    }
}

TEST(ForgeGrade, TheKnifeWarningComesOnceAtGradeBForAPoorSmith) {
    // The later rows each change one condition of the first: renown, grade, the stored flag or the
    // type. The rapier's 396 is the minimum of B for its 4 edges, 4 x 11 x 9.
    const struct {
        const char* what;
        std::string ini;
        bool warned;
    } cases[] = {
        {"grade B, little renown", knife(198, 99, 99), true},
        {"grade B, renown 500", knife(198, 99, 99, "[stats]\nrenown=500\n"), false},
        {"grade C", knife(88, 44, 44), false},
        {"already warned", knife(198, 99, 99, "[game]\nknifewarningdisplayed=1\n"), false},
        {"a rapier at B", stored("rapier", "copper", 1, 4, 396, {99, 99, 99, 99}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Anvil a(c.ini);
        a.scene.ok("tap gradeDisplay");
        EXPECT_EQ(a.grade().ReleasedOnce, 1);
        ASSERT_EQ(a.rt().count("infoBox"), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(a.rt().find<InfoBox>("infoBox")->Reason, "knifewarning");
            EXPECT_EQ(a.scene.ini("game", "knifewarningdisplayed"), "1");
        }
    }
}

TEST(ForgeGrade, AtAAOnlySellingIsLeft) {
    Anvil a(knife(1408, 704, 704));
    EXPECT_EQ(a.scene.text("Grade"), "AA");
    // The stroke crosses both zones, and each already holds its final cap of 704, so nothing is
    // added. Full zones do not count as maxed at AA, since there is no grade to raise to.
    a.scene.ok("press edge 0");
    a.scene.ok("move edge 1");
    a.scene.ok("release edge 1");
    a.scene.ok("frames 20");
    EXPECT_EQ(a.scene.num("Sharp"), 1408);
    EXPECT_EQ(a.scene.num("EdgesMaxed"), 0);
    a.scene.ok("tap gradeDisplay");
    EXPECT_EQ(a.scene.text("Grade"), "AA");
    EXPECT_EQ(a.rt().count("gradeGlow") + a.rt().count("weaponGlow"), 0u);
    bool bar = false, badgeAA = false;
    for (const DrawCommand& c : a.rt().drawList().commands())
        if (const auto* sprite = std::get_if<DrawSprite>(&c)) {
            bar = bar || sprite->name == "sharpBar" || sprite->name == "sharpBarFrame";
            badgeAA = badgeAA || (sprite->name == "gradeBadge" && sprite->frame == 8);
        }
    EXPECT_FALSE(bar);
    EXPECT_TRUE(badgeAA);
}

TEST(ForgeGrade, TheBadgeShowsFromTheFirstSecondOn) {
    // Anvil is not used because its constructor already runs 1.1 seconds, after which the badge
    // would be showing.
    test::Scene s({.configIni = knife(88, 44, 44)});
    s.startUp();
    Runtime& rt = s.session().runtime;
    auto badge = [&] {
        for (const DrawCommand& c : rt.drawList().commands())
            if (const auto* sprite = std::get_if<DrawSprite>(&c); sprite && sprite->name == "gradeBadge")
                return sprite->frame;
        // Here -1 means that no badge was drawn. The frame is the grade counted from F as 0, so 88
        // points give 2, grade C.
        return -1;
    };
    s.ok("frames 2");
    EXPECT_EQ(badge(), -1);
    s.ok("seconds 1.1");
    EXPECT_EQ(badge(), 2);
}

}  // namespace
}  // namespace ew
