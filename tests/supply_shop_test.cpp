// Scenes of the shop: the entrance, the tabs, the Metal basket, the Upgrades
// and the Blueprints, their totals and what paying writes.
#include <gtest/gtest.h>

#include <cmath>

#include "app/geometry.h"
#include "core/message_box.h"
#include "core/save_keys.h"
#include "supply/shop_blueprints.h"
#include "supply/shop_metal.h"
#include "supply/shop_upgrades.h"
#include "supply_scene.h"

namespace ew {
namespace {

using test::Supply;

// The looks used throughout these scenes: 0 is open to buy, 1 is selected, 2 is shut and 3 is
// owned or at its top level.
int look(Supply& s, const std::string& kind) { return s.find<ShopItem>(kind)->CurrentImage; }

// Positions are centres, so two boxes overlap when their centres are closer than half their summed
// sizes on both axes. Two boxes 100 wide whose centres are 100 apart only touch, and that does not
// count.
bool overlaps(const Object& a, const Object& b) {
    return std::abs(a.x - b.x) < (a.w + b.w) / 2 && std::abs(a.y - b.y) < (a.h + b.h) / 2;
}

TEST(ShopEntrance, TheFirstVisitTellsAboutTheShopOnce) {
    // A plain scene is used here because Supply stores the first visits as already made, and then
    // the info screen would never come up.
    test::Scene scene({.configIni = test::PastTutorial});
    scene.startUp();
    Runtime& rt = scene.session().runtime;
    scene.gs().BonusToSmithReady = 1;
    rt.gotoScreen("merchantDistrict");
    scene.ok("frames 1");
    EXPECT_EQ(scene.num("BonusToSmithReady"), 0) << "the shop's entrance takes the docks' shortcut away";
    scene.ok("tap shopButton");
    ASSERT_EQ(scene.screen(), "info");
    // The visit is written down while the info screen is still open, so a game closed before its
    // OK does not tell it again.
    EXPECT_EQ(scene.ini("game", "firsttimeshop"), "0");
    scene.ok("tap okInfoButton");
    ASSERT_EQ(scene.screen(), "shop1");
    rt.gotoScreen("merchantDistrict");
    scene.ok("frames 1");
    scene.ok("tap shopButton");
    EXPECT_EQ(scene.screen(), "shop1");
}

// The tab strip's picture counts from 0 while the sections count from 1. A section's own tab is
// inactive and drawn marked, so it cannot be tapped to enter the same section again.
TEST(ShopTabs, EachSectionMarksItsOwnTabAndLeadsToTheOthers) {
    Supply s;
    for (int section = 1; section <= 3; ++section) {
        SCOPED_TRACE(section);
        s.go("shop" + std::to_string(section));
        EXPECT_EQ(s.find("tabsShop")->pictureFrame(), section - 1);
        for (int tab = 1; tab <= 3; ++tab) {
            Object* t = s.find("shop" + std::to_string(tab) + "Button");
            EXPECT_EQ(t->Active, tab == section ? 0 : 1);
            EXPECT_EQ(t->pictureFrame(), tab == section ? 1 : 0);
        }
    }
    s.scene.ok("tap shop2Button");
    EXPECT_EQ(s.scene.screen(), "shop2");
    s.scene.ok("tap backButton");
    EXPECT_EQ(s.scene.screen(), "merchantDistrict");
}

TEST(ShopMetal, ThirtyGoldBuysTwoCopperBarsAndNoThird) {
    // 30 gold at 15 a bar is the edge case: the second bar uses up exactly what is there, and a
    // third would bring the total to 45.
    Supply s("[resources]\ngold=30\ncopper=1\n");
    s.go("shop1");
    EXPECT_EQ(s.find("shopConfirmButton")->pictureFrame(), 2);
    s.scene.ok("tap copperBarButtonBuy");
    s.scene.ok("tap copperBarButtonBuy");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 30);
    EXPECT_EQ(s.scene.num("CopperBarsSelected"), 2);
    EXPECT_EQ(s.scene.num("ShopCopperBarSubtotal"), 30);
    ASSERT_NE(s.shown("Price: 15 G"), nullptr);
    // The price turns red against what is left after the basket, not against the gold owned: 30 +
    // 15 is more than 30, although the player still holds all 30.
    EXPECT_EQ(s.shown("Price: 15 G")->colour, supply::priceRed) << "one more bar would not be affordable";
    EXPECT_EQ(s.shown("Price: 15 G")->mark, Mark::Cross);
    // The first number is the bars in the basket, the one in brackets the bars already owned.
    EXPECT_NE(s.shown("Quantity: 2 (1)"), nullptr);
    EXPECT_NE(s.shown("Total: 30"), nullptr);
    EXPECT_EQ(s.rt().count("cancelBuyButton"), 1u);
    s.scene.ok("tap copperBarButtonBuy");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 30);

    EXPECT_EQ(s.find("shopConfirmButton")->pictureFrame(), 0);
    s.scene.ok("tap shopConfirmButton");
    EXPECT_EQ(s.scene.num("Gold"), 0);
    EXPECT_EQ(s.scene.num("CopperBar"), 3);
    EXPECT_EQ(s.scene.ini("resources", "gold"), "0");
    EXPECT_EQ(s.scene.ini("resources", "copper"), "3");
    // Gold and bars are checked straight after the tap, while the emptied basket, its cancel
    // button and the confirm's look are checked after one more frame.
    s.scene.ok("frames 1");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
    EXPECT_EQ(s.scene.num("CopperBarsSelected"), 0);
    EXPECT_EQ(s.rt().count("cancelBuyButton"), 0u);
    EXPECT_EQ(s.find("shopConfirmButton")->pictureFrame(), 2);
    s.scene.ok("tap shopConfirmButton");
    EXPECT_EQ(s.scene.num("CopperBar"), 3) << "an empty basket pays nothing";
}

// Taps that arrive between two frames all count against the gold: the total
// includes every bar already added, not the one the last frame summed.
TEST(ShopMetal, TapsInOneFrameNeverOverspend) {
    struct Case {
        double gold;
        int taps;
        double bars;
    } cases[] = {{30, 2, 2}, {40, 3, 2}, {44, 3, 2}, {45, 3, 3}, {14, 2, 0}};
    // Each pair is the gold and the taps, followed by the bars expected. With 44 gold the third
    // bar would need 45 and is refused; with 45 it just fits; with 14 not even the first does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        Supply s("[resources]\ngold=" + test::whole(c.gold) + "\ncopper=0\n");
        s.go("shop1");
        // All the taps arrive before the next frame runs, so no frame has the chance to sum the
        // basket between them.
        s.tapsInOneFrame("copperBarButtonBuy", c.taps);
        EXPECT_EQ(s.scene.num("CopperBarsSelected"), c.bars);
        s.scene.ok("tap shopConfirmButton");
        EXPECT_EQ(s.scene.num("CopperBar"), c.bars);
        EXPECT_EQ(s.scene.num("Gold"), c.gold - 15 * c.bars);
        EXPECT_GE(s.scene.num("Gold"), 0);
    }
}

TEST(ShopMetal, SeveralMetalsArePaidOnceAndOneLineEmptiesAlone) {
    Supply s("[resources]\ngold=500\ncopper=0\n[unlocks]\nbronze=1\niron=1\n");
    s.go("shop1");
    for (const char* kind : {"copperBarButtonBuy", "bronzeBarButtonBuy", "bronzeBarButtonBuy", "ironBarButtonBuy"})
        s.scene.ok(std::string("tap ") + kind);
    s.scene.ok("frames 1");
    // Two bronze bars at 40 make the 80. Emptying that line must take off all of it at once, which
    // leaves 15 + 60 = 75 to be paid from the 500.
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 15 + 80 + 60);
    ASSERT_EQ(s.rt().count("cancelBuyButton"), 3u);
    // The bronze line's cancel is the second one made.
    s.scene.ok("tap cancelBuyButton 1");
    s.scene.ok("frames 1");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 75);
    EXPECT_EQ(s.scene.num("BronzeBarsSelected"), 0);
    EXPECT_EQ(s.scene.num("CopperBarsSelected"), 1);
    EXPECT_EQ(s.scene.num("IronBarsSelected"), 1);
    EXPECT_EQ(s.rt().count("cancelBuyButton"), 2u);
    s.scene.ok("tap shopConfirmButton");
    EXPECT_EQ(s.scene.num("Gold"), 425);
    EXPECT_EQ(s.scene.num("CopperBar"), 1);
    EXPECT_EQ(s.scene.num("BronzeBar"), 0);
    EXPECT_EQ(s.scene.num("IronBar"), 1);
    EXPECT_EQ(s.scene.ini("resources", "iron"), "1");
}

TEST(ShopMetal, ALockedMetalTellsWhyAndNeverEntersTheBasket) {
    // With 5000 gold the price cannot be what shuts the metal, so the box must come from the
    // missing unlock.
    Supply s("[resources]\ngold=5000\n");
    s.go("shop1");
    EXPECT_EQ(look(s, "starmetalBarButtonBuy"), 2);
    s.scene.ok("tap starmetalBarButtonBuy");
    EXPECT_EQ(s.rt().count("okBox"), 1u);
    EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"To buy this you'll need to", "sell the best weapon of the",
                                                       "weakest metal: AA Copper Greatsword."}));
    EXPECT_EQ(s.find("copperBarButtonBuy")->Active, 0);
    EXPECT_EQ(s.find("shopConfirmButton")->Active, 0);
    s.scene.ok("tap copperBarButtonBuy");
    EXPECT_EQ(s.scene.num("CopperBarsSelected"), 0) << "the box silences the items";
    s.scene.ok("tap okButton");
    // The items stay silenced for as long as the box stands. These frames let it go and wake them,
    // otherwise the copper tap below would be lost.
    s.scene.ok("frames 2");
    EXPECT_EQ(s.scene.num("StarmetalBarsSelected"), 0);
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
    s.scene.ok("tap copperBarButtonBuy");
    EXPECT_EQ(s.scene.num("CopperBarsSelected"), 1);
    // Unlocked while shown, the metal opens at once.
    s.gs().StarmetalUnlocked = 1;
    s.scene.ok("frames 1");
    EXPECT_EQ(look(s, "starmetalBarButtonBuy"), 0);
}

TEST(ShopMetal, ASectionTabSpendsNothingAndTheBasketComesBackEmpty) {
    Supply s("[resources]\ngold=100\ncopper=0\n");
    s.go("shop1");
    s.scene.ok("tap copperBarButtonBuy");
    s.scene.ok("tap copperBarButtonBuy");
    // The basket is dropped without a confirm. The bar count and both totals must be 0 in the new
    // section already, or the next confirm would charge for bars that nobody sees.
    s.scene.ok("tap shop3Button");
    ASSERT_EQ(s.scene.screen(), "shop3");
    EXPECT_EQ(s.scene.num("CopperBarsSelected"), 0);
    EXPECT_EQ(s.scene.num("ShopCopperBarSubtotal"), 0);
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
    s.scene.ok("tap shop1Button");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
    // The card keeps a number of its own beside the shared totals, and it must start again from 0
    // with them.
    EXPECT_EQ(s.find<BarItem>("copperBarButtonBuy")->GenericProduct, 0);
    EXPECT_EQ(s.scene.num("Gold"), 100);
    EXPECT_EQ(s.scene.num("CopperBar"), 0);
}

TEST(ShopUpgrades, StoneAndPickFor275GoldWithOneConfirm) {
    // The gold is the exact sum of a stone at 75 and a pick at 200. The furnace at 100 is unlocked
    // as well, so only the total, 375 against 275, can refuse it.
    Supply s("[resources]\ngold=275\n[unlocks]\nmedsand=1\nstone=2\nfurnace2=1\nfurnace=2\n");
    s.go("shop2");
    s.scene.ok("tap stoneBuy");
    s.scene.ok("tap pickBuy");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 275);
    EXPECT_EQ(s.scene.text("StoneTypeChosen"), "stone");
    EXPECT_EQ(s.scene.text("PickTypeChosen"), "pick");
    EXPECT_EQ(look(s, "stoneBuy"), 1);
    s.scene.ok("tap furnaceBuy");
    EXPECT_EQ(s.scene.text("FurnaceTypeChosen"), "") << "a third selection is refused";
    EXPECT_EQ(s.shown("Price: 100 G")->colour, supply::priceRed);
    EXPECT_EQ(s.shown("Price: 100 G")->mark, Mark::Cross);
    // Letting go of the pick lowers the total and gives back its open look.
    s.scene.ok("tap pickBuy");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 75);
    EXPECT_EQ(look(s, "pickBuy"), 0);
    // The pick is chosen again so that the confirm pays for two kinds at once. This also shows
    // that a selection let go can be taken back at the full price.
    s.scene.ok("tap pickBuy");

    s.scene.ok("tap shopConfirmButton2");
    EXPECT_EQ(s.scene.num("Gold"), 0);
    EXPECT_EQ(s.scene.num("Stone"), 2);
    EXPECT_EQ(s.scene.num("Pick"), 2);
    EXPECT_EQ(s.scene.num("NewStonePurchased"), 1);
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
    EXPECT_EQ(s.scene.text("StoneTypeChosen"), "");
    EXPECT_EQ(s.scene.ini("resources", "gold"), "0");
    EXPECT_EQ(s.scene.ini("weapon", "stone"), "2");
    EXPECT_EQ(s.scene.ini("resources", "pick"), "2");
    // The level rises with the confirm, but the cards are read a frame later, when they show the
    // next thing on offer with its own name and price.
    s.scene.ok("frames 1");
    auto* pick = s.find<UpgradeItem>("pickBuy");
    EXPECT_EQ(pick->Text1, "Expert Pick");
    EXPECT_EQ(pick->Price, 400);
    EXPECT_EQ(s.find<UpgradeItem>("stoneBuy")->Text1, "Finishing Sandstone");
    EXPECT_EQ(look(s, "stoneBuy"), 2);
}

// Every row of the upgrades table has its card, clear of the others and of
// the confirm, and one confirm raises and saves every row's level.
TEST(ShopUpgrades, EveryRowOfTheTableHasItsCardAndOneConfirmSavesEveryLevel) {
    // The unlocks and levels stored here open every row, and the gold covers them all together. A
    // new row in the table needs its unlock added, or the check for the open look fails.
    Supply s("[resources]\ngold=5000\n[unlocks]\nmedsand=1\nstone=2\nfurnace2=1\nfurnace=2\napprentice1=1\n"
             "apprentice2=1\napprentice=2\n[game]\napprentice=1\n");
    s.go("shop2");
    const Object* confirm = s.find("shopConfirmButton2");
    ASSERT_NE(confirm, nullptr);
    std::vector<const Object*> cards;
    std::vector<double> before;
    for (const shop::UpgradeRow& row : shop::upgradeRows()) {
        SCOPED_TRACE(std::string(row.control));
        auto* item = s.find<UpgradeItem>(std::string(row.control));
        ASSERT_NE(item, nullptr);
        EXPECT_GE(item->x - item->w / 2, 0);
        EXPECT_LE(item->x + item->w / 2, app::CanvasWidth);
        EXPECT_GE(item->y - item->h / 2, 0);
        // Each card is compared with those placed before it, which covers every pair once.
        for (const Object* other : cards)
            EXPECT_FALSE(overlaps(*item, *other)) << "over " << other->kind();
        EXPECT_FALSE(overlaps(*item, *confirm)) << "over the confirm";
        cards.push_back(item);
        // Checked before the tap, since selecting the card changes its look.
        ASSERT_EQ(item->CurrentImage, 0) << "open to buy";
        s.scene.ok("tap " + std::string(row.control));
        // Reading the level after the tap is fine because selecting does not raise it; that
        // happens at the confirm.
        before.push_back(s.gs().*row.level);
    }
    s.scene.ok("tap shopConfirmButton2");
    std::size_t i = 0;
    for (const shop::UpgradeRow& row : shop::upgradeRows()) {
        SCOPED_TRACE(std::string(row.control));
        // Both loops walk the table in the same order, so the counter finds the level stored for
        // this row.
        const double raised = before[i++] + 1;
        EXPECT_EQ(s.gs().*row.level, raised);
        // The save key is looked up from the level's own member pointer, so each row is checked
        // where it is really stored. The pointer is used unchecked: a row whose level has no save
        // key would stop the test here.
        const SaveKey& key = *save::keyOf(row.level);
        EXPECT_EQ(s.scene.ini(std::string(key.section), std::string(key.key)), test::whole(raised));
    }
}

TEST(ShopUpgrades, ALockedItemTellsItsFirstMissingUnlockAndKeepsTheSelection) {
    Supply s("[resources]\ngold=1000\nfurnace=1\n[unlocks]\nfurnace2=1\nfurnace=2\n");
    s.go("shop2");
    // The furnace is selected first so that the locked apprentice's box has a selection it could
    // spoil. Its 100 gold must still be there after the box closes, and the confirm must then pay
    // only that: 1000 down to 900.
    s.scene.ok("tap furnaceBuy");
    ASSERT_EQ(s.scene.num("ShopSubtotal"), 100);
    EXPECT_EQ(look(s, "apprenticeBuy"), 2);
    s.scene.ok("tap apprenticeBuy");
    ASSERT_EQ(s.rt().count("okBox"), 1u);
    EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"You'll need a Renown level", "of at least 1000 to be able",
                                                       "to use an apprentice."}));
    // The amount of Renown is also held by the box as a number, apart from its text, and the two
    // have to agree.
    auto* box = s.find<MessageBox>("okBox");
    EXPECT_EQ(box->ShowRenown, 1);
    EXPECT_EQ(box->Renown, 1000);
    s.scene.ok("tap okButton");
    s.scene.ok("frames 2");
    EXPECT_EQ(s.scene.text("FurnaceTypeChosen"), "furnace");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 100);
    s.scene.ok("tap shopConfirmButton2");
    EXPECT_EQ(s.scene.num("Gold"), 900);
    EXPECT_EQ(s.scene.num("Furnace"), 2);
    EXPECT_EQ(s.scene.ini("resources", "furnace"), "2");
    // The smelting times follow the new furnace at once.
    EXPECT_EQ(s.scene.num("CopperBarTime"), 9);
    EXPECT_EQ(s.scene.num("StarmetalBarTime"), 15);
    // The third furnace is told with the weapon the Hunters Guild takes for it.
    s.scene.ok("frames 1");
    s.scene.ok("tap furnaceBuy");
    EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"You first need Furnace 2, and sell",
                                                       "a Wood Axe, Arrowheads, or", "Battleaxe to the Hunters Guild."}));
}

TEST(ShopUpgrades, ATopLevelShowsItsMaxedLabelAndIgnoresTaps) {
    // Each case stores the top level of one upgrade. Its card has no next step, so it shows price
    // 0, and a tap must neither select it nor open a box as a locked card would.
    struct Case {
        const char* kind;
        const char* stored;
        const char* label;
    } cases[] = {
        {"stoneBuy", "[weapon]\nstone=9\n", "(Stone Maxed)"},
        {"furnaceBuy", "[resources]\nfurnace=5\n", "(Furnace Maxed)"},
        {"apprenticeBuy", "[game]\napprentice=3\n", "(Apprentice Maxed)"},
        {"pickBuy", "[resources]\npick=3\n", "(Pick Maxed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Supply s(std::string(c.stored) + "[resources]\ngold=9000\n");
        s.go("shop2");
        auto* item = s.find<UpgradeItem>(c.kind);
        EXPECT_EQ(item->CurrentImage, 3);
        EXPECT_EQ(item->Text1, c.label);
        EXPECT_EQ(item->Price, 0);
        EXPECT_NE(s.shown(c.label), nullptr);
        s.scene.ok(std::string("tap ") + c.kind);
        EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
        EXPECT_EQ(s.rt().count("okBox"), 0u);
    }
}

TEST(ShopBlueprints, TwoPlansBoughtTogetherShowTheBoughtLook) {
    // 170 gold is exactly the spade's 70 and the wood axe's 100, so both fit together and nothing
    // remains.
    Supply s("[resources]\ngold=170\n[unlocks]\nspade=1\nwoodaxe=1\n");
    s.go("shop3");
    EXPECT_EQ(look(s, "knifePlan"), 3);
    EXPECT_EQ(s.shown("Price: 10 G"), nullptr) << "the knife's plan is owned and shows no price";
    s.scene.ok("tap spadePlan");
    s.scene.ok("tap woodAxePlan");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 170);
    auto* confirm = s.find<PlansConfirm>("shopConfirmButton3");
    EXPECT_EQ(confirm->SpadeSelected, 1);
    EXPECT_EQ(confirm->WoodAxeSelected, 1);
    s.scene.ok("tap shopConfirmButton3");
    // The marks are read before another frame runs: paying itself must clear them, or a quick
    // second confirm would still find the plans selected.
    EXPECT_EQ(confirm->SpadeSelected + confirm->WoodAxeSelected, 0) << "bought plans are no longer selected";
    EXPECT_EQ(s.scene.num("Gold"), 0);
    EXPECT_EQ(s.scene.num("SpadePurchased"), 1);
    EXPECT_EQ(s.scene.num("WoodaxePurchased"), 1);
    EXPECT_EQ(s.scene.ini("unlocks", "spadepurchased"), "1");
    EXPECT_EQ(s.scene.ini("unlocks", "woodaxepurchased"), "1");
    EXPECT_EQ(s.scene.ini("resources", "gold"), "0");
    s.scene.ok("frames 1");
    EXPECT_EQ(look(s, "spadePlan"), 3);
    EXPECT_EQ(s.shown("Spade"), nullptr);
    EXPECT_EQ(s.shown("Price: 70 G"), nullptr);
    // Fresh gold makes sure that the tap is ignored because the plan is owned and not because it
    // costs too much.
    s.gs().Gold = 500;
    s.scene.ok("tap spadePlan");
    EXPECT_EQ(look(s, "spadePlan"), 3) << "a bought plan never opens again";
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
}

// Each plan marks its own type on the confirm, and a second tap lets go of it.
TEST(ShopBlueprints, EachPlanRaisesTheSelectionMarkOfItsType) {
    // Each plan is paired with a pointer to the member that must rise for it, so a plan wired to a
    // neighbour's mark shows up by name.
    const struct {
        const char* plan;
        int PlansConfirm::*mark;
    } cases[] = {
        {"spadePlan", &PlansConfirm::SpadeSelected},         {"woodAxePlan", &PlansConfirm::WoodAxeSelected},
        {"rapierPlan", &PlansConfirm::RapierSelected},       {"arrowheadsPlan", &PlansConfirm::ArrowheadsSelected},
        {"broadswordPlan", &PlansConfirm::BroadswordSelected}, {"battleaxePlan", &PlansConfirm::BattleaxeSelected},
        {"halberdPlan", &PlansConfirm::HalberdSelected},     {"greatswordPlan", &PlansConfirm::GreatswordSelected},
    };
    Supply s("[resources]\ngold=5000\n[unlocks]\nspade=1\nwoodaxe=1\nrapier=1\narrowheads=1\nbroadsword=1\n"
             "battleaxe=1\nhalberd=1\ngreatsword=1\n");
    s.go("shop3");
    auto* confirm = s.find<PlansConfirm>("shopConfirmButton3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        s.scene.ok(std::string("tap ") + c.plan);
        // All eight marks are read after each selection: the plan's own must be 1 and the other
        // seven 0. The second tap below clears it again, so the next plan starts from an empty
        // selection.
        for (const auto& other : cases) EXPECT_EQ(confirm->*other.mark, other.mark == c.mark ? 1 : 0) << other.plan;
        s.scene.ok(std::string("tap ") + c.plan);
        EXPECT_EQ(confirm->*c.mark, 0);
    }
}

TEST(ShopBlueprints, TheLockedRapierTellsItsRenown) {
    Supply s("[resources]\ngold=1000\n");
    s.go("shop3");
    EXPECT_EQ(look(s, "rapierPlan"), 2);
    s.scene.ok("tap rapierPlan");
    EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"To buy this you'll need to", "be well-known. Reach at",
                                                       "least 2000 Renown."}));
    // 1000 gold is at hand, but the plan asks for Renown. The box carries the 2000 as a number
    // too, and nothing enters the total.
    EXPECT_EQ(s.find<MessageBox>("okBox")->Renown, 2000);
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 0);
}

// Selections in one frame are checked against each other in every section.
TEST(ShopUpgrades, SelectionsInOneFrameNeverOverspend) {
    // Either upgrade is affordable alone, but 75 + 200 = 275 is more than 250. The one tapped
    // first keeps its place and the second is refused.
    Supply s("[resources]\ngold=250\n[unlocks]\nmedsand=1\nstone=2\nspade=1\nwoodaxe=1\n");
    s.go("shop2");
    Object* stone = s.find("stoneBuy");
    Object* pick = s.find("pickBuy");
    // The touches go straight to the runtime because tapsInOneFrame repeats one kind only, and
    // here two different cards must be hit before the same frame.
    for (Object* o : {stone, pick}) {
        s.rt().touchPress(o->x, o->y);
        s.rt().touchRelease(o->x, o->y);
    }
    s.scene.ok("frames 1");
    EXPECT_EQ(s.scene.num("ShopSubtotal"), 75);
    s.scene.ok("tap shopConfirmButton2");
    EXPECT_EQ(s.scene.num("Gold"), 175);

    // The same check for the plans: 70 + 100 = 170 is over 150, so only the spade is bought and 80
    // gold remains. The gold is set before the screen opens, so the cards are built with it.
    s.gs().Gold = 150;
    s.go("shop3");
    Object* spade = s.find("spadePlan");
    Object* axe = s.find("woodAxePlan");
    for (Object* o : {spade, axe}) {
        s.rt().touchPress(o->x, o->y);
        s.rt().touchRelease(o->x, o->y);
    }
    s.scene.ok("frames 1");
    s.scene.ok("tap shopConfirmButton3");
    EXPECT_EQ(s.scene.num("Gold"), 80);
    EXPECT_EQ(s.scene.num("SpadePurchased"), 1);
    EXPECT_EQ(s.scene.num("WoodaxePurchased"), 0);
}

}  // namespace
}  // namespace ew
