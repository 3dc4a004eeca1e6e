// Scenes of the medal: the unlocks remaining beside it, its glow once all are
// done, and its box in the two forms with their numbers and buttons.
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "market/medal.h"
#include "market/unlock_rules.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::Trader;

// Every unlock flag of the table set, but the last ones left out.
std::string unlocked(int leftOut) {
    std::string ini = "[unlocks]\n";
    const auto rules = unlocks::rules();
    // Adding leftOut to i avoids subtracting from an unsigned size, which would wrap round if
    // leftOut were larger. With 33 rules, leaving out 1 writes 32 flags, and leaving out 33 writes
    // only the section header.
    for (std::size_t i = 0; i + leftOut < rules.size(); ++i) ini += std::string(save::keyOf(rules[i].flag)->key) + "=1\n";
    return ini;
}

int spritesDrawn(Runtime& rt, const std::string& name) {
    int n = 0;
    for (const DrawCommand& c : rt.drawList().commands())
        if (auto* s = std::get_if<DrawSprite>(&c); s && s->name == name) ++n;
    return n;
}

TEST(MarketMedal, TheBoxTakesItsFormFromTheUnlocksAndTheGoldAndShowsItsNumbers) {
    struct Case {
        const char* what;
        int leftOut;
        double gold, revivals;
        const char* reason;
        const char* remaining;
        const char* bonus;
        const char* cost;
    };
    // The ready form needs both no unlock remaining and gold of at least the cost. 5000 gold does
    // not help with one unlock short, and 1999 misses 2000 by one. Two revivals give a bonus of 2
    // x 10% and raise the cost to 2400, so 2399 fails and 2400 passes.
    for (const Case c : {Case{"one unlock short", 1, 5000, 0, "emptymedal", "1", "+0%", "Cost:     2000 Gold"},
                         Case{"all unlocked, a gold short", 0, 1999, 0, "emptymedal", "0", "+0%", "Cost:     2000 Gold"},
                         Case{"all unlocked and the gold", 0, 2000, 0, "readymedal", "0", "+0%", "Cost:     2000 Gold"},
                         Case{"two revivals", 0, 2399, 2, "emptymedal", "0", "+20%", "Cost:     2400 Gold"},
                         Case{"two revivals and the gold", 0, 2400, 2, "readymedal", "0", "+20%", "Cost:     2400 Gold"},
                         Case{"a new player", 33, 100, 0, "emptymedal", "33", "+0%", "Cost:     2000 Gold"}}) {
        SCOPED_TRACE(c.what);
        Trader t(test::PastTutorial + unlocked(c.leftOut) + "[resources]\ngold=" + test::whole(c.gold) +
                 "\n[game]\nrevivals=" + test::whole(c.revivals) + "\n");
        EXPECT_EQ(t.gs().TotalUnlocks, 33 - c.leftOut);
        EXPECT_TRUE(t.shows(c.remaining)) << "beside the medal";
        // The glow follows the unlocks alone: with 1999 gold the medal glows although its box is
        // still the empty form. The picture below follows only whether there has been a revival.
        EXPECT_EQ(spritesDrawn(t.rt(), "medalGlow"), c.leftOut == 0 ? 1 : 0);
        EXPECT_EQ(t.rt().find("medal")->pictureFrame(), c.revivals > 0 ? 1 : 0);
        t.scene.ok("tap medal");
        auto* box = t.rt().firstOf<OkMedalBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Reason, c.reason);
        EXPECT_EQ(t.rt().find("gradeDisplay")->Active, 0) << "the anvil's controls sleep under it";
        EXPECT_EQ(t.rt().find("medal")->Active, 0);
        // Reason and Active can be read straight after the tap, but the box's texts are looked for
        // only once a frame has run.
        t.scene.ok("frames 1");
        // reason is a plain character pointer, so it is wrapped in a string to compare the letters
        // and not the addresses.
        EXPECT_TRUE(t.shows(std::string(c.reason) == "readymedal" ? medal::ReadyText : medal::EmptyText));
        EXPECT_TRUE(t.shows("Unlocks Remaining: "));
        EXPECT_TRUE(t.shows("Current Revival Bonus: "));
        EXPECT_TRUE(t.shows(c.bonus));
        EXPECT_TRUE(t.shows(c.cost));
        const bool ready = std::string(c.reason) == "readymedal";
        // The two sets of buttons exclude each other: ready brings cancel and revive, empty brings
        // only the info button.
        EXPECT_EQ(t.rt().count("okInfoButton"), ready ? 0u : 1u);
        EXPECT_EQ(t.rt().count("cancelButton"), ready ? 1u : 0u);
        EXPECT_EQ(t.rt().count("reviveButton"), ready ? 1u : 0u);
        // Both ways out close the box without reviving.
        t.scene.ok(ready ? "tap cancelButton" : "tap okInfoButton");
        t.scene.ok("frames 2");
        // One sum covers the box and its buttons, since counts cannot be negative and 0 means none
        // of them is left.
        EXPECT_EQ(t.rt().count("okMedalBox") + t.rt().count("reviveButton") + t.rt().count("okInfoButton"), 0u);
        EXPECT_EQ(t.rt().find("gradeDisplay")->Active, 1);
        EXPECT_EQ(t.rt().find("medal")->Active, 1);
    }
}

TEST(MarketMedal, TheRevivalCostGrowsByATenthForEachRevival) {
    struct Case {
        double revivals, cost;
    };
    // The growth is linear on the base of 2000: two revivals add 2 x 200 and give 2400, where
    // compounding would give 2420. Ten double the cost. The comparison allows for rounding, as a
    // tenth has no exact binary form.
    for (const Case c : {Case{0, 2000}, Case{1, 2200}, Case{2, 2400}, Case{10, 4000}}) {
        SCOPED_TRACE(c.revivals);
        EXPECT_DOUBLE_EQ(medal::revivalCost(c.revivals), c.cost);
    }
}

}  // namespace
}  // namespace ew
