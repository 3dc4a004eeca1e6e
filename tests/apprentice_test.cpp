// Scenes of the apprentice: the time away turned into sharpness at each
// level, the greeting, the grade raised without a tap, the work that waits for
// the weapon's zones, and the notification kept at the moment of the raise.
#include <gtest/gtest.h>

#include <cmath>

#include "core/catalogue.h"
#include "core/groups.h"
#include "core/save_keys.h"
#include "forge/apprentice_control.h"
#include "forge/weapon_slot.h"
#include "forge_scene.h"

namespace ew {
namespace {

using test::Anvil;
using test::whole;

const std::string Clock = "2026-03-10T14:30:00Z";

// The save's last tick the given minutes before the scene's clock.
std::string awayFor(double minutes, int stone, int apprentice) {
    const DateTime close = datetime::addMinutes(*datetime::parseIso(Clock), -minutes);
    char closeText[64];
    std::snprintf(closeText, sizeof closeText, "%.10f", close);
    return "[time]\nclosetime=" + std::string(closeText) + "\n[game]\napprentice=" + whole(apprentice) +
           "\n[weapon]\nstone=" + whole(stone) + "\n";
}

// A copper knife at the start of the AB band (1078 of the 1408 for AA): each
// zone has 165 to go to its cap of 704.
std::string knifeAtAB(const std::string& extra) { return test::storedKnife(1078, 539, 539, extra); }
constexpr double ABSharp = 1078, ABZone = 539, ABCap = 704, ABRoom = ABCap - ABZone;

// Until the apprentice has worked and the grade display has shown the grade.
void settle(Anvil& a) { a.scene.ok("seconds 2"); }

// The minutes from now of the one pending "apprentice" notification; -1 when none.
double apprenticeNotificationIn(Anvil& a) {
    double minutes = -1;
    int found = 0;
    const nlohmann::json notes = a.scene.ok("notifications")["notifications"];
    for (const auto& n : notes) {
        if (n["tag"] != "apprentice") continue;
        ++found;
        EXPECT_EQ(n["title"], "New weapon grade!");
        EXPECT_EQ(n["text"], "Your apprentice has upgraded your weapon.");
        const double at = *datetime::parseIso(n["at"].get<std::string>());
        minutes = datetime::minutesBetween(a.scene.session().platform.calendar().now(), at);
    }
    EXPECT_LE(found, 1);
    return minutes;
}

TEST(Apprentice, TheTimeAwayBecomesSharpnessOnEveryZoneAtEachLevel) {
    const struct {
        double minutes;
        int stone, apprentice;
        double perZone;
    } cases[] = {
        {60, 3, 1, 36}, {60, 1, 1, 12}, {60, 1, 2, 24}, {60, 1, 3, 36}, {10, 1, 1, 2},
        {7, 1, 1, 1},   {4, 1, 1, 0},   {30, 2, 3, 36}, {1, 9, 3, 5},   {2000, 9, 3, ABRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(whole(c.minutes) + " min, stone " + whole(c.stone) + ", apprentice " + whole(c.apprentice));
        if (c.perZone < ABRoom) {
            EXPECT_EQ(forge::apprenticeSharpFor(c.minutes, c.stone, c.apprentice), c.perZone);
        }
        Anvil a(knifeAtAB(awayFor(c.minutes, c.stone, c.apprentice)));
        settle(a);
        EXPECT_EQ(a.zone(0).LocalSharp, ABZone + c.perZone);
        EXPECT_EQ(a.zone(1).LocalSharp, ABZone + c.perZone);
        EXPECT_EQ(a.scene.num("Sharp"), ABSharp + 2 * c.perZone);
        EXPECT_EQ(a.scene.num("ApprenticeTimeWorked"), 0);
        EXPECT_EQ(a.scene.num("ApprenticeSharp"), 0);
        EXPECT_EQ(a.rt().count("okAvatarBox"), c.perZone > 0 ? 1u : 0u) << "greeted only for some work";
    }
}

TEST(Apprentice, TheGreetingSilencesTheAnvilUntilItsOk) {
    Anvil a(knifeAtAB(awayFor(60, 1, 1)));
    settle(a);
    ASSERT_EQ(a.rt().count("okAvatarBox"), 1u);
    EXPECT_EQ(a.scene.text("OKBoxText1"), "Hi, I've been hard at work!");
    EXPECT_EQ(a.scene.text("OKBoxText2"), "I've added a bit of sharpness");
    EXPECT_EQ(a.scene.text("OKBoxText3"), "to the weapon while you were gone.");
    EXPECT_EQ(a.zone(0).Active, 0);
    EXPECT_EQ(a.grade().Active, 0);
    a.scene.ok("tap okButton");
    a.scene.ok("frames 2");
    EXPECT_EQ(a.rt().count("okAvatarBox"), 0u);
    EXPECT_EQ(a.zone(0).Active, 1);
    EXPECT_EQ(a.scene.ini("edges", "sharp"), test::whole(ABSharp + 24));
}

TEST(Apprentice, WithoutAnApprenticeOrSomethingToWorkOnTheTimeIsNotUsed) {
    {
        Anvil a(knifeAtAB(awayFor(600, 3, 0)));
        settle(a);
        EXPECT_EQ(a.scene.num("Sharp"), ABSharp);
        EXPECT_EQ(a.scene.num("ApprenticeTimeWorked"), 600) << "kept until the next return";
        EXPECT_EQ(a.rt().count("okAvatarBox"), 0u);
        EXPECT_EQ(apprenticeNotificationIn(a), -1);
    }
    Anvil empty(test::PastTutorial + awayFor(600, 3, 2));
    settle(empty);
    EXPECT_EQ(empty.scene.num("ApprenticeTimeWorked"), 0) << "no weapon: dropped";
    EXPECT_EQ(empty.rt().count("okAvatarBox"), 0u);
}

// At AA there is nothing left to raise: the time away is dropped, and he does
// not greet the player for work that was thrown away.
TEST(Apprentice, AnAAWeaponGivesHimNothingToDoAndNoGreeting) {
    Anvil a(test::storedKnife(2 * ABCap, ABCap, ABCap, awayFor(60, 3, 1)));
    settle(a);
    ASSERT_EQ(a.scene.text("Grade"), "AA");
    EXPECT_EQ(a.scene.num("ApprenticeTimeWorked"), 0);
    EXPECT_EQ(a.scene.num("ApprenticeSharp"), 0);
    EXPECT_EQ(a.scene.num("Sharp"), 2 * ABCap);
    EXPECT_EQ(a.rt().count("okAvatarBox"), 0u) << "no greeting";
    EXPECT_EQ(a.zone(0).Active, 1) << "the anvil stays awake";
    EXPECT_EQ(apprenticeNotificationIn(a), -1);
}

TEST(Apprentice, FillingEveryZoneRaisesTheGradeOnceWithoutATap) {
    for (double minutes : {5.0, 60000.0}) {
        SCOPED_TRACE(whole(minutes));
        // One zone two hits short, the other full.
        Anvil a(test::storedKnife(2 * ABCap - 2, ABCap - 2, ABCap, awayFor(minutes, 3, 1)));
        settle(a);
        EXPECT_EQ(a.scene.text("Grade"), "AA");
        EXPECT_EQ(a.scene.num("Sharp"), 2 * ABCap) << "what is beyond the caps is lost";
        a.scene.ok("frames 2");
        EXPECT_EQ(a.zone(0).Maxed, 0);
        EXPECT_EQ(a.grade().UpgradeReady, 0);
    }
}

TEST(Apprentice, WorkWaitsForTheZonesOfAWeaponStillBeingForged) {
    Anvil a(knifeAtAB(""));
    Game& game = a.scene.session().game;
    forge::removeWeapon(a.rt());
    a.scene.ok("frames 1");
    a.scene.gs().ApprenticeSharp = 20;
    a.scene.ok("seconds 1.5");
    EXPECT_EQ(a.scene.num("Sharp"), ABSharp) << "no zone to take it yet";
    forge::buildWeapon(game);
    a.scene.ok("seconds 1.5");
    EXPECT_EQ(a.zone(0).LocalSharp, ABZone + 20);
    EXPECT_EQ(a.zone(1).LocalSharp, ABZone + 20);
    EXPECT_EQ(a.scene.num("Sharp"), ABSharp + 40);
}

TEST(Apprentice, TheReturnFromTheBackgroundBringsAFreshApprentice) {
    Anvil a(knifeAtAB(awayFor(0, 1, 2)));
    settle(a);
    EXPECT_EQ(a.rt().count("okAvatarBox"), 0u);
    a.scene.ok("pause");
    a.scene.ok("clock 2026-03-10T15:00:00Z");
    a.scene.ok("resume");
    a.scene.ok("seconds 3");
    ASSERT_EQ(a.scene.screen(), "smith");
    EXPECT_EQ(a.rt().count("apprenticeControl"), 1u);
    // About 30 minutes at stone 1 and apprentice 2.
    EXPECT_NEAR(a.zone(0).LocalSharp, ABZone + 12, 1);
    EXPECT_EQ(a.rt().count("okAvatarBox"), 1u);
}

// A kill at any frame of the return must neither lose the time away nor pay
// it twice: on disk, "closetime" moves only in the write that holds the
// sharpness it paid for.
TEST(Apprentice, TheClosingTimeMovesOnlyWithTheSharpnessItPaysFor) {
    for (const bool resume : {false, true}) {
        SCOPED_TRACE(resume ? "back from the background" : "a cold start");
        test::SceneOptions o;
        o.clock = Clock;
        o.configIni = knifeAtAB(awayFor(resume ? 0 : 60, 3, 1));
        test::Scene s(o);
        s.startUp();
        if (resume) {
            s.ok("seconds 2");
            s.ok("pause");
            s.ok("clock 2026-03-10T15:30:00Z");
            s.ok("resume");
        }
        const std::string away = *s.ini("time", "closetime");
        bool paid = false;
        for (int frame = 0; frame < 5 * 60 && !paid; ++frame) {
            s.ok("frames 1");
            const bool moved = *s.ini("time", "closetime") != away;
            paid = std::stod(*s.ini("edges", "sharp")) > ABSharp;
            ASSERT_EQ(moved, paid) << "frame " << frame << ": the time away and its sharpness part on disk";
        }
        EXPECT_TRUE(paid);
    }
}

TEST(Apprentice, TheNotificationStandsWhereTheLowestZoneWouldFill) {
    const struct {
        double e1, e2;
        int stone, apprentice;
        double minutes;
    } cases[] = {
        {ABCap - 30, ABCap - 10, 1, 1, 30 * 5 + 2},
        {ABCap - 10, ABCap - 30, 3, 2, std::round(30 * 5 / 6.0 + 2)},
        {ABCap - 1, ABCap - 1, 2, 1, std::round(1 * 5 / 2.0 + 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(whole(c.minutes));
        Anvil a(knifeAtAB(awayFor(0, c.stone, c.apprentice)));
        // Sharpened there in play.
        a.zone(0).LocalSharp = c.e1;
        a.zone(1).LocalSharp = c.e2;
        a.scene.gs().Sharp = c.e1 + c.e2;
        a.scene.ok("seconds 1");
        EXPECT_NEAR(apprenticeNotificationIn(a), c.minutes, 0.1);
    }

    // Idle, the notification is moved once the moment has moved a minute, not every second.
    {
        Anvil a(knifeAtAB(awayFor(0, 1, 1)));
        a.scene.ok("seconds 1");
        auto at = [&] {
            const nlohmann::json notes = a.scene.ok("notifications")["notifications"];
            for (const auto& n : notes)
                if (n["tag"] == "apprentice") return n["at"].get<std::string>();
            return std::string();
        };
        const std::string first = at();
        a.scene.ok("seconds 30");
        EXPECT_EQ(at(), first);
        a.scene.ok("seconds 40");
        EXPECT_NE(at(), first);
    }

    // Ready for the tap: two minutes ahead; at AA: none left pending.
    Anvil a(test::storedKnife(20, 10, 10, awayFor(0, 1, 1)));
    test::swipe(a.scene, {0});
    test::swipe(a.scene, {1});
    a.scene.ok("seconds 1");
    ASSERT_EQ(a.grade().UpgradeReady, 1);
    EXPECT_NEAR(apprenticeNotificationIn(a), 2, 0.1);
    Anvil top(test::storedKnife(1408, 704, 704, awayFor(0, 1, 1)));
    top.scene.ok("seconds 1");
    EXPECT_EQ(top.scene.text("Grade"), "AA");
    EXPECT_EQ(apprenticeNotificationIn(top), -1);
}

// Every unlock done, the gold for a revival, and the apprentice back from an
// hour's work on a knife.
std::string readyToReviveAfterAnHour() {
    std::string unlocks = "[unlocks]\ntotalunlocks=33\n";
    for (const SaveKey& k : save::keys())
        if (k.counted) unlocks += std::string(k.key) + "=1\n";
    return knifeAtAB(awayFor(60, 3, 1) + "[resources]\ngold=5000\n" + unlocks);
}

TEST(Apprentice, TheGreetingWaitsForABoxAlreadyOpenAndEachBoxClosesWithItsOwnButton) {
    test::SceneOptions o;
    o.clock = Clock;
    o.configIni = readyToReviveAfterAnHour();
    test::Scene s(o);
    s.startUp();
    Runtime& rt = s.session().runtime;
    // The revival's confirmation is open before the apprentice has finished working.
    s.ok("tap medal");
    s.ok("frames 2");
    s.ok("tap reviveButton");
    s.ok("frames 2");
    ASSERT_EQ(rt.count("reviveConfirmBox"), 1u);
    s.ok("seconds 1");
    EXPECT_EQ(rt.count("okAvatarBox"), 0u) << "no greeting over another box";
    s.ok("tap cancelButton");
    s.ok("seconds 1");
    ASSERT_EQ(rt.count("reviveConfirmBox"), 0u);
    ASSERT_EQ(rt.count("okAvatarBox"), 1u) << "the greeting comes once the screen is free";
    s.ok("tap okButton");
    s.ok("frames 2");
    EXPECT_TRUE(rt.group(groups::BoxFrame).empty());
    EXPECT_EQ(rt.find("medal")->Active, 1) << "the anvil is awake again";
}

// A copper knife forged at once after an hour away: the apprentice's hour
// (12 a zone with the first stone) goes onto the new knife's own caps of 11.
TEST(Apprentice, AnHoursWorkOnAKnifeForgedJustAfterTheReturnFillsItsZonesToTheirOwnCaps) {
    test::SceneOptions o;
    o.clock = Clock;
    o.configIni = test::PastTutorial + "apprentice=1\n[weapon]\nstone=1\n";
    test::Scene s(o);
    s.startUp();
    s.ok("seconds 2");
    s.ok("pause");
    s.ok("clock 2026-03-10T15:30:00Z");
    s.ok("resume");
    for (int i = 0; i < 600 && s.screen() != "smith"; ++i) s.ok("frames 1");
    test::forgeTaps(s);
    s.ok("seconds 3");
    if (s.session().runtime.count("okButton")) s.ok("tap okButton");
    s.ok("seconds 1");
    EXPECT_EQ(s.text("CurrentWeaponType"), "knife");
    EXPECT_EQ(s.num("Edge1Sharp"), 11) << "cut at the knife's cap, not at one left from the empty anvil";
    EXPECT_EQ(s.num("Sharp"), 22);
    EXPECT_EQ(s.text("Grade"), "D") << "both zones full: the knife rises without a tap";
}

}  // namespace
}  // namespace ew
