// Scenes at the anvil: forging a copper knife from a new player's start,
// sharpening it through a grade, and finding it again after a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/message_box.h"
#include "forge_scene.h"

namespace ew {
namespace {

using test::swipe;

EdgeZone& zone(test::Scene& s, std::size_t i) {
    auto* z = s.session().runtime.find<EdgeZone>("edge", i);
    EXPECT_NE(z, nullptr);
    return *z;
}


TEST(ForgeSmithScene, ANewPlayerForgesSharpensAndRaisesACopperKnife) {
    test::Scene s({.configIni = "[game]\ntutorial=22\n"});
    s.startUp();
    Runtime& rt = s.session().runtime;
    ASSERT_EQ(rt.count("newWeaponButton"), 1u);

    test::forgeTaps(s);
    ASSERT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.text("CurrentWeaponType"), "knife");
    EXPECT_EQ(s.num("CopperBar"), 3);
    EXPECT_EQ(s.ini("resources", "copper"), "3");
    EXPECT_EQ(s.ini("weapon", "type"), "knife");
    s.ok("frames 1");
    EXPECT_EQ(rt.count("weaponForging"), 1u);
    EXPECT_EQ(rt.count("strike"), 1u);
    EXPECT_EQ(rt.count("edge"), 0u) << "the zones come when the forging ends";

    s.ok("frames 200");
    EXPECT_EQ(rt.count("weaponForging"), 0u);
    EXPECT_EQ(rt.count("knifeBody"), 1u);
    ASSERT_EQ(rt.count("edge"), 2u);
    EXPECT_EQ(s.num("Edges"), 2);
    EXPECT_EQ(zone(s, 0).Max, 11);

    for (int i = 0; i < 11; ++i) swipe(s, {0, 1});
    EXPECT_EQ(zone(s, 0).LocalSharp, 11);
    EXPECT_EQ(zone(s, 1).LocalSharp, 11);
    EXPECT_EQ(s.num("Sharp"), 22);
    EXPECT_EQ(s.num("EdgesMaxed"), 2);
    EXPECT_EQ(rt.count("weaponGlow"), 2u);
    EXPECT_EQ(rt.count("gradeGlow"), 1u);
    EXPECT_EQ(s.text("Grade"), "F") << "the raise waits for the tap";

    // A twelfth stroke finds both zones at their caps.
    swipe(s, {0, 1});
    EXPECT_EQ(s.num("Sharp"), 22);

    s.ok("tap gradeDisplay");
    EXPECT_EQ(s.text("Grade"), "D");
    EXPECT_EQ(s.num("CurrentWeaponGradeQuality"), 1);
    EXPECT_EQ(zone(s, 0).Max, 44);
    EXPECT_EQ(zone(s, 1).Max, 44);
    EXPECT_EQ(rt.count("weaponGlow"), 0u);
    EXPECT_EQ(rt.count("gradeGlow"), 0u);
    s.ok("seconds 2");
    EXPECT_EQ(s.text("Grade"), "D") << "the raise does not come back";
    EXPECT_EQ(s.num("EdgesMaxed"), 0);
    EXPECT_EQ(s.ini("weapon", "grade"), "D");
    EXPECT_EQ(s.ini("edges", "sharp"), "22");

    s.relaunch();
    s.startUp();
    Runtime& again = s.session().runtime;
    EXPECT_EQ(again.count("weaponForging"), 0u);
    EXPECT_EQ(again.count("strike"), 0u);
    EXPECT_EQ(again.count("knifeBody"), 1u);
    ASSERT_EQ(again.count("edge"), 2u);
    s.ok("frames 2");
    EXPECT_EQ(zone(s, 0).LocalSharp, 11);
    EXPECT_EQ(zone(s, 1).LocalSharp, 11);
    EXPECT_EQ(s.num("Sharp"), 22);
    EXPECT_EQ(s.text("Grade"), "D");
    EXPECT_EQ(zone(s, 0).Max, 44);
    EXPECT_EQ(s.num("EdgesMaxed"), 0);
}

// Drawn from the lowest layer up, whatever the order things were made in:
// the weapon forged after the badge still lies under it, and a box over all.
TEST(ForgeSmithScene, TheAnvilIsDrawnFromTheBackgroundUpToTheBoxOverIt) {
    test::Anvil a(test::storedKnife(0, 0, 0));
    openOkBox(a.scene.session().game, "Unlocked!", "", "");
    a.scene.ok("frames 1");
    const std::string bottomUp[] = {"background_smith", "anvil", a.rt().find("knifeBody")->sprite,
                                    "gradeBadge", "okBox", "okButton"};
    std::vector<std::string> drawn;
    for (const DrawCommand& c : a.rt().drawList().commands())
        if (auto* sprite = std::get_if<DrawSprite>(&c)) drawn.push_back(sprite->name);
    std::size_t last = 0;
    for (const std::string& name : bottomUp) {
        const auto at = std::find(drawn.begin(), drawn.end(), name);
        ASSERT_NE(at, drawn.end()) << name;
        const auto index = static_cast<std::size_t>(at - drawn.begin());
        EXPECT_GE(index, last) << name << " drawn too early";
        last = index;
    }
}

// Back from the background on the kept anvil.
void pauseAndReturn(test::Scene& s) {
    s.ok("pause");
    s.ok("resume");
    for (int i = 0; i < 10 && s.screen() != "smith"; ++i) s.ok("frames 1");
    ASSERT_EQ(s.screen(), "smith");
}

// A finger down when the game goes to the background is lifted away from
// everything: the anvil comes back with nothing pressed and nothing touched.
TEST(ForgeSmithScene, AFingerDownWhenTheGameLeavesIsLiftedAwayFromEverything) {
    test::Anvil a(test::storedKnife(0, 0, 0));
    test::Scene& s = a.scene;
    Object& back = *a.rt().find("backButton");
    s.ok("press backButton");
    s.ok("frames 1");
    ASSERT_EQ(back.Pressed, 1);
    pauseAndReturn(s);
    EXPECT_EQ(back.Pressed, 0);
    EXPECT_EQ(back.frame, 0);
    // A touch that starts elsewhere and ends over the back button stays.
    s.ok("press 240 700");
    s.ok("release backButton");
    s.ok("frames 1");
    EXPECT_EQ(s.screen(), "smith");

    s.ok("press edge 0");
    s.ok("frames 15");
    const double once = s.num("Sharp");
    ASSERT_GT(once, 0);
    pauseAndReturn(s);
    EXPECT_EQ(zone(s, 0).PressedAlready, 0);
    s.ok("tap edge 0");
    EXPECT_GT(s.num("Sharp"), once) << "the first touch on the zone after the return sharpens";
}

}  // namespace
}  // namespace ew
