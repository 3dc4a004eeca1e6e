// Scenes of the markets' clients: drawn and stored on a first visit, the same
// ones after leaving and after a restart, damaged records drawn afresh, the
// wish lines, and clients that take no touch without a weapon to sell.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/message_box.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::market;
using test::Trader;
using test::Wished;

const std::string AllMarketsOpen = "[unlocks]\ncitysquare=1\nhuntersguild=1\nmilitiabarracks=1\ndukescourt=1\n";

bool offered(const WishChoices& w, double v) { return std::find(w.all().begin(), w.all().end(), v) != w.all().end(); }

// Several clients can show the same word, so the text must also stand within 1 of the given x and
// less than 150 above or below the given y. The copy of the draw command lets its colour and mark
// be checked afterwards.
std::optional<DrawText> drawnText(Runtime& rt, const std::string& text, double x, double y) {
    for (const DrawCommand& c : rt.drawList().commands())
        if (auto* t = std::get_if<DrawText>(&c); t && t->text == text && std::abs(t->x - x) < 1 && t->y > y - 150 &&
                                                 t->y < y + 150)
            return *t;
    return std::nullopt;
}

// The frame is part of the match because it carries the state of the picture: frame 2 is the
// dimmed client in these tests.
int spritesDrawn(Runtime& rt, const std::string& name, int frame) {
    int n = 0;
    for (const DrawCommand& c : rt.drawList().commands())
        if (auto* s = std::get_if<DrawSprite>(&c); s && s->name == name && s->frame == frame) ++n;
    return n;
}

TEST(MarketClients, AFirstVisitDrawsFourClientsStoresThemAndShowsTheSameOnesAfterwards) {
    Trader t(test::weaponAt("knife", "copper", 2, AllMarketsOpen));
    for (const MarketInfo& m : markets::all) {
        SCOPED_TRACE(m.screen);
        t.visit(m);
        ASSERT_EQ(t.rt().count("client"), 4u);
        // The mark is 0 once the clients have been drawn and stored; a 1 asks for new ones.
        EXPECT_EQ(t.scene.ini("market", "reset" + test::whole(m.number)), "0");
        for (int slot = 1; slot <= 4; ++slot) {
            const Client& c = t.client(slot);
            const std::string section = "client" + test::whole(m.number) + "_" + test::whole(slot);
            // The file holds a type by its number while the client holds its code, so the two are
            // compared through the catalogue. Metal and grade are kept as numbers in both.
            const double code = std::stod(*t.scene.ini(section, "type"));
            EXPECT_EQ(catalogue::typeByNumber(int(code))->code, c.Type);
            EXPECT_TRUE(offered(m.types, code));
            EXPECT_EQ(*t.scene.ini(section, "material"), test::whole(c.MaterialQuality));
            EXPECT_TRUE(offered(m.metals, c.MaterialQuality));
            EXPECT_EQ(catalogue::metalByQuality(int(c.MaterialQuality))->code, c.Material);
            EXPECT_EQ(*t.scene.ini(section, "grade"), test::whole(c.GradeQuality));
            EXPECT_TRUE(offered(m.grades, c.GradeQuality));
            EXPECT_EQ(catalogue::gradeByQuality(int(c.GradeQuality))->letter, c.Grade);
        }
        const std::vector<Wished> first = t.wishes();
        // Leaving and coming back is tried before the restart, so that a failure shows which of
        // the two lost the clients.
        t.toMarkets();
        t.enter(m);
        EXPECT_EQ(t.wishes(), first) << "the same four in the same slots after leaving";
        t.scene.relaunch();
        t.scene.startUp();
        t.visit(m);
        EXPECT_EQ(t.wishes(), first) << "and after a restart";
    }
}

TEST(MarketClients, TheCutPointsSplitTheHundredAsTheWishTablesSay) {
    struct Draw {
        double p;
        int choices, picked;
    };
    // With three choices the cuts lie at 33.33... and 66.66..., so 33.33 still picks the first and
    // 33.34 the second. With two, 49.99 picks the first and exactly 50 already the second. The
    // draws stay below 100, and 99.99 has to give the last choice, not one past it.
    for (const Draw d : {Draw{0, 3, 0}, Draw{33.33, 3, 0}, Draw{33.34, 3, 1}, Draw{66.66, 3, 1}, Draw{66.67, 3, 2},
                         Draw{99.99, 3, 2}, Draw{0, 2, 0}, Draw{49.99, 2, 0}, Draw{50, 2, 1}, Draw{99.99, 2, 1}}) {
        SCOPED_TRACE(d.p);
        EXPECT_EQ(markets::choiceFor(d.p, d.choices), d.picked);
    }
    // In the fifth market a draw of exactly 50 picks the greatsword and starmetal.
    const MarketInfo& duke = market(5);
    EXPECT_EQ(duke.types.values[markets::choiceFor(50, duke.types.count)], 9);
    EXPECT_EQ(duke.metals.values[markets::choiceFor(50, duke.metals.count)], 7);
}

TEST(MarketClients, AStoredClientTheMarketDoesNotOfferIsDrawnAfreshAndWritten) {
    struct Damage {
        const char* what;
        const char* slot2;  // the keys of client1_2
    };
    // Each record spoils one thing only: the first has no grade, the others hold one number that
    // the market does not offer or that is not whole.
    for (const Damage d : {Damage{"a missing key", "type=2\nmaterial=2\n"},
                           Damage{"a type of another market", "type=6\nmaterial=2\ngrade=2\n"},
                           Damage{"a metal beyond the catalogue", "type=2\nmaterial=9\ngrade=2\n"},
                           Damage{"a grade of F", "type=2\nmaterial=2\ngrade=0\n"},
                           Damage{"a number not whole", "type=2.5\nmaterial=2\ngrade=2\n"}}) {
        SCOPED_TRACE(d.what);
        // With reset1=0 the stored clients are not due to be replaced, so a new wish in the second
        // slot comes from its damaged record alone.
        std::string ini = test::weaponAt("knife", "copper", 2) + test::RenewedToday +
                          "[market]\nreset1=0\n[client1_1]\ntype=1\nmaterial=1\ngrade=1\n[client1_2]\n" + d.slot2 +
                          "[client1_3]\ntype=3\nmaterial=3\ngrade=3\n[client1_4]\ntype=2\nmaterial=1\ngrade=3\n";
        Trader t(ini);
        t.visit(market(1));
        // The sound records around the damaged one must be kept as they are: 1, 1, 1 is a copper
        // knife of grade D, 3, 3, 3 an iron wood axe of grade B, and 2, 1, 3 a copper spade of
        // grade B.
        EXPECT_EQ(t.wishes()[0], (Wished{"knife", "copper", "D"}));
        EXPECT_EQ(t.wishes()[2], (Wished{"wood axe", "iron", "B"}));
        EXPECT_EQ(t.wishes()[3], (Wished{"spade", "copper", "B"}));
        // The new wish is drawn by chance, so no fixed value can be expected, only one that the
        // market offers and that the file repeats.
        const Client& redrawn = t.client(2);
        EXPECT_TRUE(offered(market(1).metals, redrawn.MaterialQuality));
        EXPECT_TRUE(offered(market(1).grades, redrawn.GradeQuality));
        EXPECT_EQ(*t.scene.ini("client1_2", "material"), test::whole(redrawn.MaterialQuality));
        EXPECT_EQ(*t.scene.ini("client1_2", "grade"), test::whole(redrawn.GradeQuality));
        EXPECT_EQ(catalogue::typeByNumber(std::stoi(*t.scene.ini("client1_2", "type")))->code, redrawn.Type);
    }
}

// The colour says it, and so does a tick or a cross for eyes that cannot tell green from grey.
TEST(MarketClients, AWishLineTurnsGreenWithATickWhenTheWeaponMeetsItAndKeepsACrossWhenNot) {
    struct Case {
        const char* type;
        const char* metal;
        int grade;
        std::array<int, 3> wish;  // type code, metal, grade
        std::array<bool, 3> met;
    };
    const Colour green{0, 90, 0, 255}, grey{64, 64, 64, 255};
    // The wish 2, 2, 3 is a bronze spade of grade B. The type has to be the very same, while metal
    // and grade may be better: a steel knife of grade 5 misses the type alone, and a copper spade
    // of grade 1 meets the type alone.
    for (const Case c : {Case{"spade", "steel", 5, {2, 2, 3}, {true, true, true}},  // a better metal and grade
                         Case{"knife", "steel", 5, {2, 2, 3}, {false, true, true}},  // a spade only for a spade
                         Case{"spade", "copper", 1, {2, 2, 3}, {true, false, false}},
                         Case{"spade", "bronze", 3, {2, 2, 3}, {true, true, true}}}) {  // just met
        SCOPED_TRACE(std::string(c.type) + " " + c.metal);
        // All four slots hold the same wish, so the client looked at does not depend on the order
        // of the slots.
        Trader t(test::weaponAt(c.type, c.metal, c.grade, test::storedClients(1, {c.wish, c.wish, c.wish, c.wish})));
        t.visit(market(1));
        const Client& cl = t.client(1);
        const std::string lines[] = {cl.Type, cl.Material, cl.Grade};
        const int flags[] = {cl.TypeMatched, cl.MaterialMatched, cl.GradeMatched};
        for (int i = 0; i < 3; ++i) {
            auto drawn = drawnText(t.rt(), lines[i], cl.x, cl.y);
            ASSERT_TRUE(drawn) << lines[i];
            EXPECT_EQ(drawn->colour, c.met[i] ? green : grey) << lines[i];
            EXPECT_EQ(drawn->mark, c.met[i] ? Mark::Tick : Mark::Cross) << lines[i];
            EXPECT_EQ(flags[i], c.met[i] ? 1 : 0) << lines[i];
        }
        // The price is yellow and has no mark in every case, also when parts of the wish are
        // missed.
        auto price = drawnText(t.rt(), test::whole(cl.Total), cl.x, cl.y);
        ASSERT_TRUE(price);
        EXPECT_EQ(price->colour, (Colour{255, 255, 0, 255}));
        EXPECT_EQ(price->mark, Mark::None);
        EXPECT_EQ(spritesDrawn(t.rt(), cl.sprite, 2), 0) << "not dimmed with a weapon to sell";
    }
}

TEST(MarketClients, APressThatEndsAwayFromTheClientSellsNothing) {
    Trader t(test::weaponAt("knife", "copper", 2));
    t.visit(market(1));
    Client& c = t.client(1);
    // Press and release are sent separately to see the state between them: the picture is at frame
    // 1 while held. The release at another place must put it back to 0 without opening the box
    // that confirms a sale.
    t.scene.ok("press client 0");
    EXPECT_EQ(c.pictureFrame(), 1);
    t.scene.ok("release 240 760");
    t.scene.ok("frames 1");
    EXPECT_EQ(c.pictureFrame(), 0);
    EXPECT_EQ(t.rt().count("buyConfirm"), 0u);
}

// Clients left on a market once the weapon is gone (after a sale) stay dim
// and out of reach, even when a box closing wakes every object.
TEST(MarketClients, WithoutAWeaponClientsAreDimShowNoPriceAndIgnoreTaps) {
    Trader t(test::weaponAt("knife", "copper", 2));
    t.visit(market(1));
    t.gs().CurrentWeaponType = "";
    t.gs().ResetClients1 = 1;  // the clients drawn again, as after a sale
    t.scene.ok("frames 2");
    // The client is fetched after the two frames, so it is one of those drawn without a weapon.
    Client& c = t.client(1);
    EXPECT_EQ(c.Active, 0);
    EXPECT_EQ(c.Total, 0);
    EXPECT_EQ(spritesDrawn(t.rt(), c.sprite, 2), 1);
    // With no weapon the total is 0, and that 0 must not appear as a price.
    EXPECT_FALSE(drawnText(t.rt(), "0", c.x, c.y));
    // Closing this box sets Active back to 1 on the client, so Active alone cannot keep it out of
    // reach. The tap that follows shows that the missing weapon still stops the sale.
    openOkBox(t.scene.session().game, "a", "b", "c");
    t.scene.ok("frames 1");
    t.scene.ok("tap okButton");
    t.scene.ok("frames 2");
    EXPECT_EQ(c.Active, 1) << "the OK woke everything";
    const double gold = t.gs().Gold;
    t.scene.ok("tap client 0");
    EXPECT_EQ(t.rt().count("buyConfirm"), 0u);
    EXPECT_EQ(t.gs().Gold, gold);
    // The mark set to 1 above went back to 0 when the clients were drawn, so a 1 here would mean
    // that a sale had asked for new ones.
    EXPECT_EQ(t.gs().ResetClients1, 0) << "no sale renewed the markets";
}

}  // namespace
}  // namespace ew
