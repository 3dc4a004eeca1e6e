// Scenes of the furnace: loading ore, the minutes shown, the bellows, the gem
// finish, collecting, the notification, the alert elsewhere and the rescue.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/groups.h"
#include "core/message_box.h"
#include "supply/furnace.h"
#include "supply/furnace_alarm.h"
#include "supply/furnace_time.h"
#include "supply/poverty.h"
#include "supply_scene.h"

namespace ew {
namespace {

using test::Supply;

// Ten minutes from 12:55:40 ends at 13:05:40, across the hour. The two packed numbers differ by
// 5000 and not 1000, so code that merely subtracts them fails the tests using this start.
constexpr PackedTime At125540 = 20260310125540;

// Each test gets its own game, opened on the furnace screen. The argument is extra text for the
// stored file, so it must hold whole sections.
struct Furnace : Supply {
    explicit Furnace(const std::string& extra = "") : Supply(extra) { go("furnace"); }
    // Taps the ore row and the smelt box's OK, the clock standing at `now` when the OK lands.
    void smelt(const std::string& row, PackedTime now) {
        scene.ok("tap " + row);
        // A failed ASSERT leaves this helper but not the test that called it. It also needs a
        // function returning void, so smelt cannot hand back a result.
        ASSERT_EQ(rt().count("okCancelBox"), 1u);
        Object* ok = find("okButton");
        // The touch is sent straight to the runtime and the clock set before any frame runs.
        // Frames move the clock, so setting it any earlier would let the finish time drift from
        // `now`.
        rt().touchPress(ok->x, ok->y);
        rt().touchRelease(ok->x, ok->y);
        gs().Time = now;
        scene.ok("frames 2");
    }
    // The daily reminders may be pending as well, so the list is narrowed to the furnace's own
    // tag.
    std::vector<std::string> pendingFurnace() {
        std::vector<std::string> out;
        for (const Notification& n : scene.session().platform.notifications().pending())
            if (n.tag == "furnace") out.push_back(datetime::formatIso(n.at));
        return out;
    }
};

TEST(Furnace, SevenCopperOreAtFurnaceOneTakeTenMinutesAndGiveSevenBars) {
    Furnace f("[resources]\ncopperore=7\ncopper=0\n");
    EXPECT_NE(f.shown("Copper Ore: 7"), nullptr);
    // The time belongs to the metal and the furnace level, not to the amount: 7 ore take 10
    // minutes here, and 3 ore take the same 10 in the midnight test.
    EXPECT_NE(f.shown("10 Minutes"), nullptr);
    f.scene.ok("tap copperOreFurnace");
    EXPECT_EQ(f.boxLines(), (std::vector<std::string>{"Smelt Copper Ore?", "It will take 10 minutes", ""}));
    // Opening the box merely marks the ore as selected. The stock is untouched until the OK, so
    // Cancel has nothing to give back and just clears the selection.
    EXPECT_EQ(f.scene.num("OreSelectedTotal"), 7);
    f.scene.ok("tap cancelButton");
    EXPECT_EQ(f.scene.num("OreSelectedTotal"), 0) << "a Cancel smelts nothing";
    EXPECT_EQ(f.scene.text("OreSelectedType"), "");
    EXPECT_EQ(f.scene.num("CopperOre"), 7);

    f.smelt("copperOreFurnace", At125540);
    EXPECT_EQ(f.scene.text("OreInFurnaceType"), "copper");
    EXPECT_EQ(f.scene.num("OreInFurnaceAmount"), 7);
    EXPECT_EQ(f.scene.num("FurnaceFinishTime"), 20260310130540);
    EXPECT_EQ(f.scene.num("CopperOre"), 0);
    // Each change is checked in memory and in the file: a game closed right after the OK must not
    // lose the load or get its ore back.
    EXPECT_EQ(f.scene.ini("resources", "orefurnacetype"), "copper");
    EXPECT_EQ(f.scene.ini("resources", "orefurnaceamount"), "7");
    EXPECT_EQ(f.scene.ini("resources", "copperore"), "0");
    EXPECT_EQ(f.scene.ini("time", "furnacetime"), "20260310130540");
    EXPECT_NE(f.shown("10 minutes remaining"), nullptr);
    EXPECT_EQ(f.rt().count("bellows"), 1u);
    EXPECT_EQ(f.rt().count("copperOreFurnace"), 0u);

    // Done: the screen is entered again once the clock has passed the finish.
    f.gs().Time = 20260310130540;
    f.go("furnace");
    ASSERT_EQ(f.rt().count("furnaceCollectButton"), 1u);
    EXPECT_EQ(f.rt().count("backButton"), 0u) << "no way out before collecting";
    EXPECT_NE(f.shown("Copper Bars X 7"), nullptr);
    f.scene.ok("tap furnaceCollectButton");
    EXPECT_EQ(f.scene.num("CopperBar"), 7);
    EXPECT_EQ(f.scene.text("OreInFurnaceType"), "");
    // An idle furnace has no type, an amount of 0 and a finish of 0. The finish alone does not
    // tell, since a load finished with gems also has 0 while its bars wait.
    EXPECT_EQ(f.scene.num("FurnaceFinishTime"), 0);
    EXPECT_EQ(f.scene.ini("resources", "copper"), "7");
    EXPECT_EQ(f.scene.ini("resources", "orefurnaceamount"), "0");
    EXPECT_EQ(f.scene.ini("time", "furnacetime"), "0");
    EXPECT_EQ(f.rt().count("backButton"), 1u);
    EXPECT_EQ(f.rt().count("copperOreFurnace"), 1u);
    EXPECT_TRUE(f.pendingFurnace().empty());
}

TEST(Furnace, ALoadAcrossMidnightShowsItsMinutesUntilTheFinishMinute) {
    Furnace f("[resources]\ncopperore=3\n");
    f.smelt("copperOreFurnace", 20260310235800);
    EXPECT_EQ(f.scene.num("FurnaceFinishTime"), 20260311000800);
    EXPECT_NE(f.shown("10 minutes remaining"), nullptr);
    struct Case {
        PackedTime now;
        bool ready;
    } cases[] = {{20260311000000, false}, {20260311000759, false}, {20260311000800, true}};
    // The finish is 00:08:00 on the next day. At midnight and at 00:07:59 the load is still going
    // although the date has changed; at 00:08:00 it is ready. Entering the screen again builds the
    // view for the new time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        f.gs().Time = c.now;
        f.go("furnace");
        EXPECT_EQ(f.rt().count("furnaceCollectButton"), c.ready ? 1u : 0u);
    }
}

TEST(FurnaceTime, MinutesAndTimeLeftCountAcrossHoursDaysMonthsAndYears) {
    // Results are packed too, as minutes then seconds: 941 is 9 minutes 41 seconds. minutesLeft
    // drops the seconds of both times first, so 12:55:59 to 13:05:40 counts as 1000, and 13:05:00
    // to 13:05:40 as 0. Past the finish minutesLeft stays 0 while timeLeft goes negative: 4:20
    // late gives -260, which is 260 seconds.
    struct Case {
        PackedTime now, finish;
        double minutes, left;
    } cases[] = {
        {20260310125540, 20260310130540, 1000, 1000},
        {20260310125559, 20260310130540, 1000, 941},
        {20260310130500, 20260310130540, 0, 40},
        {20260310235800, 20260311000800, 1000, 1000},
        {20260331235500, 20260401000500, 1000, 1000},
        {20261231235930, 20270101000500, 600, 530},
        {20260310130540, 20260310130540, 0, 0},
        {20260310131000, 20260310130540, 0, -260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(furnace::minutesLeft(c.now, c.finish), c.minutes);
        EXPECT_EQ(furnace::timeLeft(c.now, c.finish), c.left);
    }
}

TEST(FurnaceTime, ABellowsTapBorrowsAcrossMinuteHourDayMonthAndYear) {
    // A tap takes four seconds off the finish. Plain subtraction from 13:00:02 would leave 129998
    // in the time digits, which is no time at all; the borrow has to turn it into 125958.
    struct Case {
        PackedTime before, after;
    } cases[] = {
        {20260310130540, 20260310130536},  // within a minute
        {20260310130002, 20260310125958},  // the minute and the hour
        {20260310000001, 20260309235957},  // the day
        {20260301000003, 20260228235959},  // into February's 28th
        {20260501000000, 20260430235956},  // into a 30-day month
        {20260401000000, 20260331235956},  // into a 31-day month
        {20260101000002, 20251231235958},  // the year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(furnace::bellowsTap(c.before), c.after);
    }
}

TEST(Furnace, SeventyFiveBellowsTapsBringTheFinishFiveMinutesForward) {
    Furnace f("[resources]\ncopperore=7\n");
    f.smelt("copperOreFurnace", At125540);
    for (int i = 0; i < 75; ++i) {
        // Each tap runs frames that move the clock, so it is wound back every round. The minutes
        // left then depend on the taps alone: 75 times 4 seconds is 300, which brings 13:05:40 to
        // 13:00:40.
        f.gs().Time = At125540;
        f.scene.ok("tap bellows");
    }
    EXPECT_EQ(f.scene.num("FurnaceFinishTime"), 20260310130040);
    EXPECT_EQ(f.scene.ini("time", "furnacetime"), "20260310130040");
    EXPECT_NE(f.shown("5 minutes remaining"), nullptr);
    EXPECT_EQ(f.rt().count("furnaceGlow"), 1u) << "taps while it plays keep one glow going";
}

TEST(FurnaceTime, TheGemPriceIsATenthOfTheMinutesRoundedAndAtLeastOne) {
    // The time is packed, so 1459 is 14:59, or 14 minutes and 1.4 gems, which rounds to 1. A half
    // goes up: 1500 gives 2 and 2500 gives 3. Whatever would round to 0 still costs 1.
    struct Case {
        double left, price;
    } cases[] = {{1600, 2}, {1459, 1}, {5, 1}, {1500, 2}, {2459, 2}, {2500, 3}, {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(furnace::gemPrice(c.left), c.price) << c.left;
}

TEST(Furnace, GemsFinishTheLoadAtOnceAndTheAlertShowsElsewhere) {
    Furnace f("[resources]\nironore=4\ngems=3\n[unlocks]\niron=1\n");
    f.smelt("ironOreFurnace", At125540);
    f.gs().Time = 20260310125940;  // 8 minutes left
    f.scene.ok("tap speedUpButton");
    ASSERT_EQ(f.rt().count("gemUseBox"), 1u);
    EXPECT_EQ(f.boxLines(), (std::vector<std::string>{"Finish furnace production", "for 1 Gems?", ""}));
    // The box is shared by gem purchases, and this text tells its OK what has been bought.
    EXPECT_EQ(f.scene.text("GemUse"), "furnacefinish");
    f.scene.ok("tap gemOkButton");
    EXPECT_EQ(f.scene.num("Gems"), 2);
    // The finish goes to 0 while the ore stays in the furnace. That pair means done but not
    // collected, and both the ready view and the alert on other screens rest on it.
    EXPECT_EQ(f.scene.num("FurnaceFinishTime"), 0);
    EXPECT_EQ(f.scene.ini("time", "furnacetime"), "0");
    EXPECT_EQ(f.scene.ini("resources", "gems"), "2");
    f.scene.ok("frames 1");
    EXPECT_EQ(f.rt().count("furnaceCollectButton"), 1u) << "the ready view at once";

    // Left uncollected, the bars are announced on the other screens.
    f.go("town");
    auto* alarm = f.find<FurnaceAlarm>("furnaceAlarm");
    ASSERT_NE(alarm, nullptr);
    // The alert is made with the screen but need not show on its first frame, so it is given a
    // second before being looked at.
    f.scene.ok("seconds 1");
    EXPECT_TRUE(alarm->visible);
    f.scene.ok("tap furnaceAlarm");
    EXPECT_EQ(f.scene.screen(), "furnace");
}

// The box asks what the time left costs: 16 minutes, 14:59 and 0:05 left
// (the last across a minute, so the screen does not count it done yet).
TEST(Furnace, TheSpeedUpAsksTheGemsTheTimeLeftCosts) {
    struct Case {
        PackedTime now, finish;
        const char* asked;
    } cases[] = {{20260310124940, 20260310130540, "for 2 Gems?"},
                 {20260310125041, 20260310130540, "for 1 Gems?"},
                 {20260310130557, 20260310130602, "for 1 Gems?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Furnace f("[resources]\nstarmetalore=1\ngems=5\n[unlocks]\nstarmetal=1\n");
        f.smelt("starmetalOreFurnace", At125540);
        // Overwriting the finish makes the time left exact, whatever this metal's own smelting
        // time is.
        f.gs().FurnaceFinishTime = c.finish;
        f.gs().Time = c.now;
        f.go("furnace");
        // Set a second time because entering the screen runs frames. The first setting decides
        // which view is built, this one the price worked out on the tap.
        f.gs().Time = c.now;
        f.scene.ok("tap speedUpButton");
        EXPECT_EQ(f.scene.text("OKBoxText2"), c.asked);
        // Index 4 is the digit after "for ", so this ties the amount to be charged to the amount
        // shown. It works for prices of one digit.
        EXPECT_EQ(f.scene.num("GemUseAmount"), c.asked[4] - '0');
    }
}

TEST(Furnace, TooFewGemsFinishNothing) {
    Furnace f("[resources]\ncopperore=2\ngems=1\n");
    f.smelt("copperOreFurnace", At125540);  // 10 minutes: 1 gem
    f.gs().Time = 20260310124040;           // wound back: 25 minutes left, 3 gems
    // One gem would have paid for the load as it started. At 25 minutes the price is 3, so a
    // refusal shows that the cost is worked out at the tap and not when the load went in. No box
    // is opened at all.
    f.gs().FurnaceFinishTime = 20260310130540;
    f.scene.ok("tap speedUpButton");
    EXPECT_EQ(f.rt().count("gemUseBox"), 0u);
    EXPECT_EQ(f.scene.num("Gems"), 1);
}

// The view is made only on events: a load that finished while it was shown
// is collected for nothing, never sped up for a gem.
TEST(Furnace, ASpeedUpOnALoadAlreadyDoneShowsTheBarsForNothing) {
    Furnace f("[resources]\ncopperore=2\ngems=5\n");
    f.smelt("copperOreFurnace", At125540);
    ASSERT_EQ(f.rt().count("speedUpButton"), 1u);
    // Five seconds past the finish, with the view from before still up. The gems would cover the
    // price, so it is the finished load and not a lack of gems that keeps the box away.
    f.gs().Time = 20260310130545;
    f.scene.ok("tap speedUpButton");
    EXPECT_EQ(f.rt().count("gemUseBox"), 0u);
    EXPECT_EQ(f.scene.num("Gems"), 5);
    // The tap asks for the view to be made again, and the new buttons are there after the next
    // frame.
    f.scene.ok("frames 1");
    EXPECT_EQ(f.rt().count("furnaceCollectButton"), 1u);
    EXPECT_EQ(f.rt().count("speedUpButton"), 0u);
}

TEST(Furnace, TheNotificationIsKeptForTheFinishAndGoesWithTheBars) {
    // This scene starts the calendar itself at the wanted time instead of winding the game clock
    // as the fixture does. The notification is measured against the calendar, so the two have to
    // agree.
    test::Scene scene({.clock = "2026-03-10T12:55:40Z",
                       .configIni = test::PastFirstVisits + "[resources]\ncopperore=7\n"});
    scene.startUp();
    Runtime& rt = scene.session().runtime;
    rt.gotoScreen("furnace");
    scene.ok("frames 2");
    scene.ok("tap copperOreFurnace");
    scene.ok("tap okButton");
    scene.ok("frames 1");
    const PackedTime finish = scene.num("FurnaceFinishTime");
    auto pending = [&] {
        std::vector<Notification> out;
        for (const Notification& n : scene.session().platform.notifications().pending())
            if (n.tag == "furnace") out.push_back(n);
        return out;
    };
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].title, "The Furnace is done!");
    const DateTime first = pending()[0].at;
    // The tolerance is a tenth of a minute, six seconds, to cover the frames run since the OK.
    EXPECT_NEAR(datetime::minutesBetween(scene.session().platform.calendar().now(), first), 10, 0.1);
    // Kept anew every 5 seconds, never doubled.
    scene.ok("seconds 11");
    EXPECT_EQ(pending().size(), 1u);
    // Collected: nothing stays pending.
    scene.gs().Time = finish;
    rt.gotoScreen("furnace");
    scene.ok("frames 2");
    scene.ok("tap furnaceCollectButton");
    EXPECT_TRUE(pending().empty());
    // The next load, on the same visit, is kept in its turn.
    scene.gs().CopperOre = 3;
    // The ore was put in behind the screen's back; a frame lets the row take up the new amount
    // before it is tapped.
    scene.ok("frames 1");
    scene.ok("tap copperOreFurnace");
    scene.ok("tap okButton");
    scene.ok("frames 1");
    EXPECT_EQ(pending().size(), 1u);
}

TEST(Furnace, ARestartMidSmeltingKeepsTheLoadAndItsFinish) {
    Furnace f("[resources]\nbronzeore=5\n[unlocks]\nbronze=1\n");
    f.smelt("bronzeOreFurnace", At125540);
    const double finish = f.scene.num("FurnaceFinishTime");
    f.scene.relaunch();
    f.scene.startUp();
    EXPECT_EQ(f.scene.text("OreInFurnaceType"), "bronze");
    EXPECT_EQ(f.scene.num("OreInFurnaceAmount"), 5);
    // The finish is kept as a point in time and not as minutes left, so it must come back
    // unchanged however long the restart took.
    EXPECT_EQ(f.scene.num("FurnaceFinishTime"), finish);
}

TEST(Furnace, ALockedRowTellsWhyAndItsOkSmeltsNothing) {
    Furnace f("[resources]\ncopperore=4\nstarmetalore=3\nbronzeore=0\n[unlocks]\nbronze=1\n");
    // Image 2 is how a row looks while its metal is locked, even with ore in stock.
    EXPECT_EQ(f.find<ShopItem>("starmetalOreFurnace")->CurrentImage, 2);
    f.scene.ok("tap starmetalOreFurnace");
    EXPECT_EQ(f.boxLines(), (std::vector<std::string>{"To unlock this you'll need to", "sell the best weapon of the",
                                                       "weakest metal: AA Copper Greatsword."}));
    // This OK has the same name as the one in the smelting box, so the test makes sure that
    // closing an explanation is not taken for consent to smelt.
    f.scene.ok("tap okButton");
    f.scene.ok("frames 2");
    EXPECT_EQ(f.scene.text("OreInFurnaceType"), "");
    EXPECT_EQ(f.scene.num("StarmetalOre"), 3);
    // A metal without ore ignores taps.
    f.scene.ok("tap bronzeOreFurnace");
    // The sum is 0 only if neither kind of box was opened.
    EXPECT_EQ(f.rt().count("okBox") + f.rt().count("okCancelBox"), 0u);
}

TEST(Poverty, TheRescueComesOnlyToAPlayerWithNothingToWork) {
    // The rescue needs less than 30 gold, no weapon, and fewer than two pieces of usable metal.
    // The first two rows differ by a single gold. Bars of a locked metal do not count, since they
    // cannot be worked, but ore already in the furnace does, locked or not.
    struct Case {
        const char* name;
        std::string stored;
        bool rescued;
    } cases[] = {
        {"29 gold and one copper bar", "[resources]\ngold=29\ncopper=1\n", true},
        {"30 gold", "[resources]\ngold=30\ncopper=1\n", false},
        {"a weapon on the anvil",
         "[resources]\ngold=0\ncopper=0\n[weapon]\ntype=\"knife\"\nmaterial=\"copper\"\nmatquality=1\ngrade=\"F\"\n"
         "gradequality=0\nmass=2\n[edges]\nedges=2\n",
         false},
        {"two ore of a locked metal in the furnace",
         "[resources]\ngold=0\ncopper=0\norefurnacetype=\"iron\"\norefurnaceamount=2\n", false},
        {"two bars of an open metal", "[resources]\ngold=0\ncopper=0\nbronze=2\n[unlocks]\nbronze=1\n", false},
        {"two bars of a locked metal", "[resources]\ngold=0\ncopper=0\nbronze=2\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The anvil, where the game starts, carries the rescue.
        Supply s(c.stored);
        s.scene.ok("frames 2");
        EXPECT_EQ(s.rt().count("okBox"), c.rescued ? 1u : 0u);
        // The remaining rows are done here: no box means no gift, and there is nothing to dismiss.
        if (!c.rescued) continue;
        EXPECT_EQ(s.boxLines(), (std::vector<std::string>{"How did you run out of resources?",
                                                           "Anyway, you manage to scrounge up two",
                                                           "copper ore. Head to the furnace!"}));
        EXPECT_EQ(s.scene.num("CopperOre"), 2);
        EXPECT_EQ(s.scene.ini("resources", "copperore"), "2");
        s.scene.ok("tap okButton");
        // Gold is still below 30 after the OK, so these frames show that the two ore just given
        // are enough to keep the rescue from coming again.
        s.scene.ok("frames 5");
        EXPECT_EQ(s.rt().count("okBox"), 0u) << "once";
        EXPECT_EQ(s.scene.num("CopperOre"), 2);
    }
}

// A player with nothing and the first daily bonus due: the rescue and the
// bonus's paragraph come one after the other, never one box over another, and
// the anvil stays silent under the second.
TEST(Poverty, TheRescueAndTheFirstBonusOpenOneAtATime) {
    test::Scene s({.configIni = "[game]\ntutorial=22\nfirsttimebonus=1\n[time]\nnextbonustime=20260101000000\n"
                                "[resources]\ngold=0\ncopper=0\n"});
    s.startUp();
    Runtime& rt = s.session().runtime;
    std::vector<std::string> shown;
    // The test does not fix which box comes first. Each round notes what it found and closes it,
    // and the sort at the end makes either order pass.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        s.ok("frames 2");
        // The group holds the frame of every open box, so a size of 2 would mean one lies over the
        // other.
        ASSERT_EQ(rt.group(groups::BoxFrame).size(), 1u);
        const bool rescue = rt.count("okBox") == 1;
        shown.push_back(rescue ? "rescue" : "bonus");
        if (!rescue) {
            // The back button serves as the sign for the anvil as a whole: 0 while it is silenced,
            // 1 once it takes taps again.
            EXPECT_EQ(rt.find("backButton")->Active, 0);
        }
        // Three more frames under the open box give the waiting one its chance to break in.
        s.ok("frames 3");
        ASSERT_EQ(rt.group(groups::BoxFrame).size(), 1u) << "the other waits";
        if (!rescue) {
            EXPECT_EQ(rt.find("backButton")->Active, 0) << "nothing woke the anvil under the paragraph";
        }
        // The two boxes name their OK buttons differently, so the tap has to fit the one that is
        // up.
        s.ok(rescue ? "tap okButton" : "tap okInfoButton");
    }
    s.ok("frames 3");
    EXPECT_TRUE(rt.group(groups::BoxFrame).empty());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"bonus", "rescue"}));
    EXPECT_EQ(s.num("CopperOre"), 2);
    EXPECT_EQ(s.num("FirstTimeBonus"), 0);
    EXPECT_EQ(rt.find("backButton")->Active, 1);

    // The bonus falling due under a box already up waits for it too.
    test::Scene later({.configIni = "[game]\ntutorial=22\nfirsttimebonus=1\n[time]\nnextbonustime=20990101000000\n"});
    later.startUp();
    later.ok("frames 2");
    Runtime& r = later.session().runtime;
    ASSERT_TRUE(r.group(groups::BoxFrame).empty());
    openOkBox(later.session().game, "Your apprentice", "sharpened the blade", "by 300");
    // The date moves from 2099 into the past while the box is open, which makes the bonus due at a
    // moment the test chooses.
    later.gs().NextBonusTime = 20260101000000;
    later.ok("frames 3");
    EXPECT_EQ(r.group(groups::BoxFrame).size(), 1u);
    // Still 1: waiting must not use up the first bonus, or its paragraph would never be shown.
    EXPECT_EQ(later.num("FirstTimeBonus"), 1);
    later.ok("tap okButton");
    later.ok("frames 2");
    EXPECT_EQ(r.count("infoBox"), 1u);
    EXPECT_EQ(r.find("backButton")->Active, 0) << "the OK's wake left the paragraph's silence alone";
}

}  // namespace
}  // namespace ew
