// Scenes of the unlocks: every rule of the table just met and just missed,
// the announcements in table order with their two wordings, the apprentice's
// page, a chain cut short by the background, and the mines' grant.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "core/save_keys.h"
#include "market/announcements.h"
#include "market/unlock_rules.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::market;
using test::Trader;

// One sale as the rules see it; the defaults meet no rule at all.
struct Sale {
    // A designated initializer must name its fields in the order they are declared here, so moving
    // a field breaks the tables below. What a case leaves out keeps its default, so each row names
    // little more than what its rule looks at.
    const char* type = "spade";
    const char* metal = "copper";
    int grade = 0;
    int stone = 1;
    const char* screen = "ruralCommons";
    bool allWishes = false;
    // Some rules look at a total after the sale, which is sellTotal added to renown or gold. Rule
    // 30 is met by 10 + 990 = 1000 and missed by 10 + 989 = 999. With the defaults the sum is only
    // 10, far below such a threshold.
    double sellTotal = 10, renown = 0, gold = 0;
};

// The rule number counts from 1. A sale may meet other rules besides its own: the knife of grade 8
// for rule 8 also meets rule 1, which asks a knife for grade 3. So meets speaks for the named rule
// alone.
struct RuleCase {
    int rule;
    bool meets;
    Sale sale;
};

// Written from the rules as a player reads them, one sale that just meets
// each and one (or two) that just miss it.
const RuleCase ruleCases[] = {
    {1, true, {.type = "knife", .grade = 3}}, {1, false, {.type = "knife", .grade = 2}},
    {1, false, {.type = "spade", .grade = 8}},
    {2, true, {.type = "knife", .metal = "bronze"}}, {2, false, {.type = "knife", .metal = "copper"}},
    {2, false, {.type = "rapier", .metal = "starmetal"}},
    {3, true, {.stone = 2}}, {3, false, {.stone = 1}},
    {4, true, {.sellTotal = 130}}, {4, false, {.sellTotal = 129}},
    {5, true, {.stone = 3}}, {5, false, {.stone = 2}},
    {6, true, {.metal = "bronze", .screen = "ruralCommons", .allWishes = true}},
    {6, false, {.metal = "copper", .screen = "ruralCommons", .allWishes = true}},
    {6, false, {.metal = "bronze", .screen = "ruralCommons", .allWishes = false}},
    {6, false, {.metal = "bronze", .screen = "citySquare", .allWishes = true}},
    {7, true, {.metal = "iron", .grade = 4}}, {7, false, {.metal = "iron", .grade = 3}},
    {7, false, {.metal = "steel", .grade = 8}},
    {8, true, {.type = "knife", .metal = "copper", .grade = 8}}, {8, false, {.grade = 7}},
    {9, true, {.sellTotal = 100, .renown = 1900}}, {9, false, {.sellTotal = 100, .renown = 1899}},
    {10, true, {.type = "rapier", .grade = 0}}, {10, false, {.type = "broadsword", .grade = 8}},
    {11, true, {.type = "rapier", .grade = 5}}, {11, false, {.type = "rapier", .grade = 4}},
    {12, true, {.grade = 4, .stone = 5}}, {12, false, {.grade = 3, .stone = 5}}, {12, false, {.grade = 4, .stone = 4}},
    {13, true, {.screen = "citySquare", .allWishes = true}}, {13, false, {.screen = "citySquare"}},
    {13, false, {.screen = "huntersGuild", .allWishes = true}},
    {14, true, {.type = "wood axe", .grade = 6}}, {14, false, {.type = "wood axe", .grade = 5}},
    {15, true, {.screen = "huntersGuild", .allWishes = true}}, {15, false, {.screen = "huntersGuild"}},
    {16, true, {.type = "arrowheads", .screen = "huntersGuild"}}, {16, true, {.type = "battleaxe", .screen = "huntersGuild"}},
    {16, true, {.type = "wood axe", .screen = "huntersGuild"}}, {16, false, {.type = "rapier", .screen = "huntersGuild"}},
    {16, false, {.type = "wood axe", .screen = "militiaBarracks"}},
    {17, true, {.metal = "steel", .grade = 4}}, {17, false, {.metal = "steel", .grade = 3}},
    {18, true, {.grade = 3, .stone = 7}}, {18, false, {.grade = 2, .stone = 7}}, {18, false, {.grade = 3, .stone = 6}},
    {19, true, {.grade = 3, .stone = 6}}, {19, false, {.grade = 2, .stone = 9}}, {19, false, {.grade = 8, .stone = 5}},
    {20, true, {.sellTotal = 100, .gold = 900}}, {20, false, {.sellTotal = 100, .gold = 899}},
    {21, true, {.type = "broadsword", .grade = 4}}, {21, false, {.type = "broadsword", .grade = 3}},
    {22, true, {.sellTotal = 50, .renown = 4950}}, {22, false, {.sellTotal = 50, .renown = 4949}},
    {23, true, {.metal = "darksteel", .grade = 4}}, {23, false, {.metal = "darksteel", .grade = 3}},
    {24, true, {.type = "halberd", .grade = 4}}, {24, false, {.type = "halberd", .grade = 3}},
    {25, true, {.type = "broadsword", .metal = "mithril", .grade = 7}},
    {25, false, {.type = "broadsword", .metal = "mithril", .grade = 6}},
    {25, false, {.type = "broadsword", .metal = "starmetal", .grade = 8}},
    {26, true, {.type = "halberd", .metal = "mithril", .grade = 5}},
    {26, false, {.type = "halberd", .metal = "mithril", .grade = 4}},
    {27, true, {.type = "greatsword", .metal = "mithril", .grade = 5}},
    {27, false, {.type = "greatsword", .metal = "darksteel", .grade = 5}},
    {28, true, {.type = "greatsword", .metal = "copper", .grade = 8}},
    {28, false, {.type = "greatsword", .metal = "mithril", .grade = 8}},
    {28, false, {.type = "greatsword", .metal = "copper", .grade = 7}},
    {29, true, {.type = "greatsword", .metal = "starmetal", .grade = 4}},
    {29, false, {.type = "greatsword", .metal = "starmetal", .grade = 3}},
    {30, true, {.sellTotal = 10, .renown = 990}}, {30, false, {.sellTotal = 10, .renown = 989}},
    {31, true, {.sellTotal = 10, .renown = 3990}}, {31, false, {.sellTotal = 10, .renown = 3989}},
    {32, true, {.sellTotal = 10, .renown = 6990}}, {32, false, {.sellTotal = 10, .renown = 6989}},
};

// Calls the check directly, without a market or a Sell button, and puts the state back before each
// case so that no unlock carries over. The stored settings are not put back. A case that unlocks
// nothing therefore finds the total of the case before it still stored, and passes only if the
// check writes the total even when nothing is new.
TEST(MarketUnlocks, EachRuleOfTheTableIsMetByTheSaleThatJustMeetsItOnly) {
    Trader t(test::PastTutorial);
    Game& game = t.scene.session().game;
    // This has to be a copy. A reference would follow the live state through the cases and there
    // would be nothing left to restore.
    const GameState start = t.gs();
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE("rule " + test::whole(c.rule) + (c.meets ? " met" : " missed"));
        // A reference to the live state, so the assignment below rewrites the very state that the
        // check reads through the game.
        GameState& s = t.gs();
        s = start;
        s.CurrentWeaponType = c.sale.type;
        s.CurrentWeaponMaterial = c.sale.metal;
        // Material and quality are separate fields, and setting one does not set the other, so the
        // quality is looked up for the same metal. The metal of a case must be a code the
        // catalogue knows, because the result is dereferenced at once.
        s.CurrentWeaponMaterialQuality = catalogue::metalByCode(c.sale.metal)->quality;
        s.CurrentWeaponGradeQuality = c.sale.grade;
        s.Stone = c.sale.stone;
        s.Renown = c.sale.renown;
        s.Gold = c.sale.gold;
        unlocks::checkAtSale(game, {c.sale.screen, c.sale.allWishes, c.sale.sellTotal});
        // The table is indexed from 0 while rules are numbered from 1. The assertion after it
        // stops the test if the table's order and its numbers ever part, since the flags read next
        // would then belong to another rule.
        const UnlockRule& rule = unlocks::rules()[c.rule - 1];
        ASSERT_EQ(rule.number, c.rule);
        EXPECT_EQ(s.*rule.flag, c.meets ? 1 : 0);
        EXPECT_EQ(s.*rule.pending, c.meets ? 1 : 0);
        // The first apprentice's announcement is followed by a page that is no unlock of its own.
        // The number of boxes to show can therefore exceed the number of pending unlocks, by the
        // amount held in ShowExtraApprenticeText.
        EXPECT_EQ(s.UnlockDisplayAmount, unlocks::pendingCount(s) + s.ShowExtraApprenticeText);
        // The total is compared with the pending count and not with 1, because one sale can meet
        // several rules. The two agree here because the restored state starts without unlocks and
        // no box is dismissed in between.
        EXPECT_EQ(s.TotalUnlocks, unlocks::pendingCount(s)) << "one count for each new unlock";
        EXPECT_EQ(t.scene.ini("unlocks", "totalunlocks"), test::whole(s.TotalUnlocks));
    }
    // Every rule tested at a sale has a case that meets it and one that misses it.
    for (const UnlockRule& rule : unlocks::rules()) {
        // No sale can meet a rule marked byMines, so it has no rows above. The mines' grant is
        // tried by the last test of this suite.
        if (rule.when.byMines) continue;
        // Goes through the table of rules and not the cases, so a rule added without both a
        // meeting and a missing sale fails here by its number.
        for (bool meets : {true, false})
            EXPECT_TRUE(std::any_of(std::begin(ruleCases), std::end(ruleCases),
                                    [&](const RuleCase& c) { return c.rule == rule.number && c.meets == meets; }))
                << "rule " << rule.number << (meets ? " has no sale that meets it" : " has no sale that misses it");
    }
    // The baseline itself meets nothing.
    t.gs() = start;
    // Weapon and metal are written out again because the restored state may hold something else.
    // Grade and stone stay as the scene started them.
    t.gs().CurrentWeaponType = "spade";
    t.gs().CurrentWeaponMaterial = "copper";
    t.gs().CurrentWeaponMaterialQuality = 1;
    unlocks::checkAtSale(game, {"ruralCommons", false, 10});
    EXPECT_EQ(t.gs().TotalUnlocks, 0);
}

// A level is kept apart from the flag of an unlock and can already be higher than what the rule
// grants. The flag is then still set and counted, but the level must not drop. Each case starts
// its own scene, since the earlier level comes from the stored settings.
TEST(MarketUnlocks, AnUnlockIsSavedAndItsLevelsOnlyEverRise) {
    struct Case {
        const char* ini;
        Sale sale;
        const char* key;
        // A pointer to a member lets one loop check the stone, furnace and apprentice levels
        // alike; it is applied to the state as s.*c.level.
        double GameState::*level;
        double expected;
    };
    // The first bronze knife raises the stone level to 2, but with stone=6 stored the same sale
    // leaves 6. Likewise the wood axe sold at huntersGuild grants furnace level 3, and a stored 4
    // stays 4. In the last row 995 + 10 = 1005 passes the 1000 renown of the first apprentice.
    const Case cases[] = {
        {"", {.type = "knife", .metal = "bronze"}, "stone", &GameState::CurrentStoneUnlocked, 2},
        {"[unlocks]\nstone=6\n", {.type = "knife", .metal = "bronze"}, "stone", &GameState::CurrentStoneUnlocked, 6},
        {"", {.type = "wood axe", .screen = "huntersGuild"}, "furnace", &GameState::CurrentFurnaceUnlocked, 3},
        {"[unlocks]\nfurnace=4\n", {.type = "wood axe", .screen = "huntersGuild"}, "furnace",
         &GameState::CurrentFurnaceUnlocked, 4},
        {"", {.sellTotal = 10, .renown = 995}, "apprentice", &GameState::CurrentApprenticeUnlocked, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.ini);
        Trader t(test::PastTutorial + c.ini);
        GameState& s = t.gs();
        s.CurrentWeaponType = c.sale.type;
        s.CurrentWeaponMaterial = c.sale.metal;
        s.CurrentWeaponMaterialQuality = catalogue::metalByCode(c.sale.metal)->quality;
        s.Renown = c.sale.renown;
        // Only type, metal, renown, screen and sale total are taken from the case. Its grade,
        // stone and gold are not copied, and allWishes is passed as false, which also keeps the
        // bronze knives from meeting rule 6. A new case that depends on one of those fields needs
        // it set here.
        unlocks::checkAtSale(t.scene.session().game, {c.sale.screen, false, c.sale.sellTotal});
        EXPECT_EQ(s.*c.level, c.expected);
        EXPECT_EQ(t.scene.ini("unlocks", c.key), test::whole(c.expected));
        // Exactly one, so each sale above must meet a single rule. A second one would show here
        // even though its level is not looked at.
        EXPECT_EQ(s.TotalUnlocks, 1);
    }
}

// The rules on renown or gold after the sale, sold through the Sell button: the
// sale counts once, whether the check comes before the payment or not.
TEST(MarketUnlocks, ARuleOnTheTotalsAfterTheSaleCountsTheSaleOnceAtTheSellButton) {
    struct Case {
        double GameState::*flag;
        const char* total;  // "renown" or "gold"
        double threshold;
    };
    const Case cases[] = {
        {&GameState::RapierUnlocked, "renown", 2000},      {&GameState::MilitiaBarracksUnlocked, "gold", 1000},
        {&GameState::Furnace4Unlocked, "renown", 5000},    {&GameState::Apprentice1Unlocked, "renown", 1000},
        {&GameState::Apprentice2Unlocked, "renown", 4000}, {&GameState::Apprentice3Unlocked, "renown", 7000},
    };
    // Four clients who each pay 37 for a copper knife of grade C.
    constexpr double Price = 37;
    // All four clients want the same thing, so the price does not hang on which of them is served.
    // They are appended last to the stored settings, after the line with the total.
    const std::string clients = test::storedClients(1, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    for (const Case& c : cases) {
        const UnlockRule& rule = *unlocks::ruleFor(c.flag);
        // The two starting totals lie one apart, around the point where the sale just suffices.
        // For 2000 renown, 1962 + 37 = 1999 misses and 1963 + 37 = 2000 meets. Counting the sale
        // twice would make 1962 reach 2036 and unlock too early; not counting it would leave 1963
        // short.
        for (double before : {c.threshold - Price - 1, c.threshold - Price}) {
            SCOPED_TRACE("rule " + test::whole(rule.number) + ", " + c.total + " " + test::whole(before));
            const std::string total = std::string(c.total) == "gold" ? "[resources]\ngold=" : "[stats]\nrenown=";
            Trader t(test::weaponAt("knife", "copper", 2, total + test::whole(before) + "\n" + clients));
            t.visit(market(1));
            // The totals above are worked out from Price. If the client paid anything else they
            // would no longer sit at the edge, so the case stops here.
            ASSERT_EQ(t.client(1).Total, Price);
            t.sellTo(1);
            const bool reached = before + Price >= c.threshold;
            EXPECT_EQ(t.gs().*c.flag, reached ? 1 : 0);
            EXPECT_EQ(t.scene.ini("unlocks", std::string(save::keyOf(c.flag)->key)), reached ? "1" : "0");
        }
    }
}

// The lines of each box shown, one after another, until the game leaves the market.
std::vector<std::vector<std::string>> dismissAll(Trader& t) {
    // Each box is read before its OK is tapped, since the tap replaces it by the next one or
    // leaves the market.
    std::vector<std::vector<std::string>> shown;
    // The limit of 12 ends the loop if the boxes never stop coming. The comparison in the caller
    // then fails, where the test would otherwise hang.
    for (int i = 0; i < 12 && t.rt().count("unlockOkButton") > 0; ++i) {
        // The apprentice's page is a tutorialBox and keeps its words in TutorialText as one
        // string. It is recorded as a box of a single line, while an unlock box gives its separate
        // lines.
        if (t.rt().count("tutorialBox") > 0) shown.push_back({t.gs().TutorialText});
        else shown.push_back(t.boxLines());
        t.scene.ok("tap unlockOkButton");
        t.scene.ok("frames 1");
    }
    return shown;
}

// The wording depends on the place in the chain as well as on the rule. Rule 6 speaks of the
// Shallow Mine when its box comes first, and only of smelting and buying iron when boxes of other
// rules come before it.
TEST(MarketUnlocks, ASaleShowsItsUnlocksInTableOrderTheFirstWithItsSaleWording) {
    struct Case {
        const char* what;
        std::string ini;
        std::vector<std::vector<std::string>> boxes;
    };
    // In the first case grade 3 meets rule 1, bronze meets rule 2, and a client whose wishes are
    // all met at ruralCommons meets rule 6. In the second, grade 1 is too low for rule 1 and
    // medsand=1 means rule 2 was met before, which leaves rule 6 to open the chain.
    const std::vector<Case> cases = {
        {"a bronze knife of grade B meets rules 1, 2 and 6",
         test::weaponAt("knife", "bronze", 3, test::storedClients(1, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}})),
         {{"Congrats, you unlocked", "smelting Bronze ore", "and buying Bronze bars!"},
          {"Congrats, you unlocked", "Medium Sandstone for", "purchase in town!"},
          {"Congrats, you unlocked", "smelting Iron ore", "and buying Iron bars!"}}},
        {"with Medium Sandstone unlocked, a bronze knife of grade D meets rule 6 alone",
         test::weaponAt("knife", "bronze", 1,
                        "[unlocks]\nmedsand=1\n" + test::storedClients(1, {{1, 2, 1}, {1, 2, 1}, {1, 2, 1}, {1, 2, 1}})),
         {{"Congrats, you unlocked smelting", "Iron ore, buying Iron bars,", "and the Shallow Mine!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trader t(c.ini);
        t.visit(market(1));
        t.sellTo(1);
        EXPECT_EQ(t.scene.screen(), "ruralCommons") << "the boxes show over the market of the sale";
        EXPECT_EQ(t.gs().UnlockDisplayAmount, double(c.boxes.size()));
        t.scene.ok("frames 2");
        ASSERT_EQ(t.rt().count("client"), 4u) << "its clients already drawn anew";
        // The new clients stand behind the box and have to stay silent, or a tap could sell to one
        // of them while unlocks are still being shown.
        EXPECT_EQ(t.client(1).Active, 0);
        EXPECT_EQ(dismissAll(t), c.boxes);
        EXPECT_EQ(t.scene.screen(), "market");
        EXPECT_EQ(t.gs().UnlockDisplayAmount, 0);
    }
}

TEST(MarketUnlocks, TheFirstApprenticeIntroducesHimselfThenExplainsHisWork) {
    struct Case {
        double renown;
        std::vector<std::vector<std::string>> boxes;
    };
    const std::vector<std::string> apprentice1{"Hi, I'm a big fan of", "your work! I'd like to", "become your apprentice."};
    const std::vector<std::string> apprentice2{"Hey, I just heard that there", "are new upgrades in town to buy",
                                               "so that I can work faster!"};
    const std::vector<std::string> rapier{"Congrats, you unlocked", "the Rapier blueprint for", "purchase in town!"};
    const std::vector<std::string> page{unlocks::ApprenticePage};
    // The sale adds 37. From 970 it gives 1007, which passes only the first apprentice's 1000.
    // From 3970 it gives 4007, which passes 1000, 2000 and 4000 at once: rules 9, 30 and 31 in
    // table order, with the page placed straight after the box of rule 30 and before that of rule
    // 31.
    for (const Case& c : {Case{970, {apprentice1, page}}, Case{3970, {rapier, apprentice1, page, apprentice2}}}) {
        SCOPED_TRACE(c.renown);
        // A copper knife of grade C sells for 37 to a knife, copper, D client.
        Trader t(test::weaponAt("knife", "copper", 2,
                                "[stats]\nrenown=" + test::whole(c.renown) + "\n" +
                                    test::storedClients(1, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}})));
        t.visit(market(1));
        t.sellTo(1);
        EXPECT_EQ(t.gs().Apprentice, 1) << "the first apprentice joins without being bought";
        EXPECT_EQ(t.scene.ini("game", "apprentice"), "1");
        EXPECT_EQ(t.scene.ini("unlocks", "apprentice"), c.renown > 3000 ? "2" : "1");
        std::vector<int> portraits;
        std::vector<std::vector<std::string>> shown;
        // Walks the chain itself, where dismissAll would return only the lines, because the
        // portrait must be read while its box is still up. The limit of 8 ends a chain that does
        // not stop.
        while (t.rt().count("unlockOkButton") > 0 && shown.size() < 8) {
            auto* box = t.rt().find<UnlockBox>("unlockBox");
            portraits.push_back(box ? box->ShowApprentice : -1);
            shown.push_back(box ? t.boxLines() : std::vector<std::string>{t.gs().TutorialText});
            if (!box) {
                EXPECT_EQ(t.rt().find("unlockOkButton")->Active, 1) << "the page's OK alone is awake";
            }
            t.scene.ok("tap unlockOkButton");
            t.scene.ok("frames 1");
        }
        EXPECT_EQ(shown, c.boxes);
        // A -1 stands for the page, which has no UnlockBox to ask. In the longer chain the
        // rapier's box shows no portrait, and the boxes on either side of the page show the
        // apprentice.
        EXPECT_EQ(portraits, (c.renown > 3000 ? std::vector<int>{0, 1, -1, 1} : std::vector<int>{1, -1}));
        EXPECT_EQ(t.scene.screen(), "market");
        EXPECT_EQ(t.gs().UnlockDisplayAmount, 0);
        EXPECT_EQ(t.gs().TutorialText, "");
    }
}

// Sent to the background mid-chain, the box shown is lost with its screen;
// what is still pending is counted, and shown at the next sale.
TEST(MarketUnlocks, AChainCutShortLeavesACountOfWhatIsStillPending) {
    const std::string clients = test::storedClients(1, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    struct Case {
        int dismissedBeforePause;
        double countAfter;
    };
    // The sale opens a chain of three boxes. Paused at the first, that one is lost and two stay
    // pending. After two taps the third is on the screen and is lost in turn, so none are left.
    for (const Case c : {Case{0, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.dismissedBeforePause);
        Trader t(test::weaponAt("knife", "bronze", 3, clients));
        t.visit(market(1));
        t.sellTo(1);
        for (int i = 0; i < c.dismissedBeforePause; ++i) t.scene.ok("tap unlockOkButton");
        t.scene.ok("pause");
        t.scene.ok("resume");
        t.scene.ok("frames 5");
        ASSERT_EQ(t.scene.screen(), "smith");
        EXPECT_EQ(t.gs().UnlockDisplayAmount, c.countAfter);
        EXPECT_EQ(t.gs().UnlockDisplayAmount, unlocks::pendingCount(t.gs()));
        EXPECT_EQ(t.gs().OKBoxText1, "");
        // The next weapon, sold where no new rule holds: copper, grade D.
        GameState& s = t.gs();
        // A copper spade of grade 1 meets no rule, so the boxes after the next sale can only be
        // those left over from the cut chain.
        s.CurrentWeaponType = "spade";
        s.CurrentWeaponMaterial = "copper";
        s.CurrentWeaponMaterialQuality = 1;
        s.CurrentWeaponGradeQuality = 1;
        s.Mass = 3;
        t.visit(market(1));
        t.sellTo(2);
        const auto shown = dismissAll(t);
        // With nothing left over the sale shows no box at all and goes on to the market screen,
        // which the next check confirms in both cases.
        EXPECT_EQ(shown.size(), size_t(c.countAfter));
        EXPECT_EQ(t.scene.screen(), "market");
        EXPECT_EQ(t.gs().UnlockDisplayAmount, 0);
    }
}

// The grant comes from a direct call with no sale behind it. It sets the flag, the level and the
// total, opens its box on the current screen, and its OK leads to mines where an unlock from a
// sale leads to market.
TEST(MarketUnlocks, TheMinesGrantTheSecondFurnaceOnceAndLeadBackToTheMines) {
    Trader t(test::PastTutorial + "[unlocks]\nbronze=1\n");
    t.scene.ok("frames 2");
    // Starting from a total of 1 shows that the grant adds to it: the stored total must read 2
    // afterwards, where a fixed 1 would pass unnoticed from an empty start.
    EXPECT_EQ(t.gs().TotalUnlocks, 1);
    t.rt().gotoScreen("shallowMine");
    t.scene.ok("frames 1");
    Game& game = t.scene.session().game;
    unlocks::grantSecondFurnace(game);
    EXPECT_EQ(t.gs().Furnace2Unlocked, 1);
    EXPECT_EQ(t.scene.ini("unlocks", "furnace2"), "1");
    EXPECT_EQ(t.scene.ini("unlocks", "furnace"), "2");
    EXPECT_EQ(t.scene.ini("unlocks", "totalunlocks"), "2");
    EXPECT_EQ(t.boxLines(), (std::vector<std::string>{"Congrats, you unlocked", "a new Furnace for", "purchase in town!"}));
    // Called again while the first box is still up. Neither the total nor the number of boxes may
    // grow, so callers need not check the flag themselves.
    unlocks::grantSecondFurnace(game);
    EXPECT_EQ(t.gs().TotalUnlocks, 2) << "granted once only";
    EXPECT_EQ(t.rt().count("unlockBox"), 1u);
    t.scene.ok("frames 1");
    t.scene.ok("tap unlockOkButton");
    t.scene.ok("frames 1");
    EXPECT_EQ(t.scene.screen(), "mines");
    EXPECT_EQ(t.gs().UnlockDisplayAmount, 0);
}

}  // namespace
}  // namespace ew
