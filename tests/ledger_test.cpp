// The ledger: its figures counted at the sale and the forging and kept across
// a restart, each missing unlock in words with how near the player is, what a
// revival keeps and clears, and its pages on their boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/ledger.h"
#include "core/save_keys.h"
#include "core/text_size.h"
#include "forge_scene.h"
#include "harness.h"
#include "market/ledger_screen.h"
#include "market/unlock_rules.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::Scene;
using test::Trader;
using test::whole;

// Every line of every page, in order.
std::vector<std::string> allLines(Game& game) {
    // Only the text of each line is taken; the value beside a figure is left out and is read with
    // figure instead.
    std::vector<std::string> lines;
    for (const ledger::Page& p : ledger::pages(game))
        for (const ledger::PageLine& l : p.lines) lines.push_back(l.text);
    return lines;
}

// The value beside a figure's name on the pages; "" when there is none.
std::string figure(Game& game, const std::string& name) {
    // The first line with this name wins. A line that has no value also gives "", so "" does not
    // prove that the name is missing.
    for (const ledger::Page& p : ledger::pages(game))
        for (const ledger::PageLine& l : p.lines)
            if (l.text == name) return l.value;
    return "";
}

// Whole lines are compared: looking for "Bronze" does not find "Sell a Knife of Bronze or a
// finer". The checks that an unlock is no longer listed depend on this.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// From the anvil through the smithy and the workshop to the ledger's first page.
void openLedger(Scene& s) {
    // The first tap is left out when the smithy is already shown. The ASSERT at the end leaves
    // only this helper, so after a failure the calling test still goes on.
    if (s.screen() != "blacksmith") s.ok("tap backButton");
    s.ok("tap workshopButton");
    s.ok("tap ledgerButton");
    s.ok("frames 1");
    ASSERT_EQ(s.screen(), "ledger");
}

std::vector<std::string> shownTexts(Scene& s) { return s.ok("texts")["texts"].get<std::vector<std::string>>(); }

// Each client is a type, a metal and a grade, set against a copper knife of grade 2. The first
// wish is met in full, and the others each miss one part: the type, the grade, the metal.
const std::string KnifeSale =
    test::weaponAt("knife", "copper", 2, test::storedClients(1, {{1, 1, 1}, {2, 1, 1}, {1, 1, 3}, {1, 2, 1}}));

TEST(Ledger, ASaleAndAForgingAreCountedInTheirOwnWritesAndKeptAcrossARestart) {
    // The ledger starts with figures of its own, so the checks tell adding from overwriting: 4
    // sales become 5, and 200 gold earned plus the 37 of this sale become 237. The best sale of 60
    // is above 37 and has to stay.
    Trader t(KnifeSale + "[ledger]\nsales=4\ngoldearned=200\nbestsale=60\nforgedknife=4\n");
    t.visit(test::market(1));
    t.sellTo(1);  // the first client pays 37 for the grade C copper knife
    EXPECT_EQ(t.scene.ini("resources", "gold"), "137");
    EXPECT_EQ(t.scene.ini("ledger", "sales"), "5");
    EXPECT_EQ(t.scene.ini("ledger", "goldearned"), "237");
    EXPECT_EQ(t.scene.ini("ledger", "bestsale"), "60") << "a smaller sale leaves the best";
    // No grade was on record for copper knives, so the grade just sold, 2, becomes the best.
    EXPECT_EQ(t.scene.ini("progress", "knife_copper"), "2");

    t.scene.ok("tap blacksmithButton");
    t.scene.ok("tap smithButton");
    t.scene.ok("frames 2");
    // Forging a knife raises only the count for knives, here from 4 to 5; the sale before it must
    // not have touched that count.
    test::forgeTaps(t.scene, test::ForgeTo::Forged, "knifeChoose", "copperBarButtonChoose");
    EXPECT_EQ(t.scene.ini("ledger", "forgedknife"), "5");
    EXPECT_EQ(t.scene.ini("weapon", "type"), "knife") << "the same write as the new weapon";

    // After the relaunch the figures can come only from what was saved, so the checks below cover
    // reading them back as well as writing them.
    t.scene.relaunch();
    t.scene.startUp();
    EXPECT_EQ(t.gs().Sales, 5);
    EXPECT_EQ(t.gs().GoldEarned, 237);
    openLedger(t.scene);
    const std::vector<std::string> shown = shownTexts(t.scene);
    // Each figure beside its name, as the first page shows them.
    for (const char* line : {"Ledger", "Sales", "5", "Gold earned", "237", "Best sale", "60 gold", "Revivals",
                             "Weapons forged", "Knife"})
        EXPECT_TRUE(has(shown, line)) << line;
    EXPECT_EQ(figure(t.scene.session().game, "Knife"), "5");
    // A type that was never forged still has its line and reads "0", unlike the "" that figure
    // gives for an unknown name.
    EXPECT_EQ(figure(t.scene.session().game, "Spade"), "0");
    EXPECT_EQ(figure(t.scene.session().game, "Sales"), "5");
}

TEST(Ledger, ABetterSaleBecomesTheBestAndTheBestGradeOnlyRises) {
    // Both records are already there, one on each side of the new result: 37 beats the best sale
    // of 20, while the sold grade 2 is below the recorded 5. No sales count is stored, so it
    // starts from nothing and ends at 1.
    Trader t(KnifeSale + "[ledger]\nbestsale=20\n[progress]\nknife_copper=5\n");
    t.visit(test::market(1));
    t.sellTo(1);
    EXPECT_EQ(t.scene.ini("ledger", "bestsale"), "37");
    EXPECT_EQ(t.scene.ini("progress", "knife_copper"), "5") << "a lower grade sold leaves the best";
    EXPECT_EQ(t.scene.ini("ledger", "sales"), "1");
}

TEST(Ledger, EachMissingUnlockReadsItsConditionAndHowNearThePlayerIs) {
    // The flag is a pointer to a GameState member, the handle by which ruleFor finds a rule. The
    // requirement holds one entry for each line as it is broken on the board, and near is empty
    // when the ledger has no progress to report.
    struct Case {
        double GameState::*flag;
        std::string ini;
        std::vector<std::string> requirement;
        std::string near;
    };
    // Grade numbers read as letters: 2 is C, 3 is B, 4 is A and 7 is AB. Of several records, the
    // best one that fits the rule is reported. Any weapon fits the City Square, so spade_iron=7
    // beats knife_copper=3 and gives AB. The rule for an Iron weapon passes over knife_steel=7 and
    // gives C from spade_iron=2, and a Mithril Halberd is judged by its 3, not by the darksteel 6.
    // Renown of 1650 against 1000 is enough already, but the unlock comes with a sale, so the line
    // says that the next one brings it.
    const std::vector<Case> cases{
        {&GameState::BronzeUnlocked, "[progress]\nknife_copper=2\n",
         {"Sell a Knife of grade B or better."}, "Best so far grade C."},
        {&GameState::BronzeUnlocked, "", {"Sell a Knife of grade B or better."}, "None sold yet."},
        {&GameState::MedSandUnlocked, "[progress]\nknife_copper=6\n",
         {"Sell a Knife of Bronze or a finer", "metal."}, "Finest metal so far Copper."},
        {&GameState::FinSandUnlocked, "[ledger]\nbestsale=95\n",
         {"Make a single sale of 130 gold or", "more."}, "Best sale so far 95 of 130."},
        {&GameState::RapierUnlocked, "[stats]\nrenown=500\n", {"Reach 2000 renown with a sale."},
         "Renown 500 of 2000."},
        {&GameState::Apprentice1Unlocked, "[stats]\nrenown=1650\n", {"Reach 1000 renown with a sale."},
         "Renown 1650 of 1000: your next sale brings it."},
        {&GameState::MilitiaBarracksUnlocked, "[resources]\ngold=300\n",
         {"To sell here you'll need to be a", "wealthy trader. Own at least 1000", "Gold."}, "Gold 300 of 1000."},
        {&GameState::CitySquareUnlocked, "[progress]\nspade_iron=7\nknife_copper=3\n",
         {"To sell here you'll need to sell a", "weapon grade AA."}, "Best so far grade AB."},
        // Only what the rule asks counts: mithril broadswords, not other broadswords.
        {&GameState::DukesCourtUnlocked, "[progress]\nbroadsword_steel=8\nbroadsword_mithril=4\n",
         {"To sell here you'll need to sell a", "Mithril Broadsword grade AB or", "better."}, "Best so far grade A."},
        {&GameState::FinGranUnlocked, "[weapon]\nstone=3\n[progress]\nrapier_bronze=3\n",
         {"Sell a weapon of grade A or", "better, sharpened with Medium", "Granite or a finer stone."},
         "Stone in use Finishing Sandstone. Best so far grade B."},
        {&GameState::IronUnlocked, "",
         {"Sell a weapon of Bronze or a finer", "metal at the Rural Commons,", "meeting all of the client's", "wishes."},
         ""},
        {&GameState::Furnace3Unlocked, "",
         {"Sell a Wood Axe, Arrowheads or", "Battle Axe at the Hunters Guild."}, ""},
        {&GameState::SpadeUnlocked, "[weapon]\nstone=1\n",
         {"Sell any weapon sharpened with", "Medium Sandstone or a finer stone."}, "Stone in use Rough Sandstone."},
        {&GameState::RouGranUnlocked, "[progress]\nspade_iron=2\nknife_steel=7\n",
         {"Sell an Iron weapon of grade A or", "better."}, "Best so far grade C."},
        {&GameState::GreatswordUnlocked, "[progress]\nhalberd_mithril=3\nhalberd_darksteel=6\n",
         {"Sell a Mithril Halberd of grade AD", "or better."}, "Best so far grade B."},
        {&GameState::Furnace2Unlocked, "", {"Finish a run in the Shallow Mine."}, ""},
    };
    for (const Case& c : cases) {
        // The result is used without a check for null, so a flag put in the table must have a
        // rule.
        const UnlockRule& rule = *unlocks::ruleFor(c.flag);
        SCOPED_TRACE(rule.goal);
        // Every case gets a scene of its own, because its records are given in the settings text
        // the scene starts with.
        Scene s(test::withIni(test::PastTutorial + c.ini));
        s.startUp();
        // The lists are compared entry by entry, so a line broken at another word fails just as a
        // changed wording does.
        EXPECT_EQ(ledger::requirementLines(rule), c.requirement);
        EXPECT_EQ(ledger::nearness(s.session().game, rule), c.near);
    }
}

TEST(Ledger, OnlyTheUnlocksStillMissingAreListedAndAllDoneSaysSo) {
    std::string allUnlocked = "[unlocks]\n";
    // The list is built from the save keys marked as counted, so a new unlock of that kind is
    // switched on here without a change to this test.
    for (const SaveKey& k : save::keys())
        if (k.counted) allUnlocked += std::string(k.key) + "=1\n";
    Scene done(test::withIni(test::PastTutorial + allUnlocked));
    done.startUp();
    const std::vector<std::string> lines = allLines(done.session().game);
    EXPECT_TRUE(has(lines, "Everything is unlocked."));
    EXPECT_FALSE(has(lines, "Bronze"));

    // Two unlocks are set by hand: their lines must be gone while others that are still missing
    // stay.
    Scene some(test::withIni(test::PastTutorial + "[unlocks]\nbronze=1\nspade=1\n"));
    some.startUp();
    const std::vector<std::string> missing = allLines(some.session().game);
    EXPECT_FALSE(has(missing, "Bronze"));
    EXPECT_FALSE(has(missing, "Spade blueprint"));
    EXPECT_TRUE(has(missing, "Medium Sandstone"));
    EXPECT_TRUE(has(missing, "Furnace 2"));
    // The total is written out here, so unlike the list built from the keys it has to be changed
    // by hand when the number of unlocks changes.
    EXPECT_EQ(figure(some.session().game, "Unlocks"), "2 of 33");
}

TEST(Ledger, ARevivalKeepsTheTotalsAndClearsTheBestGrades) {
    std::string unlocks = "[unlocks]\n";
    // All the counted unlocks are set first, together with gold and renown, and the revival is
    // then started from the medal.
    for (const SaveKey& k : save::keys())
        if (k.counted) unlocks += std::string(k.key) + "=1\n";
    Scene s(test::withIni(test::PastTutorial + "[resources]\ngold=5000\n[stats]\nrenown=9000\n" + unlocks +
                          "[ledger]\nsales=300\ngoldearned=40000\nbestsale=900\nplayseconds=7200\nforgedrapier=12\n"
                          "[progress]\ngreatsword_starmetal=6\nknife_copper=8\n"));
    s.startUp();
    // These three seconds are on top of the stored 7200. They have to be in the file after the
    // revival, which is why at least 7203 is expected further down.
    s.ok("seconds 3");
    s.ok("tap medal");
    s.ok("frames 1");
    s.ok("tap reviveButton");
    s.ok("frames 1");
    // The button has to be tapped a second time, with a frame between, before the game goes back
    // to its first screen.
    s.ok("tap reviveButton");
    ASSERT_EQ(s.screen(), "first");
    s.startUp();
    EXPECT_EQ(s.num("Revivals"), 1);
    EXPECT_EQ(s.num("Sales"), 300);
    EXPECT_EQ(s.num("GoldEarned"), 40000);
    EXPECT_EQ(s.num("BestSale"), 900);
    EXPECT_EQ(s.ini("ledger", "forgedrapier"), "12");
    // A missing key is read as 0, so it fails the comparison instead of breaking off the test.
    EXPECT_GE(std::stod(s.ini("ledger", "playseconds").value_or("0")), 7203) << "the seconds before the revival count";
    // The best grades are removed from the file, not set to 0, so no value at all is expected.
    EXPECT_EQ(s.ini("progress", "greatsword_starmetal"), std::nullopt);
    EXPECT_EQ(s.ini("progress", "knife_copper"), std::nullopt);
    const UnlockRule& bronze = *unlocks::ruleFor(&GameState::BronzeUnlocked);
    EXPECT_EQ(ledger::nearness(s.session().game, bronze), "None sold yet.") << "the new run starts its grades afresh";
    EXPECT_EQ(figure(s.session().game, "Revivals"), "1");
}

TEST(Ledger, TimeIsCountedOnlyWhilePlayedAndReachesTheFileWhenTheGameLeaves) {
    Scene s(test::withIni(test::PastTutorial + "[ledger]\nplayseconds=100\n"));
    s.startUp();
    s.ok("seconds 10");
    // At least 110 is asked for, not exactly 110, since the frames of the start may count as well.
    // The figure is kept to compare with the file after the pause and with the count after the
    // return.
    const double counted = ledger::playSeconds(s.session().game);
    EXPECT_GE(counted, 110);
    EXPECT_EQ(s.ini("ledger", "playseconds"), "100") << "a second of play alone writes nothing";
    s.ok("pause");
    // The pause is what writes the time: the file goes from the stored 100 straight to the seconds
    // counted so far, as a whole number.
    EXPECT_EQ(s.ini("ledger", "playseconds"), whole(counted));
    s.ok("seconds 30");  // in the background: no frame of the game runs
    s.ok("resume");
    s.ok("frames 5");
    // The margin of two seconds leaves room for the five frames after the return but not for the
    // 30 seconds spent in the background.
    EXPECT_LT(ledger::playSeconds(s.session().game), counted + 2);
}

TEST(Ledger, NoFigureOfTheLedgerGoesToTheCloud) {
    // All keys of both sections are checked, in both directions, so a key added to them later and
    // marked for the cloud fails here under its own name.
    for (const SaveKey& k : save::keys())
        if (k.section == "ledger" || k.section == "progress") {
            EXPECT_FALSE(k.inCloud) << k.section << " / " << k.key;
            EXPECT_FALSE(k.fromCloud) << k.section << " / " << k.key;
        }
}

// The board's frame and its texts as the frame draws them.
void expectEveryLineOnItsBoard(Scene& s) {
    // The board is known by its top edge: a rectangle that starts at the pager's Top. If none is
    // drawn the bottom stays 0, and the ASSERT ends the helper before any line is measured against
    // it.
    double boardBottom = 0;
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (auto* r = std::get_if<DrawRect>(&c); r && r->y == LedgerPager::Top) boardBottom = r->y + r->h;
    ASSERT_GT(boardBottom, 0);
    EXPECT_LE(boardBottom, LedgerPager::Foot);
    // Each line is compared with the one drawn just before it, so the lines have to come in the
    // draw list from top to bottom.
    double lastY = 0, lastHalf = 0;
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (auto* t = std::get_if<DrawText>(&c); t && t->y > LedgerPager::Top && t->y < LedgerPager::Foot) {
            // A text's y is taken as its middle, so it reaches half its size up and down: size 20
            // at y 100 covers 90 to 110.
            const double half = t->size / 2;
            EXPECT_LT(t->y + half, boardBottom) << t->text;
            EXPECT_TRUE(t->fit) << t->text;
            // A figure's value shares its name's row; any other line stands clear of the one above.
            if (t->y != lastY) {
                // An overlap of one unit is let through. Under a line that ends at 110, a line of
                // size 20 may stand at y 119, where it begins at 109, but not at 118.
                EXPECT_LE(lastY + lastHalf, t->y - half + 1) << t->text;
            }
            lastY = t->y;
            lastHalf = half;
        }
}

TEST(Ledger, PagesTurnWithMoreAndEveryLineStaysOnItsBoardAtBothTextSizes) {
    int pagesAtNormalSize = 0;
    // Normal size has to run first, because its page count is what the larger size is compared
    // with.
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "larger text" : "normal text");
        Scene s(test::withIni(test::PastTutorial + "[unlocks]\nbronze=1\n"));
        s.startUp();
        if (larger) {
            s.ok("tap settingsButton");
            // The button for larger text may be on a later page of the settings, so More is tapped
            // until it turns up, four times at most. If it never does, the tap that follows fails.
            for (int page = 0; page < 4 && s.session().runtime.count("largerTextButton") == 0; ++page)
                s.ok("tap moreButton");
            s.ok("tap largerTextButton");
            s.ok("tap backButton");
            s.ok("frames 1");
        }
        openLedger(s);
        s.ok("frames 1");
        // The reference is kept through all the taps below, as More turns the pages inside this
        // one pager and does not open a new screen.
        auto& pager = *s.session().runtime.firstOf<LedgerPager>();
        const int pages = pager.pageCount();
        if (larger) {
            EXPECT_GT(pages, pagesAtNormalSize) << "larger lines hold fewer words";
        } else {
            pagesAtNormalSize = pages;
        }
        EXPECT_GE(pages, 2) << "the figures, then the unlocks still missing";
        // Each page is checked before the tap that leaves it, so the last round ends with a tap on
        // More from the last page, and that one has to lead back to page 0.
        for (int i = 0; i < pages; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pager.page(), i);
            expectEveryLineOnItsBoard(s);
            EXPECT_TRUE(has(shownTexts(s), "Page " + whole(i + 1) + " of " + whole(pages)));
            s.ok("tap moreButton");
            s.ok("frames 1");
        }
        EXPECT_EQ(pager.page(), 0) << "More after the last page comes back to the first";
        s.ok("tap backButton");
        EXPECT_EQ(s.screen(), "workshop");
    }
}

TEST(Ledger, LargerTextHoldsFewerWordsALineOnMorePages) {
    Scene s(test::withIni(test::PastTutorial));
    s.startUp();
    Game& game = s.session().game;
    // The text size is passed in directly, so both layouts come from the same game state without
    // going through the settings.
    const std::vector<ledger::Page> normal = ledger::pages(game, 1), larger = ledger::pages(game, text_size::Step);
    EXPECT_GT(larger.size(), normal.size());
    // The limit of 27 characters is held against every line of the larger layout, headings and
    // figure names included.
    for (const ledger::Page& p : larger)
        for (const ledger::PageLine& l : p.lines) EXPECT_LE(l.text.size(), 27u) << l.text;
}

}  // namespace
}  // namespace ew
