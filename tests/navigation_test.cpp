// Getting about town: every sign and back button, the first visits of the
// mines, the shop and the docks, the gold bar, and the tutorial's armed signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/groups.h"
#include "core/info_texts.h"
#include "core/message_box.h"
#include "core/navigation.h"
#include "core/page_box.h"
#include "harness.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;

// Naming the three flags as 0 marks those places as already visited. Newcomer leaves the keys out,
// and then the first tap on an entrance leads to the information screen.
constexpr const char* Seasoned = "[game]\ntutorial=22\nfirsttimemines=0\nfirsttimeshop=0\nfirsttimedocks=0\n";
constexpr const char* Newcomer = "[game]\ntutorial=22\n";

SceneOptions withConfig(const char* ini) {
    SceneOptions o;
    o.configIni = ini;
    return o;
}

// Jumps straight to a screen without tapping through the signs, then runs a frame before checking.
// The ASSERT_EQ ends this helper only; the calling test carries on after a failure.
void show(Scene& s, const std::string& screen) {
    s.session().runtime.gotoScreen(screen);
    s.ok("frames 1");
    ASSERT_EQ(s.screen(), screen);
}

// Looks for a line equal to the whole text, so "99" is not found inside a longer number. It sees
// what was last drawn, so run a frame after changing the state.
bool hasText(Scene& s, const std::string& text) {
    auto texts = s.ok("texts")["texts"];
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A stand-in for an object other parts put on the anvil.
class Stub final : public GameObject {
public:
    // Joins no group by itself; a test that wants it treated as the smith's work has to call
    // joinGroup.
    Stub(Game& game, std::string kind) : GameObject(game, std::move(kind)) {}
};

struct Hop {
    const char* from;
    const char* button;
    const char* to;
};

void PrintTo(const Hop& h, std::ostream* os) { *os << h.button << " on " << h.from; }

class MapOfScreens : public ::testing::TestWithParam<Hop> {};

// Each hop gets a scene of its own, so no hop depends on where an earlier one ended.
TEST_P(MapOfScreens, TheButtonLeadsWhereTheMapSays) {
    const Hop hop = GetParam();
    Scene s(withConfig(Seasoned));
    s.startUp();
    show(s, hop.from);
    s.ok(std::string("tap ") + hop.button);
    EXPECT_EQ(s.screen(), hop.to) << hop.button << " on " << hop.from;
}

// A back button does not return to the screen one came from but to a fixed one: in town it leads
// to the blacksmith, in the market to the merchant district, and in a mine to the list of mines.
INSTANTIATE_TEST_SUITE_P(
    EveryScreen, MapOfScreens,
    ::testing::Values(
        Hop{"smith", "backButton", "blacksmith"}, Hop{"blacksmith", "smithButton", "smith"},
        Hop{"blacksmith", "furnaceButton", "furnace"}, Hop{"blacksmith", "workshopButton", "workshop"},
        Hop{"blacksmith", "townButton", "town"}, Hop{"furnace", "backButton", "blacksmith"},
        Hop{"workshop", "backButton", "blacksmith"}, Hop{"type", "backButton", "smith"},
        Hop{"material", "backButton", "type"}, Hop{"settings", "backButton", "smith"},
        Hop{"town", "merchantDistrictButton", "merchantDistrict"}, Hop{"town", "minesButton", "mines"},
        Hop{"town", "backButton", "blacksmith"}, Hop{"merchantDistrict", "marketButton", "market"},
        Hop{"merchantDistrict", "shopButton", "shop1"}, Hop{"merchantDistrict", "docksButton", "gemSeller"},
        Hop{"merchantDistrict", "townButton", "town"}, Hop{"merchantDistrict", "backButton", "blacksmith"},
        Hop{"market", "backButton", "merchantDistrict"}, Hop{"market", "blacksmithButton", "blacksmith"},
        Hop{"ruralCommons", "backButton", "blacksmith"}, Hop{"citySquare", "backButton", "blacksmith"},
        Hop{"huntersGuild", "backButton", "blacksmith"}, Hop{"militiaBarracks", "backButton", "blacksmith"},
        Hop{"dukesCourt", "backButton", "blacksmith"}, Hop{"emptyMarket", "backButton", "blacksmith"},
        Hop{"emptyMarket", "smithButton", "smith"}, Hop{"shop1", "backButton", "merchantDistrict"},
        Hop{"shop2", "backButton", "merchantDistrict"}, Hop{"shop3", "backButton", "merchantDistrict"},
        Hop{"gemSeller", "backButton", "merchantDistrict"}, Hop{"importer", "backButton", "merchantDistrict"},
        Hop{"mines", "backButton", "blacksmith"}, Hop{"mines", "townButton", "town"},
        Hop{"smallCave", "backButton", "mines"}, Hop{"shallowMine", "backButton", "mines"},
        Hop{"ferrousLode", "backButton", "mines"}, Hop{"dwarvenMine", "backButton", "mines"},
        Hop{"arcaneCrater", "backButton", "mines"}));

// A plain TEST can share the name of the parameterised fixture because GoogleTest registers that
// suite under its prefix, as EveryScreen/MapOfScreens.
TEST(MapOfScreens, EveryScreenHasItsBackgroundAndTheGoldBarSitsAtTheTop) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    for (const char* screen : {"smith", "blacksmith", "town", "merchantDistrict", "market", "shop2", "mines",
                               "smallCave", "furnace", "type", "material", "gemSeller"}) {
        show(s, screen);
        Object* bg = s.session().runtime.find("background");
        ASSERT_NE(bg, nullptr) << screen;
        // The sprite name is built from the screen name, so renaming a screen means renaming its
        // background too: "shop2" needs "background_shop2".
        EXPECT_EQ(bg->sprite, std::string("background_") + screen);
        Object* bar = s.session().runtime.find("goldDisplay");
        ASSERT_NE(bar, nullptr) << screen;
        EXPECT_LT(bar->y, 60) << screen;
    }
}

TEST(MapOfScreens, ASceneOfPlayFromTheAnvilToTheShopAndBack) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    // The walk runs blacksmith, town, merchant district, shop1, then back to the merchant
    // district, the blacksmith and the smith. A tap that fails to lead on leaves the later ones on
    // the wrong screen.
    for (const char* step : {"backButton", "townButton", "merchantDistrictButton", "shopButton", "backButton",
                             "backButton", "smithButton"})
        s.ok(std::string("tap ") + step);
    EXPECT_EQ(s.screen(), "smith");
}

// The last field says which choices the back button should forget: from the material screen the
// material and its quality go as well as the type, from the type screen the type alone.
struct BackChoice {
    const char* from;
    const char* to;
    bool fromMaterial;
};

TEST(BackButton, LeavingAChoiceScreenForgetsWhatWasChosenThere) {
    for (const BackChoice c : {BackChoice{"material", "type", true}, BackChoice{"type", "smith", false}}) {
        Scene s(withConfig(Seasoned));
        s.startUp();
        show(s, c.from);
        // Set after arriving, because coming to the type screen clears the type and would wipe a
        // value set earlier.
        s.gs().TypeChosen = "knife";
        s.gs().MaterialChosen = "copper";
        s.gs().MaterialQualityChosen = 1;
        s.ok("tap backButton");
        EXPECT_EQ(s.screen(), c.to);
        // Leaving the type screen does not touch the material, so "copper" and quality 1 survive
        // that case.
        EXPECT_EQ(s.text("MaterialChosen"), c.fromMaterial ? "" : "copper") << c.from;
        EXPECT_EQ(s.num("MaterialQualityChosen"), c.fromMaterial ? 0 : 1) << c.from;
        // Back on the type screen the choice starts afresh as well.
        EXPECT_EQ(s.text("TypeChosen"), "") << c.from;
    }
}

// Pressing shows picture frame 1 and sets Pressed. A release elsewhere must undo both, or the sign
// would stay drawn as pushed and could take a later release for its own.
TEST(ButtonConvention, APressDraggedOffTheSignAndReleasedElsewhereGoesNowhere) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    show(s, "blacksmith");
    // The pointer may be kept through the test because the screen stays the same and the sign is
    // not removed.
    Object* town = s.session().runtime.find("townButton");
    s.ok("press townButton");
    EXPECT_EQ(town->pictureFrame(), 1);
    EXPECT_EQ(town->Pressed, 1);
    s.ok("move 240 700");
    s.ok("release 240 700");
    EXPECT_EQ(s.screen(), "blacksmith");
    EXPECT_EQ(town->pictureFrame(), 0);
    EXPECT_EQ(town->Pressed, 0);
}

// The mirror image of the test before: the release lands on the sign but the press did not, so
// there is no trip and the picture stays at frame 0.
TEST(ButtonConvention, AReleaseOverASignPressedElsewhereGoesNowhere) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    show(s, "blacksmith");
    s.ok("press 240 700");
    s.ok("move townButton");
    s.ok("release townButton");
    EXPECT_EQ(s.screen(), "blacksmith");
    EXPECT_EQ(s.session().runtime.find("townButton")->pictureFrame(), 0);
}

TEST(ButtonConvention, AnInactiveSignIgnoresATap) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    show(s, "blacksmith");
    s.session().runtime.find("townButton")->Active = 0;
    s.ok("tap townButton");
    EXPECT_EQ(s.screen(), "blacksmith");
}

// The flag names the value in the running state and the key its entry in the saved file. The info
// number is what NextRoomInfo holds while the information is shown, and it selects both the
// paragraph and the destination.
struct FirstVisit {
    const char* from;
    const char* entrance;
    const char* flag;
    const char* key;
    double info;
    const char* destination;
};

void PrintTo(const FirstVisit& v, std::ostream* os) { *os << v.entrance; }

class FirstVisits : public ::testing::TestWithParam<FirstVisit> {};

TEST_P(FirstVisits, TheFirstTripGoesThroughTheInformationAndLaterOnesStraightIn) {
    const FirstVisit v = GetParam();
    Scene s(withConfig(Newcomer));
    s.startUp();
    show(s, v.from);
    s.ok(std::string("tap ") + v.entrance);
    EXPECT_EQ(s.screen(), "info");
    // The flag is already down and saved while the information is still on the screen, so a visit
    // broken off here does not bring it up a second time.
    EXPECT_EQ(s.num(v.flag), 0);
    EXPECT_EQ(s.ini("game", v.key), "0");
    EXPECT_EQ(s.num("NextRoomInfo"), v.info);
    s.ok("frames 1");
    EXPECT_TRUE(hasText(s, std::string(infoParagraph("", v.info))));

    s.ok("tap okInfoButton");
    EXPECT_EQ(s.screen(), v.destination);
    // Returned to 0 once used, because a leftover number would send the OK of a later information
    // box off to that room.
    EXPECT_EQ(s.num("NextRoomInfo"), 0);

    // The second trip goes back to the starting screen and must skip the information.
    show(s, v.from);
    s.ok(std::string("tap ") + v.entrance);
    EXPECT_EQ(s.screen(), v.destination);
}

// Each number pairs with its destination as infoDestination gives it: 8 the mines, 10 shop1 and 14
// the gem seller.
INSTANTIATE_TEST_SUITE_P(Entrances, FirstVisits,
                         ::testing::Values(FirstVisit{"town", "minesButton", "FirstTimeMines", "firsttimemines", 8,
                                                      "mines"},
                                           FirstVisit{"merchantDistrict", "shopButton", "FirstTimeShop",
                                                      "firsttimeshop", 10, "shop1"},
                                           FirstVisit{"merchantDistrict", "docksButton", "FirstTimeDocks",
                                                      "firsttimedocks", 14, "gemSeller"}));

// This screen offers nothing but its OK, and it accepts a release whose press began elsewhere. The
// information box on the anvil refuses the same pair of moves.
TEST(FirstVisits, TheInformationLeadsOnEvenForAReleaseThatBeganElsewhere) {
    Scene s(withConfig(Newcomer));
    s.startUp();
    show(s, "merchantDistrict");
    s.ok("tap shopButton");
    ASSERT_EQ(s.screen(), "info");
    s.ok("press 240 760");
    s.ok("release okInfoButton");
    EXPECT_EQ(s.screen(), "shop1");
    EXPECT_EQ(s.num("NextRoomInfo"), 0);
}

// The tap on the shop sets NextRoomInfo to 10, and the pause then takes the player back to the
// smith without an OK. If the 10 survived, the OK of the box opened below would lead to shop1.
TEST(FirstVisits, AVisitCutShortByAPauseDoesNotSendALaterInformationOkToTheShop) {
    Scene s(withConfig(Newcomer));
    s.startUp();
    show(s, "merchantDistrict");
    s.ok("tap shopButton");
    ASSERT_EQ(s.screen(), "info");
    s.ok("pause");
    s.ok("resume");
    // The return to the smith may take a few frames after resuming. The limit of 10 makes a return
    // that never comes fail at the check below instead of looping forever.
    for (int i = 0; i < 10 && s.screen() != "smith"; ++i) s.ok("frames 1");
    ASSERT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.num("NextRoomInfo"), 0);

    openInfoBox(s.session().game, "knifewarning");
    s.ok("tap okInfoButton");
    EXPECT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.session().runtime.count("infoBox"), 0u);
}

// A sign the tutorial can arm, with the screen it stands on and the one it leads to.
struct ArmedSign {
    const char* from;
    const char* button;
    const char* to;
};

void PrintTo(const ArmedSign& a, std::ostream* os) { *os << a.button; }

class TutorialSigns : public ::testing::TestWithParam<ArmedSign> {};

// Arming is TutorialGo at 1. One tap then does four things: it changes the screen, moves the step
// from 12 to 13, saves the 13, and closes the page with its text.
TEST_P(TutorialSigns, AnArmedSignTakesThePageAwayAndAdvancesTheStep) {
    const ArmedSign a = GetParam();
    Scene s(withConfig(Seasoned));
    s.startUp();
    show(s, a.from);
    s.gs().TutorialStep = 12;
    s.gs().TutorialText = "Head to town.";
    openPage(s.session().game, true);
    // The lookup names the NavButton type because TutorialGo is reached through it; a plain find
    // gives an Object.
    s.session().runtime.find<NavButton>(a.button)->TutorialGo = 1;
    s.ok(std::string("tap ") + a.button);
    EXPECT_EQ(s.screen(), a.to);
    EXPECT_EQ(s.num("TutorialStep"), 13);
    EXPECT_EQ(s.ini("game", "tutorial"), "13");
    EXPECT_EQ(s.text("TutorialText"), "");
    EXPECT_EQ(s.session().runtime.count("tutorialBox"), 0u);
}

// Same sign and same step but TutorialGo left alone: the trip is made and the step stays at 12.
TEST_P(TutorialSigns, AnUnarmedSignLeavesTheTutorialAlone) {
    const ArmedSign a = GetParam();
    Scene s(withConfig(Seasoned));
    s.startUp();
    show(s, a.from);
    s.gs().TutorialStep = 12;
    s.ok(std::string("tap ") + a.button);
    EXPECT_EQ(s.screen(), a.to);
    EXPECT_EQ(s.num("TutorialStep"), 12);
}

INSTANTIATE_TEST_SUITE_P(Armable, TutorialSigns,
                         ::testing::Values(ArmedSign{"blacksmith", "townButton", "town"},
                                           ArmedSign{"town", "merchantDistrictButton", "merchantDistrict"},
                                           ArmedSign{"merchantDistrict", "marketButton", "market"}));

TEST(TutorialSigns, TheArmedBackButtonWakesTheAnvilOnceAndOnlyOnce) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    Game& game = s.session().game;
    Runtime& rt = s.session().runtime;
    // The button's own part, with no controller making pages of its own.
    rt.removeAll("tutorialControl");
    s.ok("frames 1");
    std::vector<Object*> work;
    // Three of the anvil's own controls, found after the frame above has run. With the medal added
    // below they make up the work that the armed button has to wake.
    for (const char* kind : {"gradeDisplay", "stoneDisplay", "bonusQuickButton"}) {
        Object* o = rt.find(kind);
        ASSERT_NE(o, nullptr) << kind;
        work.push_back(o);
    }
    // Another part's control on the anvil says it is the smith's work.
    Object& medal = rt.create<Stub>(game, "medal");
    medal.joinGroup(groups::SmithWork);
    work.push_back(&medal);
    for (Object* o : work) o->Active = 0;
    // Silenced like the others but not in the SmithWork group, so it shows that the waking goes by
    // group and does not reach everything on the anvil.
    Object& bystander = rt.create<Stub>(game, "newWeaponButton");
    bystander.Active = 0;
    s.gs().TutorialStep = 11;
    openPage(game, true);
    // Arms the button by hand: the step should go from 11 to 12 on the first tap, and the button
    // must then be disarmed.
    rt.find<BackButton>("backButton")->TutorialGo = 1;

    s.ok("tap backButton");
    EXPECT_EQ(s.screen(), "blacksmith");
    EXPECT_EQ(s.num("TutorialStep"), 12);
    for (Object* o : work) EXPECT_EQ(o->Active, 1) << o->kind();
    EXPECT_EQ(bystander.Active, 0);

    // The anvil is kept: the same back button must not advance the step again.
    s.ok("tap smithButton");
    s.ok("tap backButton");
    EXPECT_EQ(s.num("TutorialStep"), 12);
    // The saved step is checked too, since a second advance written only to the file would surface
    // at the next start.
    EXPECT_EQ(s.ini("game", "tutorial"), "12");
}

// The amounts are read afresh for each frame, so setting the state and running one frame is
// enough.
TEST(GoldBar, ShowsGoldRenownAndGemsAsTheyAreNowInWholeNumbers) {
    Scene s(withConfig(Seasoned));
    s.startUp();
    // Large enough to show the formatting: a double of this size put through a stream with default
    // settings would read 1.2e+07.
    s.gs().Gold = 12000000;
    s.gs().Renown = 5000;
    s.gs().Gems = 7;
    s.ok("frames 1");
    EXPECT_TRUE(hasText(s, "12000000"));
    EXPECT_TRUE(hasText(s, "5000"));
    EXPECT_TRUE(hasText(s, "7"));
    s.gs().Gold = 99;
    s.ok("frames 1");
    EXPECT_TRUE(hasText(s, "99"));
    // The old amount must be gone and not merely joined by the new one.
    EXPECT_FALSE(hasText(s, "12000000"));
}

}  // namespace
}  // namespace ew
