// Scenes of the mines: the entrances and their boxes, a claim from its intro
// to its result, the countdown, rocks and their rolls, and the second furnace.
#include <gtest/gtest.h>

#include <set>

#include "core/message_box.h"
#include "supply/mining_claim.h"
#include "supply/mining_rolls.h"
#include "supply/shop_common.h"
#include "supply_scene.h"

namespace ew {
namespace {

using test::Supply;

// A claim on a mine screen, started by the intro box's OK.
struct Claim : Supply {
    // The text in extra is appended to the stored ini before the game starts, so a scene sets its
    // ores, unlocks and gold there. The claim does not run while the intro box is open: the OK
    // starts it, and the frame after it is needed before a scene looks for rocks or reads the
    // timer.
    explicit Claim(const std::string& screen, const std::string& extra = "", test::SceneOptions options = {})
        : Supply(extra, options) {
        go(screen);
        scene.ok("tap okButton");
        scene.ok("frames 1");
    }
    // The cast is unchecked and holds only because the kind name asked for is the rocks' own. The
    // pointers belong to the runtime, so take a fresh list after a tap that may have broken a
    // rock.
    std::vector<MiningRock*> rocks() {
        std::vector<MiningRock*> out;
        for (Object* o : rt().all("miningRock")) out.push_back(static_cast<MiningRock*>(o));
        return out;
    }
    MiningController& controller() { return *find<MiningController>("miningController"); }
    // Taps the first standing rock; false when none stands.
    bool tapRock() {
        // Index 0 means the first rock still standing, so calling this in a loop works through the
        // rocks one after another and ends by returning false when the list is empty.
        auto r = rocks();
        if (r.empty()) return false;
        scene.ok("tap miningRock 0");
        return true;
    }
};

TEST(MineEntrances, ExactlyTheCostEntersAndIsPaidEvenForNothingFound) {
    // 75 gold is exactly the price, so this pins the edge where having just enough still opens the
    // entrance. The payment falls on the box's OK: until then 75 stands only in ShopSubtotal, and
    // afterwards both Gold and the subtotal are 0.
    Supply s("[resources]\ngold=75\n");
    s.go("mines");
    EXPECT_EQ(s.find("smallCaveButton")->pictureFrame(), 0);
    s.scene.ok("tap smallCaveButton");
    EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"Spend 75 G", "to enter these mines?", "(Copper, Bronze)"}));
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 75);
    s.scene.ok("tap okButton");
    ASSERT_EQ(s.scene.screen(), "smallCave");
    EXPECT_EQ(s.scene.num("Gold"), 0);
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
    EXPECT_EQ(s.scene.ini("resources", "gold"), "0");
    // A claim that finds nothing still ends in its result, saved.
    s.scene.ok("frames 2");
    s.scene.ok("tap okButton");
    // Sixteen seconds outlast the fifteen of the countdown. No rock is tapped, so the result box
    // can only come from the time running out.
    s.scene.ok("seconds 16");
    EXPECT_EQ(s.rt().count("miningBox"), 1u);
    EXPECT_EQ(s.scene.ini("resources", "copperore"), "0");
    EXPECT_EQ(s.scene.ini("resources", "gold"), "0");
}

TEST(MineEntrances, LockedOnesAnswerWithTheirRequirementAndDearOnesNotAtAll) {
    // One gold short of the 75. The unaffordable cave here and the locked mine further down both
    // show picture frame 2, yet only the locked one answers a tap with a box.
    Supply s("[resources]\ngold=74\n");
    s.go("mines");
    EXPECT_EQ(s.find("smallCaveButton")->pictureFrame(), 2);
    // The colour is copied out because shown() returns a pointer to one static DrawText, which the
    // next successful call overwrites. Keeping the pointer would compare the later label with
    // itself.
    const Colour dear = s.shown("Entry Cost: 75 G")->colour;
    EXPECT_EQ(s.shown("Entry Cost: 75 G")->mark, Mark::Cross);
    s.scene.ok("tap smallCaveButton");
    EXPECT_EQ(s.rt().count("okCancelBox"), 0u) << "an open mine the player cannot afford shows no box";

    s.gs().Gold = 5000;
    s.go("mines");
    EXPECT_EQ(s.shown("Entry Cost: 75 G")->mark, Mark::None) << "an affordable price carries no cross";
    EXPECT_NE(s.shown("Entry Cost: 75 G")->colour, dear) << "and is not in the colour of one out of reach";
    EXPECT_EQ(s.find("shallowMineButton")->pictureFrame(), 2);
    s.scene.ok("tap shallowMineButton");
    ASSERT_EQ(s.rt().count("okBox"), 1u);
    EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"To buy this you'll need to meet", "or exceed a client's needs in the",
                                                       "Rural Commons with a Bronze weapon"}));
    s.scene.ok("tap okButton");
    s.scene.ok("frames 2");
    EXPECT_EQ(s.scene.screen(), "mines");
    EXPECT_EQ(s.scene.num("Gold"), 5000);

    // The third way through the box: cancelling an entrance that is open and affordable must stay
    // on the screen, leave the gold whole and clear the 75 that opening the box put into
    // ShopSubtotal.
    s.scene.ok("tap smallCaveButton");
    s.scene.ok("tap cancelButton");
    s.scene.ok("frames 2");
    EXPECT_EQ(s.scene.screen(), "mines");
    EXPECT_EQ(s.scene.num("Gold"), 5000);
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
}

TEST(MiningClaim, TheCountdownReadsWholeSecondsThenTenthsAndEndsExactlyOnZero) {
    Claim c("smallCave");
    ASSERT_EQ(c.rocks().size(), 4u);
    ASSERT_EQ(c.scene.num("MiningTimer"), 15);
    std::vector<double> seen{15};
    int frames = 0;
    // The frame limit turns a stalled countdown into a failed comparison instead of an endless
    // loop.
    while (c.scene.num("MiningTimer") > 0 && frames < 1200) {
        c.rt().frame();
        ++frames;
        const double t = c.gs().MiningTimer;
        // Only changes are kept, so a value held for many frames counts once and the list shows
        // the order of the readings, not their length.
        if (t != seen.back()) seen.push_back(t);
    }
    std::vector<double> expected;
    // The reading goes from 4 straight to 2.9 and never shows 3: twelve whole values from 15 to 4,
    // then thirty tenths from 2.9 to 0.0, 42 in all.
    for (int v = 15; v >= 4; --v) expected.push_back(v);
    for (int tenths = 29; tenths >= 0; --tenths) expected.push_back(tenths / 10.0);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_DOUBLE_EQ(seen[i], expected[i]) << i;
    EXPECT_EQ(c.gs().MiningTimer, 0.0) << "exactly zero, not a tenth's rounding error";
    // The length follows from the readings: 11 seconds from 15 down to 4, one more until 2.9
    // appears, then 29 tenths down to zero, which makes 14.9 seconds. Two frames of slack cover
    // the rounding of steps to frames.
    EXPECT_NEAR(frames, 14.9 * Runtime::FramesPerSecond, 2);
    c.scene.ok("frames 1");
    EXPECT_EQ(c.rt().count("miningBox"), 1u);
    EXPECT_EQ(c.rt().count("miningRock"), 0u);
}

TEST(MiningClaim, BreakingEveryRockEndsTheClaimHalfASecondLater) {
    Claim c("smallCave");
    // Six seconds in, about nine are left, so the timer reaching zero within the next second can
    // only be the work of the broken rocks. The checks after 0.4 and 0.6 seconds then close in on
    // the half second from both sides.
    c.scene.ok("seconds 6");
    for (MiningRock* r : c.rocks()) r->HP = 1;
    while (c.tapRock()) {
    }
    EXPECT_GT(c.scene.num("MiningTimer"), 0);
    c.scene.ok("seconds 0.4");
    EXPECT_GT(c.scene.num("MiningTimer"), 0);
    EXPECT_EQ(c.rt().count("miningBox"), 0u);
    c.scene.ok("seconds 0.2");
    EXPECT_EQ(c.scene.num("MiningTimer"), 0);
    EXPECT_EQ(c.rt().count("miningBox"), 1u);
}

// Once a rock is broken with nothing found, every later tap of the claim yields ore.
TEST(MiningClaim, AfterABrokenRockWithNothingFoundEveryTapYieldsOre) {
    // At the plain rate of 0.19 a tap, which the rolls below check for a pick of 1, five finds in
    // a row would come about once in 4000 tries. Holding for three seeds in turn rules out luck.
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Claim c("smallCave", "", {.seed = seed});
        MiningRock* first = c.rocks()[0];
        // A find before the rock breaks is taken back so the claim stands at nothing found.
        first->HP = 1;
        c.gs().OreMined = 0;
        c.scene.ok("tap miningRock 0");
        // The breaking tap makes a roll of its own and may find ore, so the count is put back once
        // more. The stock is read only after that tap, which keeps its find out of the five.
        c.gs().OreMined = 0;
        const double before = c.gs().CopperOre + c.gs().BronzeOre;
        for (int i = 0; i < 5; ++i) c.scene.ok("tap miningRock 0");
        EXPECT_EQ(c.scene.num("MiningFreebies"), 3);
        // The small cave gives copper or bronze and the roll decides which, so only the sum is
        // known beforehand: exactly one ore for each of the five taps.
        EXPECT_EQ(c.gs().CopperOre + c.gs().BronzeOre, before + 5);
    }
}

TEST(MiningClaim, EachFindIsSavedWhenItIsMadeAndSurvivesAKilledGame) {
    Claim c("smallCave", "[resources]\ncopperore=2\nbronzeore=0\ngems=10\n");
    // Tapping stops at the first find, well before any result box, so what the ini holds
    // afterwards was written by the find itself and not by the end of the claim.
    for (int i = 0; i < 12 && c.gs().OreMined == 0; ++i) c.tapRock();
    ASSERT_GT(c.gs().OreMined, 0);
    EXPECT_EQ(c.scene.ini("resources", "copperore"), test::whole(c.gs().CopperOre));
    EXPECT_EQ(c.scene.ini("resources", "bronzeore"), test::whole(c.gs().BronzeOre));
    EXPECT_EQ(c.scene.ini("resources", "gems"), test::whole(c.gs().Gems));
    const double copper = c.gs().CopperOre, bronze = c.gs().BronzeOre;
    // The game goes down in the middle of the claim. The amounts were copied just before, since
    // the state read afterwards is the one loaded from the save.
    c.scene.relaunch();
    c.scene.startUp();
    EXPECT_EQ(c.scene.num("CopperOre"), copper);
    EXPECT_EQ(c.scene.num("BronzeOre"), bronze);
}

TEST(MiningClaim, TheSameSeedAndTapsGiveTheSameRocksOreAndGems) {
    auto play = [](std::uint64_t seed) {
        Claim c("shallowMine", "[unlocks]\niron=1\nfurnace2=1\n", {.seed = seed});
        std::vector<double> out;
        // Three numbers for each rock go in first, then the ores and the gems, so one vector
        // comparison covers both the placing of the rocks and the rolls of the taps. Taps beyond
        // the last rock do nothing.
        for (MiningRock* r : c.rocks()) out.insert(out.end(), {r->x, r->y, r->HP});
        for (int i = 0; i < 30; ++i) c.tapRock();
        for (const Metal& m : catalogue::metals) out.push_back(c.gs().*m.ore);
        out.push_back(c.gs().Gems);
        return out;
    };
    EXPECT_EQ(play(7), play(7));
    // Without this line a game that ignored its seed would pass the check above.
    EXPECT_NE(play(7), play(8));
}

TEST(MiningClaim, TheCraterTellsOneOreLineAndTheGemsFound) {
    Claim c("arcaneCrater", "[unlocks]\nstarmetal=1\n[game]\nminedgem=0\n");
    while (c.tapRock()) {
    }
    c.scene.ok("seconds 1");
    ASSERT_EQ(c.rt().count("miningBox"), 1u);
    const double ore = c.gs().StarmetalOre, gems = c.controller().GemsMined;
    EXPECT_GT(ore, 0);
    EXPECT_NE(c.shown("You mined:"), nullptr);
    EXPECT_NE(c.shown(test::whole(ore) + " Starmetal Ore"), nullptr);
    // Both sides are truth values: the gem line must be there when gems were found and must be
    // missing when there were none, whichever way this claim went.
    EXPECT_EQ(c.shown(test::whole(gems) + " Gems") != nullptr, gems > 0);
    EXPECT_NE(c.shown("You can smelt ore at the furnace"), nullptr);
    int oreLines = 0;
    for (const DrawText& t : c.drawn())
        if (t.text.ends_with(" Ore")) ++oreLines;
    EXPECT_EQ(oreLines, 1);
    c.scene.ok("tap okMiningBoxButton");
    c.scene.ok("frames 2");
    EXPECT_EQ(c.scene.screen(), "mines");
    EXPECT_EQ(c.scene.num("MiningTimer"), -1);
}

// The shallow mine holds three metals: each has its own count and its own line.
TEST(MiningClaim, TheResultTellsEachMetalsOwnCountByItsOreName) {
    // The starting stocks of 1, 2 and 3 differ on purpose: a line that told the whole stock, or
    // another metal's, would not match the difference taken below.
    Claim c("shallowMine", "[unlocks]\niron=1\nfurnace2=1\n[resources]\nbronzeore=1\nironore=2\nsteelore=3\n",
            {.seed = 5});
    while (c.tapRock()) {
    }
    c.scene.ok("seconds 1");
    ASSERT_EQ(c.rt().count("miningBox"), 1u);
    const MiningController& claim = c.controller();
    const struct {
        double found, counted;
        const char* name;
    } metals[] = {
        {c.gs().BronzeOre - 1, claim.BronzeOreMined, " Fused Copper Ore"},
        {c.gs().IronOre - 2, claim.IronOreMined, " Iron Ore"},
        {c.gs().SteelOre - 3, claim.SteelOreMined, " Fused Iron Ore"},
    };
    double total = 0;
    for (const auto& m : metals) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.counted, m.found);
        EXPECT_NE(c.shown(test::whole(m.found) + m.name), nullptr);
        total += m.found;
    }
    EXPECT_GT(total, 0);
    // One sum is enough for four metals as long as no count falls below zero.
    EXPECT_EQ(claim.CopperOreMined + claim.DarksteelOreMined + claim.MithrilOreMined + claim.StarmetalOreMined, 0);
}

TEST(MiningClaim, TheFirstShallowClaimUnlocksTheSecondFurnaceOnce) {
    Claim c("shallowMine", "[unlocks]\niron=1\ntotalunlocks=6\n");
    c.scene.ok("seconds 16");
    ASSERT_EQ(c.rt().count("miningBox"), 1u);
    // Read before the OK, because closing the result box is what makes the unlock and raises the
    // total.
    const double total = c.gs().TotalUnlocks;
    c.scene.ok("tap okMiningBoxButton");
    c.scene.ok("frames 3");
    EXPECT_EQ(c.scene.num("Furnace2Unlocked"), 1);
    EXPECT_EQ(c.scene.num("CurrentFurnaceUnlocked"), 2);
    EXPECT_EQ(c.scene.num("TotalUnlocks"), total + 1);
    EXPECT_EQ(c.scene.ini("unlocks", "furnace2"), "1");
    EXPECT_EQ(c.scene.ini("unlocks", "furnace"), "2");
    EXPECT_EQ(c.scene.ini("unlocks", "totalunlocks"), test::whole(total + 1));
    EXPECT_EQ(c.boxLines(), (std::vector<std::string>{"Congrats, you unlocked", "a new Furnace for", "purchase in town!"}));
    EXPECT_EQ(c.scene.screen(), "shallowMine") << "the announcement leads on, not the result box";
    EXPECT_EQ(c.find("backButton")->Active, 0) << "the result's OK leaves the screen silenced under the announcement";

    // The second claim runs on the unlocked state. Its OK must lead back to the mines at once, and
    // the total must stay where the first claim left it.
    c.go("shallowMine");
    c.scene.ok("tap okButton");
    c.scene.ok("seconds 16");
    c.scene.ok("tap okMiningBoxButton");
    c.scene.ok("frames 3");
    EXPECT_EQ(c.scene.screen(), "mines");
    EXPECT_EQ(c.scene.num("TotalUnlocks"), total + 1);
}

// The chance is the pick plus one over the gem number plus one. A pick of 1 in the small cave
// gives 2 / 101 before the first gem and 2 / 2001 once one has been mined; a pick of 3 in the
// crater gives 4 / 601.
TEST(MiningRolls, GemsComeAtThePickOverTheGemNumberPlusOne) {
    struct Case {
        const char* screen;
        double pick;
        bool minedBefore;
        double chance;
    } cases[] = {
        {"smallCave", 1, false, 2.0 / 101},  {"smallCave", 1, true, 2.0 / 2001},
        {"arcaneCrater", 3, true, 4.0 / 601}, {"dwarvenMine", 2, true, 3.0 / 901},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Random random(std::uint64_t{42});
        const mines::MineRow& mine = *mines::mineByScreen(c.screen);
        const int taps = 200000;
        int gems = 0;
        for (int i = 0; i < taps; ++i) gems += mines::rollTap(random, mine, c.pick, c.minedBefore, false).gem;
        // The margin is a share of the chance because the chances lie far apart. The rarest, 2 /
        // 2001, gives about 200 gems in 200000 taps and may miss by 30, roughly twice its usual
        // scatter, so fewer taps would make this check shaky.
        EXPECT_NEAR(gems / double(taps), c.chance, c.chance * 0.15);
    }
}

TEST(MiningRolls, OreComesAtTheMinesRateInItsKinds) {
    struct Case {
        const char* screen;
        double pick;
        double chance;
        std::set<int> kinds;
    } cases[] = {
        {"smallCave", 1, 0.19, {1, 2}},       {"shallowMine", 2, 0.23, {2, 3, 4}}, {"ferrousLode", 3, 0.27, {3, 4, 5}},
        {"dwarvenMine", 1, 0.19, {5, 6}},     {"arcaneCrater", 1, 0.25, {7}},      {"arcaneCrater", 3, 0.35, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Random random(std::uint64_t{9});
        const mines::MineRow& mine = *mines::mineByScreen(c.screen);
        int ore = 0;
        std::set<int> kinds;
        for (int i = 0; i < 50000; ++i)
            if (int q = mines::rollTap(random, mine, c.pick, true, false).oreQuality) {
                // Quality 0 means the tap found no ore; any other number is the kind found.
                ++ore;
                kinds.insert(q);
            }
        EXPECT_NEAR(ore / 50000.0, c.chance, 0.01);
        // Equal sets check two things: no kind foreign to the mine turns up, and none of its own
        // is missing.
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_GT(mines::rollTap(random, mine, c.pick, true, true).oreQuality, 0) << "a sure claim always yields";
    }
}

TEST(MiningRolls, RocksStandWhollyOnTheScreenClearOfWallsAndEachOther) {
    for (const mines::MineRow& mine : mines::mineRows())
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Random random(seed);
            const mines::RockPlacement p;
            const auto rocks = mines::placeRocks(random, p, mine.walls);
            ASSERT_EQ(rocks.size(), 4u);
            // A rock's x and y are its centre, while a wall's are its top left corner, hence the
            // half sizes on one side only. Touching edges pass in all of these checks.
            for (std::size_t i = 0; i < rocks.size(); ++i) {
                const auto& r = rocks[i];
                EXPECT_GE(r.x - p.rockW / 2, 0);
                EXPECT_LE(r.x + p.rockW / 2, p.screenW);
                EXPECT_GE(r.y - p.rockH / 2, 0);
                EXPECT_LE(r.y + p.rockH / 2, p.screenH);
                for (const mines::Wall& w : mine.walls)
                    EXPECT_FALSE(r.x + p.rockW / 2 > w.x && r.x - p.rockW / 2 < w.x + w.w &&
                                 r.y + p.rockH / 2 > w.y && r.y - p.rockH / 2 < w.y + w.h);
                // Looking only at earlier rocks tests each pair once. Being a full rock apart on
                // one axis is enough, so two rocks may share a column or a row.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_TRUE(std::abs(r.x - rocks[j].x) >= p.rockW || std::abs(r.y - rocks[j].y) >= p.rockH);
            }
        }
}

TEST(MiningRolls, RunningOutOfMovesPlacesEveryRockAgain) {
    // A strip just wide enough for one rock at a time: the later rocks often
    // spend their moves and every rock is placed again.
    Random random(std::uint64_t{3});
    mines::RockPlacement p;
    p.rocks = 4;
    // The walls cover everything from 0 to 300 and from 500 to 800, which leaves a strip 200 high
    // across their width of 480.
    const std::vector<mines::Wall> walls{{0, 0, 480, 300}, {0, 500, 480, 300}};
    int restarts = 0;
    const auto rocks = mines::placeRocks(random, p, walls, &restarts);
    EXPECT_EQ(rocks.size(), 4u);
    EXPECT_GT(restarts, 0);
}

TEST(MiningClaim, ARisingFindFadesAndIsGoneAtTheCutOff) {
    Supply s;
    s.go("smallCave");
    auto& ore = s.rt().create<FadeOre>(s.game(), "ore_copper", 200, 400, false);
    int frames = 0;
    // The count is tested before the opacity is read, because the reference is good only while the
    // runtime still holds the object. Inside the loop a living find must be above the cut-off, so
    // it has to vanish in the very frame that brings it there.
    while (s.rt().count("fadeOre") > 0 && frames < 100) {
        EXPECT_GT(ore.opacity, FadeOre::CutOff);
        s.rt().frame();
        ++frames;
    }
    EXPECT_EQ(s.rt().count("fadeOre"), 0u);
    EXPECT_LE(frames, 20);
}

}  // namespace
}  // namespace ew
