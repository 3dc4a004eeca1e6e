// Scenes of the tutorial as a new player meets it: every step's page on its
// screen with only what it asks for awake, the touch that moves it on, the
// roll-back after a restart, one page after a return from the background, and
// nothing left asleep once it is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/page_box.h"
#include "forge/tutorial_steps.h"
#include "forge_scene.h"
#include "tutorial_walk.h"

namespace ew {
namespace {

using test::Scene;
using test::play;
using test::playUntil;
using nlohmann::json;

// The names of what can be touched now: awake and with a touch box.
std::set<std::string> awake(Scene& s) {
    std::set<std::string> out;
    const json objects = s.ok("objects")["objects"];
    for (const json& o : objects)
        if (o["active"] == 1 && o["w"] > 0 && o["h"] > 0) out.insert(o["name"].get<std::string>());
    return out;
}

// Every object awake, or with touchableOnly every one with a touch box.
bool allAwake(Scene& s, bool touchableOnly = false) {
    const json objects = s.ok("objects")["objects"];
    for (const json& o : objects)
        if (o["active"] != 1 && (!touchableOnly || (o["w"] > 0 && o["h"] > 0))) {
            ADD_FAILURE() << o["name"] << " is asleep";
            return false;
        }
    return true;
}

int pages(Scene& s) { return static_cast<int>(s.session().runtime.count("tutorialBox")); }

TEST(Tutorial, EveryStepShowsItsPageOnItsScreenWithOnlyWhatItAsksForAwake) {
    Scene s;
    s.startUp();
    s.ok("seconds 1");
    for (const tutorial::Step& step : tutorial::steps()) {
        SCOPED_TRACE("step " + std::to_string(step.number));
        ASSERT_EQ(s.num("TutorialStep"), step.number);
        EXPECT_EQ(s.screen(), step.screen);
        EXPECT_EQ(s.text("TutorialText"), step.text);
        EXPECT_EQ(pages(s), 1);
        std::set<std::string> expected(step.active.begin(), step.active.end());
        expected.insert("tutorialBox");
        if (step.advance == tutorial::Advance::Next) expected.insert("nextButton");
        EXPECT_EQ(awake(s), expected);
        if (!step.hooked.empty()) {
            auto* armed = s.session().runtime.find<Button>(std::string(step.hooked));
            ASSERT_NE(armed, nullptr);
            EXPECT_EQ(armed->TutorialGo, 1);
        }
        // An idle player keeps exactly one page.
        s.ok("seconds 2");
        EXPECT_EQ(pages(s), 1);
        EXPECT_EQ(s.num("TutorialStep"), step.number) << "nothing moves it on but the touch";
        play(s, step.number);
        EXPECT_EQ(s.num("TutorialStep"), step.number + 1);
        EXPECT_EQ(s.ini("game", "tutorial"), std::to_string(step.number + 1));
    }
    EXPECT_EQ(s.screen(), "ruralCommons");
    EXPECT_EQ(pages(s), 0);
    EXPECT_EQ(s.session().runtime.count("tutorialControl"), 0u);
}

struct Box {
    double left, top, right, bottom;
    bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box boxOf(const Object& o) { return {o.x - o.w / 2, o.y - o.h / 2, o.x + o.w / 2, o.y + o.h / 2}; }

// The page as drawn: the thin form is narrower than its touch box.
Box pageBox(const TutorialBox& page) {
    const double half = page.Thin == 1 ? TutorialBox::ThinHalfWidth : page.w / 2;
    return {page.x - half, page.y - page.h / 2, page.x + half, page.y + page.h / 2};
}

// Each page stands clear of what its step wants touched, rings, and speaks
// of; and when the knife is said to be grade D, the whetstone is not over
// the badge that shows it.
TEST(Tutorial, EveryPageLeavesWhatItsStepSpeaksOfInView) {
    Scene s;
    s.startUp();
    s.ok("seconds 1");
    Runtime& rt = s.session().runtime;
    for (const tutorial::Step& step : tutorial::steps()) {
        SCOPED_TRACE("step " + std::to_string(step.number));
        ASSERT_EQ(s.num("TutorialStep"), step.number);
        if (step.number == 7) s.ok("seconds 5");  // the forging ends
        const auto* page = rt.firstOf<TutorialBox>();
        ASSERT_NE(page, nullptr);
        std::set<std::string_view> kinds(step.active.begin(), step.active.end());
        kinds.insert(step.highlight.begin(), step.highlight.end());
        kinds.insert(step.inView.begin(), step.inView.end());
        kinds.erase("nextButton");
        for (std::string_view kind : kinds)
            for (const Object* o : rt.all(std::string(kind)))
                EXPECT_FALSE(pageBox(*page).meets(boxOf(*o))) << kind << " lies under the page";
        if (step.number == 11) {
            const Object& arm = *rt.find("arm");
            const Box armBox{arm.x - 55, arm.y - 75, arm.x + 55, arm.y + 75};
            EXPECT_FALSE(armBox.meets(boxOf(*rt.find("gradeDisplay")))) << "the whetstone hides the grade";
        }
        play(s, step.number);
    }
}

TEST(Tutorial, TheChosenKnifeAndCopperCannotBeLetGo) {
    Scene s;
    s.startUp();
    playUntil(s, 4);
    s.ok("tap knifeChoose");
    EXPECT_EQ(s.text("TypeChosen"), "knife");
    playUntil(s, 6);
    s.ok("tap copperBarButtonChoose");
    EXPECT_EQ(s.text("MaterialChosen"), "copper");
    play(s, 6);
    EXPECT_EQ(s.text("CurrentWeaponType"), "knife");
}

TEST(Tutorial, AtStepNineOnlyTheEdgesReact) {
    Scene s;
    s.startUp();
    playUntil(s, 9);
    s.ok("tap gradeDisplay");
    s.ok("tap backButton");
    EXPECT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.num("TutorialStep"), 9);
    const double before = s.num("Sharp");
    test::swipe(s, {0});
    EXPECT_GT(s.num("Sharp"), before);
}

// The blade's edges are made when the forging ends, under step 7's page:
// they come up asleep, since the step does not name them, until step 9's.
TEST(Tutorial, WhatIsMadeUnderAPageWakesOnlyIfTheStepNamesIt) {
    Scene s;
    s.startUp();
    playUntil(s, 7);
    for (int i = 0; i < 600 && s.session().runtime.count("edge") == 0; ++i) s.ok("frames 1");
    ASSERT_GT(s.session().runtime.count("edge"), 0u);
    s.ok("seconds 1.5");
    EXPECT_EQ(awake(s), (std::set<std::string>{"tutorialBox", "nextButton"}));
    const double before = s.num("Edge1Sharp") + s.num("Edge2Sharp");
    test::swipe(s, {0, 1});
    s.ok("seconds 1");
    EXPECT_EQ(s.num("Edge1Sharp") + s.num("Edge2Sharp"), before) << "a swipe under step 7's page sharpens nothing";
    playUntil(s, 9);
    EXPECT_EQ(awake(s), (std::set<std::string>{"tutorialBox", "edge"}));
}

// A fast player taps Confirm and, in the same frame, the card it confirmed:
// the second tap was aimed at the screen being left, and the tutorial goes on
// to a whole weapon.
TEST(Tutorial, ASecondTapInTheFrameOfAConfirmLeavesTheWeaponWhole) {
    Scene s;
    s.startUp();
    playUntil(s, 4);
    s.ok("touches press confirmButton, release confirmButton, press knifeChoose, release knifeChoose");
    s.ok("seconds 1.5");
    ASSERT_EQ(s.num("TutorialStep"), 5);
    EXPECT_EQ(s.text("TypeChosen"), "knife");
    play(s, 5);
    s.ok("touches press confirmButton, release confirmButton, press copperBarButtonChoose, "
         "release copperBarButtonChoose");
    s.ok("seconds 1.5");
    ASSERT_EQ(s.num("TutorialStep"), 7);
    EXPECT_EQ(s.text("CurrentWeaponType"), "knife");
    EXPECT_EQ(s.text("CurrentWeaponMaterial"), "copper");
    playUntil(s, 9);
    EXPECT_EQ(s.session().runtime.count("edge"), 2u);
}

TEST(Tutorial, ARestartRollsTheStepBackToTheStartOfItsPart) {
    const struct {
        int quitAt;
        int pageOnTheAnvil;  // 0: none
        int later;           // the step shown where its screen is entered
    } cases[] = {{6, 2, 2}, {15, 11, 11}, {19, 0, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE("quit at " + std::to_string(c.quitAt));
        Scene s;
        s.startUp();
        playUntil(s, c.quitAt);
        if (c.quitAt == 6) s.ok("tap copperBarButtonChoose");
        s.relaunch();
        s.startUp();
        s.ok("seconds 1");
        ASSERT_EQ(s.screen(), "smith");
        EXPECT_EQ(s.num("TutorialStep"), c.later);
        EXPECT_EQ(pages(s), c.pageOnTheAnvil ? 1 : 0);
        if (c.pageOnTheAnvil) {
            EXPECT_EQ(s.text("TutorialText"), tutorial::step(c.pageOnTheAnvil)->text);
        }
        EXPECT_EQ(s.text("TypeChosen"), "");
        EXPECT_EQ(s.text("MaterialChosen"), "");
        if (c.quitAt == 19) {
            // Free to walk to the market, where step 17 waits.
            for (const char* sign : {"backButton", "townButton", "merchantDistrictButton", "marketButton",
                                     "ruralCommonsButton"}) {
                s.ok(std::string("tap ") + sign);
                s.ok("frames 2");
            }
            s.ok("frames 2");
            ASSERT_EQ(s.screen(), "ruralCommons");
            EXPECT_EQ(s.text("TutorialText"), tutorial::step(17)->text);
        }
    }
}

TEST(Tutorial, AStepBeforeTheWeaponsPartWithAWeaponOnTheAnvilGoesOnFromIt) {
    for (int stale : {1, 3, 6}) {
        SCOPED_TRACE(stale);
        Scene s({.configIni = test::storedKnife(0, 0, 0, "[game]\ntutorial=" + std::to_string(stale) + "\n")});
        s.startUp();
        s.ok("seconds 1");
        EXPECT_EQ(s.num("TutorialStep"), 7);
        EXPECT_EQ(s.text("TutorialText"), tutorial::step(7)->text);
    }
}

// A hand-edited step that needs the weapon, with none on the anvil: the mayor
// leads the forging again, and from there the weapon's own part.
TEST(Tutorial, AStepThatNeedsTheWeaponWithNoneOnTheAnvilForgesItAgain) {
    for (int stale : {7, 9, 10, 11, 16}) {
        SCOPED_TRACE(stale);
        Scene s({.configIni = "[game]\ntutorial=" + std::to_string(stale) + "\n"});
        s.startUp();
        s.ok("seconds 1");
        ASSERT_EQ(s.screen(), "smith");
        EXPECT_EQ(s.num("TutorialStep"), 2);
        EXPECT_EQ(pages(s), 1);
        EXPECT_EQ(s.text("TutorialText"), tutorial::step(2)->text);
        EXPECT_EQ(awake(s).count("newWeaponButton"), 1u);
        playUntil(s, 7);
        EXPECT_EQ(s.text("CurrentWeaponType"), "knife");
        EXPECT_EQ(s.text("TutorialText"), tutorial::step(7)->text);
        playUntil(s, 17);
        EXPECT_EQ(s.screen(), "ruralCommons");
    }
}

TEST(Tutorial, AReturnFromTheBackgroundLeavesOnePage) {
    for (int step : {7, 9, 13}) {
        SCOPED_TRACE(step);
        Scene s;
        s.startUp();
        playUntil(s, step);
        s.ok("pause");
        s.ok("resume");
        s.ok("seconds 1");
        ASSERT_EQ(s.screen(), "smith");
        EXPECT_EQ(pages(s), 1);
        EXPECT_EQ(s.session().runtime.count("nextButton"), step == 7 ? 1u : 0u);
        EXPECT_EQ(s.session().runtime.count("tutorialControl"), 1u);
        const int shown = step == 13 ? 11 : step;
        EXPECT_EQ(s.text("TutorialText"), tutorial::step(shown)->text);
    }
}

TEST(Tutorial, BackOnTheAnvilWhileTheMarketsStepsWaitEverythingThereAnswers) {
    Scene s;
    s.startUp();
    playUntil(s, 18);
    s.ok("pause");
    s.ok("resume");
    s.ok("seconds 1");
    ASSERT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.num("TutorialStep"), 17);
    EXPECT_EQ(pages(s), 0);
    EXPECT_TRUE(allAwake(s, true));
}

// From a brand-new player, only by touching what each page asks for, to a
// sale at the Rural Commons and the first daily bonus the next day.
TEST(Tutorial, ANewPlayerIsLedToTheFirstSaleAndEverythingWakesAfter) {
    Scene s;
    s.startUp();
    playUntil(s, 22);
    ASSERT_EQ(s.screen(), "ruralCommons");
    ASSERT_EQ(s.text("CurrentWeaponType"), "knife");
    EXPECT_TRUE(allAwake(s));

    const double gold = s.num("Gold");
    s.ok("tap client 0");
    s.ok("frames 2");
    s.ok("tap sellButtonSell");
    s.ok("seconds 1");
    EXPECT_GT(s.num("Gold"), gold);
    EXPECT_EQ(s.text("CurrentWeaponType"), "");

    // Back on the anvil kept since step 11: everything answers again.
    s.ok("tap blacksmithButton");
    s.ok("frames 2");
    s.ok("tap smithButton");
    s.ok("frames 2");
    ASSERT_EQ(s.screen(), "smith");
    EXPECT_TRUE(allAwake(s));
    EXPECT_EQ(s.num("DailyBonusReady"), 0) << "not before the next day";

    // The next day, back from the background.
    s.ok("pause");
    s.ok("clock 2026-03-11T14:31:00Z");
    s.ok("resume");
    s.ok("seconds 2");
    EXPECT_EQ(s.num("DailyBonusReady"), 1);
    EXPECT_EQ(s.session().runtime.count("infoBox"), 1u) << "the first daily bonus is announced";
}

}  // namespace
}  // namespace ew
