// The arithmetic of sharpening: the bonus a hit carries, what the cap lets
// through, what the pools pay, and where the floating number goes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/catalogue.h"
#include "forge/sharpen_rules.h"
#include "platform/random.h"

namespace ew {
namespace {

using forge::BonusParts;

TEST(ForgeRules, NextHitTakesTheDailyPoolFirstAndAtMostTwentyInAll) {
    const struct {
        double daily, cash;
        BonusParts parts;
    } cases[] = {
        {5, 100, {5, 15}},   // the cash pool tops the daily part up to 20
        {5, 10, {5, 10}},    // both, 15 in all
        {30, 100, {20, 0}},  // the daily pool alone pays
        {20, 100, {20, 0}},
        {19, 0, {19, 0}},
        {0, 100, {0, 20}},
        {0, 7, {0, 7}},
        {0, 0, {0, 0}},
        {-3, 12, {0, 12}},  // a pool below 0 counts as empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(forge::nextHitBonus(c.daily, c.cash), c.parts) << c.daily << " / " << c.cash;
}

TEST(ForgeRules, TheCapCutsAHitAndThePoolsPayOnlyForWhatItLetThrough) {
    const struct {
        const char* what;
        double local, cap, perSwipe;
        BonusParts bonus;
        double gain;
        BonusParts paid;
    } cases[] = {
        {"a 21 on a zone 5 below its cap: 1 counts against the stone", 6, 11, 21, {20, 0}, 5, {4, 0}},
        {"10 + 10 cut to 6: the cash part goes back first", 5, 11, 21, {10, 10}, 6, {5, 0}},
        {"cut within the cash part", 0, 16, 21, {10, 10}, 16, {10, 5}},
        {"nothing cut", 0, 100, 21, {10, 10}, 21, {10, 10}},
        {"only the stone's point gets through", 10, 11, 21, {15, 5}, 1, {0, 0}},
        {"no bonus", 3, 11, 1, {0, 0}, 1, {0, 0}},
        {"a zone above its cap is cut back first", 15, 11, 1, {0, 0}, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const forge::HitOutcome out = forge::sharpenHit(c.local, c.cap, c.perSwipe);
        EXPECT_EQ(out.gain, c.gain);
        EXPECT_EQ(out.localSharp, std::min(c.local, c.cap) + c.gain);
        EXPECT_LE(out.localSharp, c.cap);
        EXPECT_EQ(forge::bonusPaid(out.difference, c.bonus), c.paid);
    }
}

TEST(ForgeRules, HitsPerEdgeByMetalAndTheCopperKnifesMinimaAndCaps) {
    const double hits[] = {11, 14, 19, 26, 35, 46, 59};
    for (const Metal& m : catalogue::metals) EXPECT_EQ(catalogue::hitsPerEdge(m.quality), hits[m.quality - 1]);

    const double knifeMinima[] = {0, 22, 88, 198, 352, 550, 792, 1078, 1408};
    const double knifeCaps[] = {11, 44, 99, 176, 275, 396, 539, 704, 704};
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(catalogue::gradeMinimum(k, 2, 11), knifeMinima[k]) << k;
        EXPECT_EQ(catalogue::edgeCap(k, 11), knifeCaps[k]) << k;
    }
    // With the starting stone each edge needs 11 swipes to reach D.
    double local = 0;
    int swipes = 0;
    while (local < catalogue::edgeCap(0, 11)) {
        local = forge::sharpenHit(local, catalogue::edgeCap(0, 11), 1).localSharp;
        ++swipes;
    }
    EXPECT_EQ(swipes, 11);
}

bool clearOfAll(const forge::Spot& s, const std::array<forge::Spot, 3>& previous) {
    for (const forge::Spot& p : previous)
        if (std::abs(s.x - p.x) <= 50 || std::abs(s.y - p.y) <= 50) return false;
    return true;
}

// The y range always has room; the x range may not.
bool someXIsClear(const std::array<forge::Spot, 3>& previous) {
    for (double x = 100; x <= 380; ++x) {
        bool clear = true;
        for (const forge::Spot& p : previous) clear = clear && std::abs(x - p.x) > 50;
        if (clear) return true;
    }
    return false;
}

double smallestXGap(double x, const std::array<forge::Spot, 3>& previous) {
    double gap = 1e9;
    for (const forge::Spot& p : previous) gap = std::min(gap, std::abs(x - p.x));
    return gap;
}

TEST(ForgeRules, FloatingNumbersStayInTheirAreaClearOfTheLastThree) {
    Random random(7);
    std::array<forge::Spot, 3> previous{};
    for (int i = 0; i < 2000; ++i) {
        const forge::Spot s = forge::placeFloatingNumber(random, previous);
        ASSERT_GE(s.x, 100);
        ASSERT_LE(s.x, 380);
        ASSERT_GE(s.y, 130);
        ASSERT_LE(s.y, 560);
        ASSERT_EQ(s.x, std::floor(s.x));
        // Whenever some place is clear of the last three, the number takes one.
        if (someXIsClear(previous)) {
            EXPECT_TRUE(clearOfAll(s, previous)) << "draw " << i;
        }
        previous = {s, previous[0], previous[1]};
    }
}

TEST(ForgeRules, PlacementEndsWhenThreeNumbersCoverEveryX) {
    Random random(3);
    const std::array<forge::Spot, 3> covering{{{140, 150}, {240, 300}, {340, 450}}};
    const forge::Spot s = forge::placeFloatingNumber(random, covering);
    EXPECT_GE(s.x, 100);
    EXPECT_LE(s.x, 380);
    ASSERT_FALSE(someXIsClear(covering));
    // As far as it can be from the others in x, and clear of them in y.
    EXPECT_EQ(smallestXGap(s.x, covering), 50);
    for (const forge::Spot& p : covering) EXPECT_GT(std::abs(s.y - p.y), 50);
}

}  // namespace
}  // namespace ew
