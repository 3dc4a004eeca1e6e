// Scenes of the market selection and the market screens: the entrances open
// and locked, the empty square, the daily renewal, and the reset button's
// count-down with its free and paid renewals.
#include <gtest/gtest.h>

#include "market/market_screens.h"
#include "market/reset_button.h"
#include "market_scene.h"

namespace ew {
namespace {

using test::market;
using test::Trader;

// Scene options that differ from the defaults only in the starting clock, given as a UTC time such
// as 2026-03-10T10:04:50Z.
test::SceneOptions at(const char* clock) {
    test::SceneOptions o;
    o.clock = clock;
    return o;
}

TEST(MarketScreens, ALockedEntranceTellsWhatItTakesAndChangesNothingElse) {
    // The guild's key opens market 3 beside market 1, which needs none, so open and locked
    // entrances stand side by side. The knife is needed for the last step, since without a weapon
    // the guild would show its empty square.
    Trader t(test::weaponAt("knife", "copper", 2, "[unlocks]\nhuntersguild=1\n"));
    t.toMarkets();
    // Indexed by market number less one. The empty entries belong to the open markets 1 and 3 and
    // are never compared.
    const std::vector<std::string> requirements[] = {
        {}, {"To sell here you'll need", "to sell a weapon grade", "AA."}, {},
        {"To sell here you'll need", "to be a wealthy trader.", "Own at least 1000 Gold."},
        {"To sell here you'll need", "to sell a Mithril Broadsword", "grade AB or better."}};
    for (const MarketInfo& m : markets::all) {
        SCOPED_TRACE(m.screen);
        const bool locked = m.number == 2 || m.number >= 4;
        Object* entry = t.rt().find(std::string(m.entryButton));
        EXPECT_EQ(entry->pictureFrame(), locked ? 2 : 0);
        if (!locked) continue;
        // Press and release are separate steps so the picture can be checked in between; a button
        // that swapped to a pressed picture would lose its padlock there.
        t.scene.ok("press " + std::string(m.entryButton));
        EXPECT_EQ(entry->pictureFrame(), 2) << "the padlock stays while pressed";
        t.scene.ok("release " + std::string(m.entryButton));
        t.scene.ok("frames 1");
        EXPECT_EQ(t.boxLines(), requirements[m.number - 1]);
        EXPECT_EQ(t.scene.screen(), "market");
        // Market 1 is open, so only the box can be what stops this tap. The same entrance would
        // otherwise lead straight into the Rural Commons.
        t.scene.ok("tap ruralCommonsButton");
        EXPECT_EQ(t.scene.screen(), "market") << "the entrances are quiet under the box";
        t.scene.ok("tap okButton");
        t.scene.ok("frames 1");
        EXPECT_EQ(entry->pictureFrame(), 2);
    }
    t.scene.ok("tap huntersGuildButton");
    EXPECT_EQ(t.scene.screen(), "huntersGuild") << "after the OK the entrances react again";
}

// Four keys open all five markets, as the first has no key of its own. No weapon is stored, which
// is what sends each visit to the empty square.
std::string PastTutorialAllOpen() {
    return test::PastTutorial + "[unlocks]\ncitysquare=1\nhuntersguild=1\nmilitiabarracks=1\ndukescourt=1\n";
}

TEST(MarketScreens, WithoutAWeaponEachOpenMarketShowsItsEmptySquare) {
    Trader t(PastTutorialAllOpen());
    for (const MarketInfo& m : markets::all) {
        SCOPED_TRACE(m.screen);
        t.toMarkets();
        t.scene.ok("tap " + std::string(m.entryButton));
        t.scene.ok("frames 1");
        EXPECT_EQ(t.scene.screen(), "emptyMarket");
        // All markets share the one emptyMarket screen, so the number kept in MarketChoice and the
        // title and trade lines are what tell them apart.
        EXPECT_EQ(t.gs().MarketChoice, m.number);
        EXPECT_TRUE(t.shows(std::string(m.title)));
        EXPECT_TRUE(t.shows(markets::NoCustomers));
        EXPECT_TRUE(t.shows(std::string(m.trade)));
        t.scene.ok("tap backButton");
    }
}

TEST(MarketScreens, ANewPlayersFirstVisitRenewsRecordsTheTimeAndCountsAnHourDown) {
    Trader t(test::weaponAt("knife", "copper", 2));
    EXPECT_EQ(t.gs().LastResetTime, 0);
    t.visit(market(1));
    // The scene starts at 14:30:00 and the walk takes some frames, so the recorded time is only
    // held to that minute. Packed times read year, month, day, hour, minute, second, which lets
    // plain number comparison order them.
    EXPECT_GE(t.gs().LastResetTime, 20260310143000);
    EXPECT_LT(t.gs().LastResetTime, 20260310143100);
    EXPECT_EQ(t.scene.ini("time", "resettime"), test::whole(t.gs().LastResetTime));
    t.scene.ok("frames 1");
    EXPECT_TRUE(t.shows("Reset available in: "));
    EXPECT_TRUE(t.shows("60 minutes"));
}

TEST(MarketScreens, TheNextFreeRenewalIsAnHourAfterTheLastAcrossDaysAndMonths) {
    struct Case {
        PackedTime last, due;
    };
    // An hour is 10000 in packed form, and the sum must carry: 23:30 on 31 January becomes 00:30
    // on 1 February. A last renewal of 0, meaning none yet, gives 10000, earlier than any real
    // date, so the free renewal is due at once.
    for (const Case c : {Case{20260310104500, 20260310114500}, Case{20260131233000, 20260201003000},
                         Case{20261231230000, 20270101000000}, Case{0, 10000}}) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(markets::nextFreeRenewal(c.last), c.due);
    }
    struct Span {
        PackedTime now, due;
        double minutes;
    };
    // A last renewal in the future (a clock set back) keeps the free one further off than an hour.
    for (const Span s : {Span{20260310100500, 20260310102030, 16}, Span{20260310101945, 20260310102030, 1},
                         Span{20260310100000, 20260310123000, 150},
                         Span{20260310100000, 20260310110000, 60}, Span{20260131235930, 20260201000000, 1}}) {
        SCOPED_TRACE(s.now);
        EXPECT_EQ(markets::minutesUntil(s.now, s.due), s.minutes);
    }
}

// Frames until the game clock reads the moment (it moves a second a tick).
void untilTime(Trader& t, PackedTime when) {
    // The cap of 72000 frames is twenty minutes at sixty frames a second, enough for the longest
    // wait here, just under fifteen minutes. Without it a stopped clock would hang the test.
    for (int i = 0; i < 60 * 60 * 20 && t.gs().Time < when; ++i) t.scene.ok("frames 1");
    // Asking for the exact second also catches a moment already past when the wait began. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(t.gs().Time, when);
}

TEST(MarketScreens, TheResetButtonCountsDownAndRenewsForFreeWhenItsHourIsUp) {
    // The last renewal at 09:20:30: the free one is due at 10:20:30.
    Trader t(test::weaponAt("knife", "copper", 2, "[time]\nresettime=20260310092030\n[resources]\ngems=0\n"),
             at("2026-03-10T10:04:50Z"));
    t.visit(market(1));
    auto& button = *t.rt().find<ResetClientsButton>("resetClientsButton");
    // The clock starts ten seconds early to leave room for the walk to the market, so the wait
    // begins before its target. At 10:05:01 about fifteen and a half minutes remain, shown as 16.
    untilTime(t, 20260310100500);
    t.scene.ok("frames 61");  // the button looks once a second
    EXPECT_TRUE(t.shows("Reset available in: "));
    EXPECT_TRUE(t.shows("16 minutes"));
    EXPECT_EQ(button.pictureFrame(), 2) << "no free renewal and no gems to pay";
    // With no gems and no free renewal the tap must do nothing, not even open the box that asks
    // for a gem.
    t.scene.ok("tap resetClientsButton");
    EXPECT_EQ(t.rt().count("gemUseBox"), 0u);
    untilTime(t, 20260310101945);
    t.scene.ok("frames 61");
    EXPECT_TRUE(t.shows("1 minute"));
    untilTime(t, 20260310102030);
    t.scene.ok("frames 61");
    EXPECT_TRUE(t.shows("Reset available now"));
    EXPECT_EQ(button.Ready, 1);
    EXPECT_EQ(button.pictureFrame(), 1);
    // The wishes are copied out before the tap, since the renewal changes the clients; the copy is
    // what the new draw is compared with.
    const auto before = t.wishes();
    t.scene.ok("tap resetClientsButton");
    EXPECT_EQ(button.Ready, 0);
    EXPECT_EQ(button.pictureFrame(), 0);
    // The renewal counts from the moment of the tap, not from 10:20:30 when it fell due, so
    // waiting longer moves the next one back too.
    EXPECT_EQ(t.gs().LastResetTime, t.gs().Time);
    EXPECT_EQ(t.scene.ini("time", "resettime"), test::whole(t.gs().Time));
    for (int m = 2; m <= markets::Count; ++m) EXPECT_EQ(t.scene.ini("market", "reset" + test::whole(m)), "1") << m;
    EXPECT_EQ(t.scene.ini("market", "reset1"), "0") << "the shown market drew its clients at once";
    EXPECT_NE(t.wishes(), before);
    t.scene.ok("seconds 1");
    // A second later 59 minutes and 59 seconds remain, which round up to 60.
    EXPECT_TRUE(t.shows("60 minutes")) << "the next one is an hour later";
}

// A free renewal taken just before midnight on the last day of a month is due
// an hour later on the first of the next; the button counts down across it.
TEST(MarketScreens, AFreeRenewalIsDueAnHourLaterAcrossTheMonthEnd) {
    // The last renewal at 22:20 makes the free one due at 23:20, so it is ready as the scene opens
    // at 23:59:20. It is also under a day old, so the daily renewal stays out of the way.
    Trader t(test::weaponAt("knife", "copper", 2, "[time]\nresettime=20260131222000\n"), at("2026-01-31T23:59:20Z"));
    t.visit(market(1));
    auto& button = *t.rt().firstOf<ResetClientsButton>();
    t.scene.ok("frames 61");
    ASSERT_EQ(button.Ready, 1);
    t.scene.ok("tap resetClientsButton");
    const PackedTime taken = t.gs().LastResetTime;
    EXPECT_GE(taken, 20260131235920);
    // The bound is midnight written as hour 24 of the same day, so the test stops being
    // meaningful, and fails here, if the tap slips into February.
    EXPECT_LT(taken, 20260131240000);
    // Adding 10000 to 23:59:30, say, gives 24:59:30 on the 31st, and normalising turns that into
    // 00:59:30 on 1 February.
    EXPECT_EQ(markets::nextFreeRenewal(taken), normalisePackedTime(taken + 10000));
    untilTime(t, 20260201000010);
    t.scene.ok("frames 61");
    EXPECT_EQ(button.Ready, 0) << "past midnight the renewal is still an hour off";
    EXPECT_TRUE(t.shows("60 minutes"));
}

TEST(MarketScreens, ThePaidRenewalNeedsTwoGemsAndCostsOne) {
    // The last renewal at 14:00 puts the free one at 15:00, so all taps here, at 14:30 and 14:45,
    // can only be paid ones.
    Trader t(test::weaponAt("knife", "copper", 2, test::RenewedToday + "[resources]\ngems=2\n"));
    t.visit(market(1));
    t.scene.ok("frames 1");
    auto& button = *t.rt().find<ResetClientsButton>("resetClientsButton");
    EXPECT_EQ(button.pictureFrame(), 0);
    t.scene.ok("tap resetClientsButton");
    EXPECT_EQ(t.boxLines(), (std::vector<std::string>{"Reset all market clients", "for 1 Gems?", ""}));
    EXPECT_EQ(t.gs().GemUse, "clientreset");
    EXPECT_EQ(t.client(1).Active, 0);
    // Time moves on while the box is open. The recorded renewal must be the time of the OK, not of
    // the question, and 14:45 is still too early for a free one.
    t.scene.ok("clock 2026-03-10T14:45:00Z");
    t.scene.ok("seconds 1");
    t.scene.ok("tap gemOkButton");
    EXPECT_EQ(t.gs().Gems, 1);
    EXPECT_EQ(t.scene.ini("resources", "gems"), "1");
    EXPECT_EQ(t.gs().LastResetTime, t.gs().Time);
    EXPECT_EQ(t.scene.ini("time", "resettime"), test::whole(t.gs().Time));
    for (int m = 2; m <= markets::Count; ++m) EXPECT_EQ(t.scene.ini("market", "reset" + test::whole(m)), "1") << m;
    EXPECT_EQ(button.pictureFrame(), 2) << "one gem left: no more paid renewals";
    // One gem would cover the price of 1, yet the button asks for two in hand, so the tap opens no
    // box and the last gem stays.
    t.scene.ok("tap resetClientsButton");
    EXPECT_EQ(t.rt().count("gemUseBox"), 0u);
    EXPECT_EQ(t.gs().Gems, 1);
}

TEST(MarketScreens, TheDailyRenewalComesWithTheFirstVisitOfANewDay) {
    struct Case {
        const char* last;
        const char* clock;
        bool renews;
        // Marks the row where nothing is renewed but the stored time, lying too far ahead, is
        // replaced by the present one.
        bool heldToNow = false;
    };
    // The day is not carried: a renewal on the last day of a month is a day
    // old from the first moment of the next.
    for (const Case c : {Case{"20260331180000", "2026-04-01T00:00:00Z", true},
                         Case{"20260331180000", "2026-03-31T23:59:00Z", false},
                         Case{"20260410180000", "2026-04-11T17:59:00Z", false},
                         Case{"20260410180000", "2026-04-11T18:00:00Z", true},
                         // A renewal recorded in the future (a clock set back) is brought back to
                         // the start: the next comes a day later, not a day after the future one.
                         Case{"20260412090000", "2026-04-11T18:00:00Z", false, true},
                         Case{"20260412090000", "2026-04-13T08:59:00Z", false}}) {
        SCOPED_TRACE(std::string(c.last) + " then " + c.clock);
        // Every market starts with its flag at 0, so a 1 found later can only come from the daily
        // renewal.
        Trader t(test::weaponAt("knife", "copper", 2,
                                std::string("[time]\nresettime=") + c.last +
                                    "\n[market]\nreset1=0\nreset2=0\nreset3=0\nreset4=0\nreset5=0\n"),
                 at(c.clock));
        // The walk stops at the selection and enters no market, because a market entered would
        // draw its clients and clear its own flag.
        t.toMarkets();
        const double now = t.gs().Time;
        // A renewal and a time held back both record the present; otherwise the stored value must
        // come through unchanged. Fourteen digits fit a double exactly, so equality is fair.
        EXPECT_EQ(t.gs().LastResetTime, c.renews || c.heldToNow ? now : std::stod(c.last));
        EXPECT_EQ(t.gs().ResetClients3, c.renews ? 1 : 0);
        EXPECT_EQ(t.scene.ini("market", "reset5"), c.renews ? "1" : "0");
    }
}

TEST(MarketScreens, TheFirstMarketMarkedByTheTutorialMovesItOn) {
    Trader t(test::weaponAt("knife", "copper", 2));
    t.toMarkets();
    // The save is past the tutorial, so the mark is set by hand on the entrance. The tap must do
    // both things: enter the market and move the step on by one, in memory and in the file.
    t.rt().find<MarketEntry>("ruralCommonsButton")->TutorialGo = 1;
    const double step = t.gs().TutorialStep;
    t.scene.ok("tap ruralCommonsButton");
    EXPECT_EQ(t.scene.screen(), "ruralCommons");
    EXPECT_EQ(t.gs().TutorialStep, step + 1);
    EXPECT_EQ(t.scene.ini("game", "tutorial"), test::whole(step + 1));
}

}  // namespace
}  // namespace ew
