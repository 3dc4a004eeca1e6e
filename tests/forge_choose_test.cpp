// Scenes of the type and material screens: choosing, locked types, metals
// short of bars, the confirm that pays, going back, and the tutorial's taps.
#include <gtest/gtest.h>

#include "core/page_box.h"
#include "forge/choose_screens.h"
#include "forge/forge_common.h"
#include "forge_scene.h"

namespace ew {
namespace {

// A started scene with short ways to ask what the choice buttons, the Confirm and the drawn text
// show. By default the save is past the tutorial; a test passes its own ini to set bars, plans or
// a tutorial step.
struct Forging {
    explicit Forging(std::string ini = test::PastTutorial) : scene({.configIni = std::move(ini)}) {
        scene.startUp();
    }
    Runtime& rt() { return scene.session().runtime; }
    // The tests read 0 as free to choose, 1 as chosen and 2 as locked. The button must exist on
    // the current screen, since the result of find is used unchecked.
    int image(const std::string& kind) { return rt().find<ChoiceButton>(kind)->CurrentImage; }
    // 0 is the picture of a Confirm that can be used, 2 of one with nothing valid to confirm.
    int confirm() { return rt().find("confirmButton")->pictureFrame(); }
    // Copies the text commands out of the current draw list, so it shows what was last drawn and
    // not what the state says now.
    std::vector<DrawText> texts() {
        std::vector<DrawText> out;
        for (const DrawCommand& c : rt().drawList().commands())
            if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(*t);
        return out;
    }
    test::Scene scene;
};

TEST(ForgeChoose, ATypeIsChosenAndLetGoAgain) {
    Forging f;
    f.scene.ok("tap newWeaponButton");
    ASSERT_EQ(f.scene.screen(), "type");
    EXPECT_EQ(f.confirm(), 2);
    f.scene.ok("tap confirmButton");
    EXPECT_EQ(f.scene.screen(), "type") << "nothing chosen yet";

    f.scene.ok("tap knifeChoose");
    EXPECT_EQ(f.scene.text("TypeChosen"), "knife");
    EXPECT_EQ(f.scene.num("ChosenBarsNeeded"), 2);
    EXPECT_EQ(f.image("knifeChoose"), 1);
    EXPECT_EQ(f.confirm(), 0);

    // The same button works as a switch: the second tap must undo the type, the bars needed and
    // both pictures together.
    f.scene.ok("tap knifeChoose");
    EXPECT_EQ(f.scene.text("TypeChosen"), "");
    EXPECT_EQ(f.scene.num("ChosenBarsNeeded"), 0);
    EXPECT_EQ(f.image("knifeChoose"), 0);
    EXPECT_EQ(f.confirm(), 2);

    // Nothing is chosen at this point, so the first tap picks the knife and the second would
    // normally let it go.
    f.scene.gs().TutorialStep = 4;
    f.scene.ok("tap knifeChoose");
    f.scene.ok("tap knifeChoose");
    EXPECT_EQ(f.scene.text("TypeChosen"), "knife") << "the tutorial keeps the knife chosen";
}

TEST(ForgeChoose, ALockedTypeExplainsItselfAndClearsTheChoice) {
    Forging f;
    f.scene.ok("tap newWeaponButton");
    EXPECT_EQ(f.image("spadeChoose"), 2);
    EXPECT_EQ(f.image("greatswordChoose"), 2);
    // The knife is chosen first so that the tap on the locked spade has a choice to clear.
    f.scene.ok("tap knifeChoose");
    f.scene.ok("tap spadeChoose");
    EXPECT_EQ(f.rt().count("okBox"), 1u);
    EXPECT_EQ(f.scene.text("OKBoxText1"), "To make this you'll need to");
    EXPECT_EQ(f.scene.text("OKBoxText2"), "buy the appropriate plan");
    EXPECT_EQ(f.scene.text("OKBoxText3"), "at the Olde Shoppe in Town.");
    EXPECT_EQ(f.scene.text("TypeChosen"), "");
    // The knife goes back to free while the spade stays locked.
    EXPECT_EQ(f.image("knifeChoose"), 0);
    EXPECT_EQ(f.image("spadeChoose"), 2);
    EXPECT_EQ(f.confirm(), 2);
    // The box silences the choices until it is closed.
    f.scene.ok("tap knifeChoose");
    EXPECT_EQ(f.scene.text("TypeChosen"), "");
}

TEST(ForgeChoose, ABoughtPlanOpensItsType) {
    Forging f(test::PastTutorial + "[unlocks]\nspadepurchased=1\n");
    f.scene.ok("tap newWeaponButton");
    EXPECT_EQ(f.image("spadeChoose"), 0);
    f.scene.ok("tap spadeChoose");
    EXPECT_EQ(f.scene.text("TypeChosen"), "spade");
    EXPECT_EQ(f.scene.num("ChosenBarsNeeded"), 3);
    // The state alone would not prove that the player sees the price, so the drawn text is
    // searched as well.
    bool shown = false;
    for (const DrawText& t : f.texts()) shown = shown || t.text == "Bars: 3";
    EXPECT_TRUE(shown);
}

TEST(ForgeChoose, TwoCopperBarsMakeOneKnife) {
    // Exactly the two bars a knife takes, so the confirm must accept an equal count and leave 0.
    Forging f(test::PastTutorial + "[resources]\ncopper=2\nbronze=0\n");
    test::forgeTaps(f.scene, test::ForgeTo::MaterialScreen);
    ASSERT_EQ(f.scene.screen(), "material");
    f.scene.gs().BronzeBar = 7;  // bought meanwhile; the confirm writes every bar count
    f.scene.ok("tap copperBarButtonChoose");
    EXPECT_EQ(f.scene.text("MaterialChosen"), "copper");
    EXPECT_EQ(f.scene.num("MaterialQualityChosen"), 1);
    f.scene.ok("tap confirmButton");
    ASSERT_EQ(f.scene.screen(), "smith");
    EXPECT_EQ(f.scene.ini("resources", "copper"), "0");
    // The save began with 0 and the 7 was set only in memory, so finding it here proves the
    // confirm wrote the bronze too.
    EXPECT_EQ(f.scene.ini("resources", "bronze"), "7");
    EXPECT_EQ(f.scene.ini("weapon", "material"), "copper");
    EXPECT_EQ(f.scene.ini("weapon", "matquality"), "1");
    EXPECT_EQ(f.scene.ini("weapon", "mass"), "2");
    EXPECT_EQ(f.scene.num("Mass"), 2);

    // Sold; the anvil empties when it is shown next.
    GameState& s = f.scene.gs();
    // Puts the state as a sale leaves it: no weapon type, and both kill flags raised for the smith
    // screen to act on.
    s.CurrentWeaponType = "";
    s.KillWeaponSlot = 1;
    s.KillWeapon = 1;
    f.scene.ok("frames 200");
    // The button coming back shows that the anvil is empty, which the next round of taps depends
    // on.
    ASSERT_EQ(f.rt().count("newWeaponButton"), 1u);
    test::forgeTaps(f.scene, test::ForgeTo::MaterialScreen);
    f.scene.ok("frames 1");
    bool red = false;
    // No copper is left now. Text, colour and cross must belong to the same command, so a red text
    // elsewhere on the screen does not count.
    for (const DrawText& t : f.texts())
        if (t.text == "Bars needed: 2" && t.colour == forge::priceRed && t.mark == Mark::Cross) red = true;
    EXPECT_TRUE(red);
    // A metal short of bars must not be selectable, so the Confirm stays unusable.
    f.scene.ok("tap copperBarButtonChoose");
    EXPECT_EQ(f.scene.text("MaterialChosen"), "");
    EXPECT_EQ(f.confirm(), 2);
}

TEST(ForgeChoose, BackLeavesNoChoiceBehind) {
    Forging f;
    // Stops with a metal chosen but not confirmed, so going back has both a type and a metal to
    // forget.
    test::forgeTaps(f.scene, test::ForgeTo::MetalChosen);
    f.scene.ok("tap backButton");
    ASSERT_EQ(f.scene.screen(), "type");
    EXPECT_EQ(f.scene.text("MaterialChosen"), "");
    EXPECT_EQ(f.scene.text("TypeChosen"), "") << "the type screen starts afresh";
    EXPECT_EQ(f.confirm(), 2);
    // Choosing again gives the second step back, to the smith screen, something to clear as well.
    f.scene.ok("tap knifeChoose");
    f.scene.ok("tap backButton");
    ASSERT_EQ(f.scene.screen(), "smith");
    EXPECT_EQ(f.scene.text("TypeChosen"), "");
    EXPECT_EQ(f.rt().count("newWeaponButton"), 1u);
    EXPECT_EQ(f.scene.text("CurrentWeaponType"), "");
}

TEST(ForgeChoose, ArmedByTheTutorialEachTapClosesThePageAndMovesOn) {
    Forging f("[game]\ntutorial=3\n");
    Game& game = f.scene.session().game;
    // The objects' own part, with no controller making pages of its own.
    f.rt().removeAll("tutorialControl");
    f.scene.ok("frames 1");
    // Starts with no page open, so the page counted in the loop is the one that arm opened.
    closePage(game);
    // Must run right before each tap: the tap closes the page, and the button to arm exists only
    // once its screen is shown.
    auto arm = [&](const std::string& kind) {
        openPage(game, true);
        f.rt().find<Button>(kind)->TutorialGo = 1;
    };
    // The two Confirms are different buttons, the first on the type screen and the second on the
    // material screen.
    const char* taps[] = {"newWeaponButton", "knifeChoose", "confirmButton", "copperBarButtonChoose",
                          "confirmButton"};
    double step = f.scene.num("TutorialStep");
    for (const char* kind : taps) {
        SCOPED_TRACE(kind);
        arm(kind);
        f.scene.ok("frames 1");
        ASSERT_EQ(f.rt().count("tutorialBox"), 1u);
        f.scene.ok(std::string("tap ") + kind);
        // The expected step rises here, once per tap, and the check of the save below uses the new
        // value. Starting from 3, the five taps would end at 8.
        EXPECT_EQ(f.scene.num("TutorialStep"), ++step);
        EXPECT_EQ(f.scene.ini("game", "tutorial"), test::whole(step));
        EXPECT_EQ(f.rt().count("tutorialBox"), 0u);
    }
    EXPECT_EQ(f.scene.screen(), "smith");
    EXPECT_EQ(f.scene.text("CurrentWeaponType"), "knife");
}

TEST(ForgeChoose, AForgingFrozenWhenTheWeaponWasSoldBuildsNothing) {
    Forging f;
    test::forgeTaps(f.scene);
    f.scene.ok("frames 30");
    // Makes sure the forging is still under way; had it finished already, the rest would test
    // nothing.
    ASSERT_EQ(f.rt().count("weaponForging"), 1u);
    // Off to market mid-forging, where the weapon is sold.
    f.rt().gotoScreen("blacksmith");
    f.scene.ok("frames 1");
    GameState& s = f.scene.gs();
    s.CurrentWeaponType = "";
    s.KillWeaponSlot = 1;
    s.KillWeapon = 1;
    f.rt().gotoScreen("smith");
    f.scene.ok("frames 2");
    // Coming back must drop the frozen forging and offer a new weapon instead of finishing the
    // sold one.
    EXPECT_EQ(f.rt().count("weaponForging"), 0u);
    EXPECT_EQ(f.rt().count("newWeaponButton"), 1u);
    // The next knife, forged at once: only its own forging builds.
    test::forgeTaps(f.scene);
    f.scene.ok("frames 300");
    EXPECT_EQ(f.rt().count("weaponForging"), 0u);
    // Were a leftover forging to build as well, these counts would go above a single knife's one
    // body and two edges.
    EXPECT_EQ(f.rt().count("knifeBody"), 1u);
    EXPECT_EQ(f.rt().count("weaponGradeEffect"), 1u);
    EXPECT_EQ(f.rt().count("edge"), 2u);
    EXPECT_EQ(f.scene.num("Edges"), 2);
}

// A second tap in the frame of a Confirm is aimed at the screen being left:
// it reaches nothing, so the choice the Confirm carried on stays whole.
TEST(ForgeChoose, TouchesInTheFrameOfAConfirmNeverReachTheScreenLeft) {
    Forging f(test::PastTutorial + "[resources]\ncopper=5\n");
    f.scene.ok("tap newWeaponButton");
    f.scene.ok("tap knifeChoose");
    // All four touches fall in one frame. If the last two reached the knife button they would
    // switch the choice off, leaving no type and 0 bars on the next screen.
    f.scene.ok("touches press confirmButton, release confirmButton, press knifeChoose, release knifeChoose");
    ASSERT_EQ(f.scene.screen(), "material");
    EXPECT_EQ(f.scene.text("TypeChosen"), "knife");
    EXPECT_EQ(f.scene.num("ChosenBarsNeeded"), 2);

    f.scene.ok("tap copperBarButtonChoose");
    // The same trial on the material screen, where a second tap on copper could undo the metal
    // just being paid for.
    f.scene.ok("touches press confirmButton, release confirmButton, press copperBarButtonChoose, "
               "release copperBarButtonChoose");
    ASSERT_EQ(f.scene.screen(), "smith");
    EXPECT_EQ(f.scene.text("CurrentWeaponType"), "knife");
    EXPECT_EQ(f.scene.text("CurrentWeaponMaterial"), "copper");
    // 5 bars less the knife's 2: paid once, despite the extra touches.
    EXPECT_EQ(f.scene.ini("resources", "copper"), "3");
}

// Whatever a screen was left holding, the metal's Confirm forges only a
// known type in a known metal with the bars that type takes, and owned.
TEST(ForgeChoose, TheMaterialConfirmNeedsATypeAMetalAndItsBars) {
    struct Case {
        const char* what;
        std::string type;
        double barsNeeded;
        std::string metal;
        double copperBars;
        bool forges;
    };
    const Case cases[] = {
        {"a knife in copper", "knife", 2, "copper", 5, true},
        {"no type", "", 0, "copper", 5, false},
        {"a type not in the catalogue", "sword", 2, "copper", 5, false},
        {"no bars asked", "knife", 0, "copper", 5, false},
        {"fewer bars asked than the type takes", "knife", 1, "copper", 5, false},
        {"no metal", "knife", 2, "", 5, false},
        {"a metal not in the catalogue", "knife", 2, "gold", 5, false},
        {"too few bars owned", "knife", 2, "copper", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forging f(test::PastTutorial + "[resources]\ncopper=" + test::whole(c.copperBars) + "\n");
        // Gets to the screen by ordinary taps, which choose a knife; the values of the case then
        // replace that choice.
        test::forgeTaps(f.scene, test::ForgeTo::MaterialScreen);
        ASSERT_EQ(f.scene.screen(), "material");
        GameState& s = f.scene.gs();
        // Written straight into the state because taps would not produce most of these mixtures.
        s.TypeChosen = c.type;
        s.ChosenBarsNeeded = c.barsNeeded;
        s.MaterialChosen = c.metal;
        s.MaterialQualityChosen = c.metal == "copper" ? 1 : 0;
        // Gives the Confirm its usable picture, so the tap is judged by the chosen values and not
        // turned away for a button that looks disabled.
        f.rt().find("confirmButton")->frame = 0;
        f.scene.ok("tap confirmButton");
        EXPECT_EQ(f.scene.screen(), c.forges ? "smith" : "material");
        EXPECT_EQ(f.scene.text("CurrentWeaponType"), c.forges ? "knife" : "");
        // The valid case goes from 5 bars to 3. A refused one must keep its count, both here and
        // in the save, so nothing is paid for a weapon that was not made.
        EXPECT_EQ(f.scene.num("CopperBar"), c.forges ? c.copperBars - 2 : c.copperBars);
        EXPECT_EQ(f.scene.ini("weapon", "type"), c.forges ? "knife" : "");
        EXPECT_EQ(f.scene.ini("resources", "copper"), test::whole(c.forges ? c.copperBars - 2 : c.copperBars));
    }
}

}  // namespace
}  // namespace ew
