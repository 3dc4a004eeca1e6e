// Scenes of the sale: the client's price, the confirmation, and what a sale
// does to gold, renown, the anvil, the markets, the file and the services.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/groups.h"
#include "core/message_box.h"
#include "core/reminders.h"
#include "market/pricing.h"
#include "market/sale.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::market;
using test::Trader;

// Each row sets the anvil, the revivals and one client's wish, then checks both results of
// pricing::clientPrice against literal figures. Neighbouring rows mostly differ in one input, so a
// failing row points to the term that moved: 37 with every wish met falls to 23 when only the
// wished type changes.
TEST(MarketPrice, TheFormulaInItsOrder) {
    struct Case {
        const char* what;
        const char* type;
        const char* metal;
        double mass, grade, revivals;
        // A wish reads type code, metal quality, grade quality. Copper is quality 1 and bronze 2,
        // so {"knife", 2, 1} wants a bronze knife of at least grade quality 1.
        Wish wish;
        // preTotal follows metal and mass alone: copper of mass 2 gives 20, bronze of the same
        // mass 60, iron of mass 4 gives 200. Grade, wish and revivals show only in total, which is
        // why the grade F row still has 20 here.
        double preTotal, total;
    };
    // Rounding order decides several rows. Two revivals lift 37 to 45 because the bonus is applied
    // before rounding up; the F spade ends at 16 because its odd ceiling of 33 is halved and then
    // rounded down.
    const Case cases[] = {
        // The worked values: a copper knife of grade C.
        {"every wish met", "knife", "copper", 2, 2, 0, {"knife", 1, 1}, 20, 37},
        {"the wrong type", "knife", "copper", 2, 2, 0, {"spade", 1, 1}, 20, 23},
        {"grade F, halved", "knife", "copper", 2, 0, 0, {"knife", 1, 1}, 20, 11},
        {"two revivals", "knife", "copper", 2, 2, 2, {"knife", 1, 1}, 20, 45},
        // The metal term: only when the weapon's metal meets the wish.
        {"a better metal than wished", "knife", "bronze", 2, 2, 0, {"knife", 1, 1}, 60, 91},
        {"the metal wished", "knife", "bronze", 2, 2, 0, {"knife", 2, 1}, 60, 94},
        {"a worse metal than wished", "knife", "bronze", 2, 2, 0, {"knife", 3, 1}, 60, 85},
        {"a grade below the wish prices as the wrong type", "knife", "copper", 2, 2, 0, {"knife", 1, 3}, 20, 23},
        {"a higher wish pays more", "knife", "copper", 2, 3, 0, {"knife", 1, 3}, 20, 39},
        // The revival bonus before the ceiling: ten revivals double the price.
        {"ten revivals", "knife", "copper", 2, 2, 10, {"knife", 1, 1}, 20, 74},
        // Grade F: the ceiling first, then half of it taken down.
        {"F after the ceiling", "knife", "copper", 2, 0, 1, {"knife", 1, 1}, 20, 12},
        {"F of an odd ceiling", "spade", "copper", 3, 0, 0, {"spade", 1, 1}, 30, 16},
        {"a big weapon", "greatsword", "starmetal", 8, 8, 0, {"greatsword", 7, 8}, 1040, 1822},
        // Each metal's bar value, in a case of its own.
        {"an iron rapier, every wish met", "rapier", "iron", 4, 4, 0, {"rapier", 3, 4}, 200, 318},
        {"a steel wood axe to a client wishing a knife", "wood axe", "steel", 3, 5, 0, {"knife", 2, 3}, 210, 247},
        {"a darksteel broadsword, a worse metal than wished", "broadsword", "darksteel", 5, 5, 0, {"broadsword", 6, 4},
         450, 629},
        {"a mithril halberd after a revival", "halberd", "mithril", 7, 6, 1, {"halberd", 6, 5}, 770, 1409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each row keeps one case's weapon or revivals from leaking into the
        // next.
        GameState s;
        s.CurrentWeaponType = c.type;
        s.CurrentWeaponMaterial = c.metal;
        // The quality has to be set beside the code, since the wish names its metal by quality
        // number. The pointer is used unchecked, so a row's metal must be a code the catalogue
        // knows.
        s.CurrentWeaponMaterialQuality = catalogue::metalByCode(c.metal)->quality;
        s.Mass = c.mass;
        s.CurrentWeaponGradeQuality = c.grade;
        s.Revivals = c.revivals;
        const Price p = pricing::clientPrice(s, c.wish);
        EXPECT_EQ(p.preTotal, c.preTotal);
        EXPECT_EQ(p.total, c.total);
    }
}

// A copper knife of grade C in the Rural Commons, before four kinds of client.
std::string knifeBeforeFourClients(const std::string& extra = "") {
    // Clients in slot order: one whose wishes are all met, one wanting another type, one wanting
    // grade 3 from a grade 2 knife, one wanting metal 2 from copper. The stored renewal time that
    // storedClients adds keeps the daily renewal from replacing them before the visit.
    return test::weaponAt("knife", "copper", 2,
                          extra + test::storedClients(1, {{1, 1, 1}, {2, 1, 1}, {1, 1, 3}, {1, 2, 1}}));
}

TEST(MarketSale, EachKindOfClientOffersWhatTheFormulaGives) {
    Trader t(knifeBeforeFourClients());
    t.visit(market(1));
    // Slots 2 and 3 both offer 23, as a grade below the wish prices like a wrong type. Slot 4
    // misses only the metal and loses just 2 of the 37.
    const double offers[] = {37, 23, 23, 35};
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(t.client(slot).PreTotal, 20);
        EXPECT_EQ(t.client(slot).Total, offers[slot - 1]);
        EXPECT_TRUE(t.shows(test::whole(offers[slot - 1])));
    }
    // Taps count clients from 0 while t.client counts slots from 1, so this is slot 4, the one
    // offering 35.
    t.scene.ok("tap client 3");
    EXPECT_EQ(t.gs().SellTotal, 35);
    EXPECT_TRUE(t.shows("Is this correct?"));
    EXPECT_TRUE(t.shows("Price: 35 G"));
    // The three flags record which wishes the chosen client had met: type and grade yes, metal no.
    // They are filled when the confirmation opens, before any sale.
    EXPECT_EQ(t.gs().TypeMatched, 1);
    EXPECT_EQ(t.gs().MaterialMatched, 0);
    EXPECT_EQ(t.gs().GradeMatched, 1);
}

TEST(MarketSale, CancelChangesNothingAndTheSameClientAsksTheSamePrice) {
    Trader t(knifeBeforeFourClients());
    t.visit(market(1));
    const double gold = t.gs().Gold;
    t.scene.ok("tap client 0");
    // Slot 2 is checked although slot 1 was tapped: the whole market must go quiet, or a second
    // client could be chosen under the open box.
    EXPECT_EQ(t.client(2).Active, 0) << "the box silences the market";
    t.scene.ok("tap sellButtonCancel");
    // Counts cannot be negative, so a sum of 0 proves that the frame and both buttons are gone.
    EXPECT_EQ(t.rt().count("buyConfirm") + t.rt().count("sellButtonSell") + t.rt().count("sellButtonCancel"), 0u);
    EXPECT_EQ(t.gs().SellTotal, 0);
    EXPECT_EQ(t.gs().TypeMatched + t.gs().MaterialMatched + t.gs().GradeMatched, 0);
    EXPECT_EQ(t.gs().Gold, gold);
    EXPECT_EQ(t.gs().CurrentWeaponType, "knife");
    EXPECT_EQ(t.client(2).Active, 1);
    // A second tap on the same client shows that cancelling left no trace in the price: the box
    // opens again and still says 37.
    t.scene.ok("tap client 0");
    EXPECT_TRUE(t.shows("Price: 37 G"));
}

// Sent to the background with a box open, the player comes back to the
// anvil: a box of another screen went with it and what it held is forgotten,
// as its Cancel would; a box on the kept anvil is still there, whole.
TEST(MarketSale, ABoxLeftByAPauseForgetsWhatItHeld) {
    struct Case {
        const char* what;
        bool onAnvil;
        // Each case opens its own box through this call, so the pause and resume steps below are
        // the same for all three.
        std::function<void(Trader&)> open;
    };
    const Case cases[] = {
        {"the sale box", false, [](Trader& t) { t.scene.ok("tap client 0"); }},
        {"the gem box", false, [](Trader& t) { t.scene.ok("tap resetClientsButton"); }},
        {"a box on the anvil", true,
         [](Trader& t) { openOkBox(t.scene.session().game, "Your apprentice", "sharpened the blade", "by 300"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five gems matter to the gem box: the stored renewal is only half an hour old, so the
        // reset button has no free renewal to give and asks for a gem instead.
        Trader t(knifeBeforeFourClients("[resources]\ngems=5\n"));
        if (!c.onAnvil) t.visit(market(1));
        c.open(t);
        t.scene.ok("frames 1");
        ASSERT_FALSE(t.rt().group(groups::BoxFrame).empty());
        // Each box fills a different one of these three: a sale price, a gem amount or a line of
        // text. A sum other than 0 proves there was something to forget, without which the zero
        // checks after the resume would pass for nothing.
        ASSERT_NE(t.gs().SellTotal + t.gs().GemUseAmount + double(t.gs().OKBoxText1.size()), 0);
        t.scene.ok("pause");
        t.scene.ok("resume");
        t.scene.ok("seconds 2");
        ASSERT_EQ(t.scene.screen(), "smith");
        const GameState& s = t.gs();
        EXPECT_EQ(s.SellTotal, 0);
        EXPECT_EQ(s.TypeMatched + s.MaterialMatched + s.GradeMatched, 0);
        EXPECT_EQ(s.GemUse, "");
        EXPECT_EQ(s.GemUseAmount, 0);
        // Only the anvil's own box survives, frame and all three lines. For the others the lines
        // must be empty too, so that no old text turns up in a later box.
        if (c.onAnvil) {
            EXPECT_EQ(t.rt().count("okBox"), 1u);
            EXPECT_EQ(t.boxLines(), (std::vector<std::string>{"Your apprentice", "sharpened the blade", "by 300"}));
        } else {
            EXPECT_EQ(t.boxLines(), (std::vector<std::string>{"", "", ""}));
        }
    }
}

// The first client pays 37, which is added to both totals: gold 100 becomes 137 and renown 250
// becomes 287. Most results are checked in the saved file as well as in memory, as a sale must
// outlive the session.
TEST(MarketSale, ASalePaysClearsTheAnvilRenewsEveryMarketAndSavesIt) {
    Trader t(knifeBeforeFourClients("[resources]\ngold=100\n[stats]\nrenown=250\n[market]\nreset6=0\n"));
    t.visit(market(1));
    t.sellTo(1);
    const GameState& s = t.gs();
    EXPECT_EQ(s.Gold, 137);
    EXPECT_EQ(s.Renown, 287);
    EXPECT_EQ(t.scene.ini("resources", "gold"), "137");
    EXPECT_EQ(t.scene.ini("stats", "renown"), "287");
    EXPECT_EQ(s.CurrentWeaponType, "");
    EXPECT_EQ(s.CurrentWeaponGradeQuality, 0);
    EXPECT_EQ(s.Mass, 0);
    EXPECT_EQ(s.SellTotal, 0);
    EXPECT_EQ(s.TypeMatched + s.MaterialMatched + s.GradeMatched, 0);
    for (const char* key : {"type", "material"}) EXPECT_EQ(t.scene.ini("weapon", key), "") << key;
    for (const char* key : {"matquality", "gradequality", "mass"}) EXPECT_EQ(t.scene.ini("weapon", key), "0") << key;
    for (const char* key : {"sharp", "e1sharp", "e2sharp", "e8sharp", "minsharp"})
        EXPECT_EQ(t.scene.ini("edges", key), "0") << key;
    // An empty anvil is stored with one edge, not none, unlike the sharpness values around it,
    // which go to 0.
    EXPECT_EQ(t.scene.ini("edges", "edges"), "1");
    // The market of the sale has drawn its new clients at once; the others draw at their next visit.
    EXPECT_EQ(t.scene.ini("market", "reset1"), "0");
    for (int m = 2; m <= markets::Count; ++m) EXPECT_EQ(t.scene.ini("market", "reset" + test::whole(m)), "1") << m;
    EXPECT_EQ(t.scene.ini("market", "reset6"), "0") << "the sixth flag is never touched";
    EXPECT_EQ(t.scene.ini("unlocks", "totalunlocks"), "0") << "written at every sale";
    EXPECT_EQ(t.scene.screen(), "market") << "nothing unlocked: back to the selection";
    // The anvil is empty on the way back, ready for the next weapon.
    t.scene.ok("tap blacksmithButton");
    // Walking back to the anvil shows the cleared state at work: the new weapon button is offered
    // and no edge is left to sharpen.
    t.scene.ok("tap smithButton");
    t.scene.ok("frames 2");
    EXPECT_EQ(t.rt().count("newWeaponButton"), 1u);
    EXPECT_EQ(t.rt().count("edge"), 0u);
}

TEST(MarketSale, TheRenownGoesToThePhonesLeaderboardAndTheApprenticesReminderIsCancelled) {
    struct Case {
        PlatformKind platform;
        const char* board;
    };
    // The desktop row has no board; its null pointer marks the platform where no score may be
    // sent.
    for (const Case c : {Case{PlatformKind::Android, "edgewright.renown.android"},
                         Case{PlatformKind::Ios, "edgewright.renown.ios"}, Case{PlatformKind::Desktop, nullptr}}) {
        SCOPED_TRACE(platformKindName(c.platform));
        test::SceneOptions o;
        o.platform = c.platform;
        Trader t(knifeBeforeFourClients("[stats]\nrenown=500\n"), o);
        Notifications& n = t.scene.session().platform.notifications();
        // Two reminders are set with the same delay, so the end of the test can tell cancelling
        // the apprentice's from clearing them all.
        reminders::schedule(n, reminders::apprentice, 30000);
        reminders::schedule(n, reminders::furnace, 30000);
        t.visit(market(1));
        // The services are read after the walk and just before the sale, so that a score sent
        // earlier cannot be taken for the sale's own.
        const nlohmann::json before = t.scene.ok("services");
        t.sellTo(1);
        const nlohmann::json after = t.scene.ok("services");
        // The scores are read only where a board is expected. Indexing a const json object with a
        // key it lacks is undefined, and on the desktop there is no "games" entry at all.
        if (c.board) {
            const auto& scores = after["games"]["scores"];
            ASSERT_EQ(scores.size(), before["games"]["scores"].size() + 1);
            EXPECT_EQ(scores.back()["leaderboard"], c.board);
            // The score is the renown total after the sale, 500 + 37, not the price of the sale.
            EXPECT_EQ(scores.back()["score"], 537);
        } else {
            EXPECT_FALSE(after.contains("games"));
        }
        std::vector<std::string> tags;
        for (const Notification& p : n.pending()) tags.push_back(p.tag);
        EXPECT_EQ(std::count(tags.begin(), tags.end(), "apprentice"), 0);
        EXPECT_EQ(std::count(tags.begin(), tags.end(), "furnace"), 1);
    }
}

TEST(MarketSale, SellDoesNothingWithoutAWeaponOnTheAnvil) {
    Trader t(knifeBeforeFourClients());
    t.visit(market(1));
    t.scene.ok("tap client 0");
    // The weapon is taken away only once the box is open, because a visit with a bare anvil would
    // lead to the empty square and there would be no client to tap. Sell must then pay nothing,
    // renew no clients and stay on the screen.
    t.gs().CurrentWeaponType = "";
    const double gold = t.gs().Gold;
    t.scene.ok("tap sellButtonSell");
    EXPECT_EQ(t.gs().Gold, gold);
    EXPECT_EQ(t.gs().ResetClients1, 0);
    EXPECT_EQ(t.scene.screen(), "ruralCommons");
}

TEST(MarketSale, ANegativeRevivalCountFromTheFileIsHeldAtZero) {
    struct Case {
        const char* stored;
        double revivals, price;
    };
    // Both negative counts, whole and fractional, become 0 and give the plain price of 37. The row
    // with 2 shows that a valid count is kept and still raises the price to 45.
    for (const Case c : {Case{"-3", 0, 37}, Case{"-0.5", 0, 37}, Case{"2", 2, 45}}) {
        SCOPED_TRACE(c.stored);
        Trader t(knifeBeforeFourClients(std::string("[game]\nrevivals=") + c.stored + "\n"));
        EXPECT_EQ(t.gs().Revivals, c.revivals);
        // The corrected count is written back to the file by the time the scene is up, so the next
        // start does not meet the negative one again.
        EXPECT_EQ(t.scene.ini("game", "revivals"), test::whole(c.revivals));
        t.visit(market(1));
        EXPECT_EQ(t.client(1).Total, c.price);
        const double gold = t.gs().Gold;
        // The gold must grow by exactly the price shown, so display and payment agree on the
        // corrected count.
        t.sellTo(1);
        EXPECT_EQ(t.gs().Gold, gold + c.price);
    }
}

}  // namespace
}  // namespace ew
