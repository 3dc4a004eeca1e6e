// Start-up scenes: a new player's first start, a returning player's file, a
// damaged file, the clock tick, and the trip to the background and back.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>

#include "core/packed_time.h"
#include "core/save_keys.h"
#include "forge_scene.h"
#include "harness.h"
#include "platform/ini_store.h"

namespace ew {
namespace {

using test::readFile;
using test::Scene;
using test::SceneOptions;

// Scenes built from this start with the given text as their config.ini and keep the default for
// the other options, the clock included. Tests that do date arithmetic against such a scene depend
// on that default.
SceneOptions withConfig(std::string ini) {
    SceneOptions o;
    o.configIni = std::move(ini);
    return o;
}

TEST(FirstStart, WritesEveryKeyWithItsNewPlayerValueAndShowsTheAnvil) {
    Scene s;
    s.startUp();
    IniDocument doc = IniDocument::parse(readFile(s.configPath()));
    // Walking the key table rather than a list kept here means a key added to the table is checked
    // as well, without a change to this test.
    for (const SaveKey& k : save::keys()) {
        const auto* e = doc.find(std::string(k.section), std::string(k.key));
        // The saved clients are written when a market makes them.
        if (!k.loaded) {
            EXPECT_EQ(e, nullptr) << k.section << "/" << k.key;
            continue;
        }
        // This has to be an ASSERT, because the checks below read through e and a missing key
        // would leave it null.
        ASSERT_NE(e, nullptr) << k.section << "/" << k.key;
        // Text keys are compared as stored, numbers after parsing, so the way a number is written
        // does not matter. A key of another first-start kind gets no more than the presence check
        // above.
        if (k.isText()) {
            EXPECT_EQ(e->value, k.newPlayerText) << k.key;
        } else if (k.firstStart == FirstStart::Default || k.firstStart == FirstStart::Recounted) {
            EXPECT_EQ(IniStore::parseNumber(e->value), k.newPlayer) << k.section << "/" << k.key;
        }
    }
    EXPECT_EQ(doc.find("game", "resetgame"), nullptr);
    EXPECT_EQ(doc.find("Save", "Desc"), nullptr);
    EXPECT_EQ(s.ini("weapon", "bonuspointstotal"), "1");
    EXPECT_EQ(s.ini("unlocks", "totalunlocks"), "0");
    EXPECT_EQ(s.ini("market", "reset6"), "1");
    EXPECT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.num("Gold"), 100);
    EXPECT_EQ(s.num("GameRun"), 1);
}

struct FirstStartTimes {
    const char* clock;
    double nextBonus;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case is named by its raw bytes instead of its clock.
void PrintTo(const FirstStartTimes& t, std::ostream* os) { *os << t.clock; }

class FirstStartBonus : public ::testing::TestWithParam<FirstStartTimes> {};

// Times are packed as year, month, day, hour, minute, second. The start spends one second on the
// entry screen, so a clock of 14:29:59 gives 143000. The day is added to the day field with no
// carry into the month: 31 January gives 20260132143000.
TEST_P(FirstStartBonus, TheNextDailyBonusIsADayAfterTheStart) {
    SceneOptions o;
    o.clock = GetParam().clock;
    Scene s(o);
    s.startUp();
    EXPECT_EQ(s.num("NextBonusTime"), GetParam().nextBonus);
    EXPECT_EQ(s.ini("time", "nextbonustime"), IniStore::formatNumber(GetParam().nextBonus));
}

INSTANTIATE_TEST_SUITE_P(Dates, FirstStartBonus,
                         ::testing::Values(FirstStartTimes{"2026-03-10T14:29:59Z", 20260311143000},
                                           FirstStartTimes{"2026-01-31T14:29:59Z", 20260132143000}));

// A shell that fetches the screens' art while the entry screen waits.
class FetchingShell final : public SystemUi {
public:
    void openWebPage(const std::string&) override {}
    void alert(const std::string&) override {}
    bool artLoaded() const override { return loaded; }
    bool loaded = false;
};

TEST(FirstStart, TheEntryScreenWaitsItsSecondAndForTheShellsArt) {
    struct Case {
        int artAfterFrames;  // the shell has its art from the frame after these
        int anvilAfter;      // the frames run until the anvil is shown
    };
    // A second of frames, however early the art; longer only if it is late.
    for (const Case c : {Case{0, 60}, Case{59, 60}, Case{60, 61}, Case{300, 301}}) {
        Scene s;
        auto shell = std::make_unique<FetchingShell>();
        // The reference is taken before the pointer is moved away. The move hands over ownership
        // and leaves the object where it is, so the test can go on switching the art while the
        // platform owns the shell.
        FetchingShell& fetching = *shell;
        s.session().platform.setSystemUi(std::move(shell));
        int frame = 0;
        // The limit of 400 ends the loop if the anvil never comes; the slowest case needs 301. The
        // counter goes up after a frame has run and before the screen is looked at, so it ends as
        // the number of frames run.
        for (; frame < 400 && s.screen() != "smith"; ++frame) {
            // Set before the frame runs, so index 59 is the 60th frame. Art after 59 frames is
            // there in time for the 60th and costs nothing; art after 60 is first seen by the
            // 61st, which gives 61.
            fetching.loaded = frame >= c.artAfterFrames;
            s.ok("frames 1");
            if (s.screen() == "first") {
                EXPECT_EQ(s.num("GameRun"), 0) << "the save is read only past the entry";
            }
        }
        EXPECT_EQ(frame, c.anvilAfter) << "art after " << c.artAfterFrames << " frames";
        EXPECT_EQ(s.screen(), "smith");
    }
}

TEST(FirstStart, SchedulesBothDailyRemindersOnceAndSetsTheReviewDate) {
    Scene s;
    s.startUp();
    // The start is complete at 14:30:01, one second after the clock began. The first reminder is
    // 24 hours later, the second 42 hours later, at 08:30:01 on the day after that.
    auto pending = s.ok("notifications")["notifications"];
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]["tag"], "daily1");
    EXPECT_EQ(pending[0]["title"], "Daily Bonus!");
    EXPECT_EQ(pending[0]["text"], "Get a free Stone Bonus from the Docks.");
    EXPECT_EQ(pending[0]["at"], "2026-03-11T14:30:01Z");
    EXPECT_EQ(pending[1]["tag"], "daily2");
    EXPECT_EQ(pending[1]["at"], "2026-03-12T08:30:01Z");
    // Calendar times are counted in days, so 1.0 / 86400 allows one second of difference.
    EXPECT_NEAR(s.num("LastReviewTime"), *datetime::parseIso("2026-03-10T14:30:01Z"), 1.0 / 86400);

    s.relaunch();
    s.startUp();
    EXPECT_EQ(s.ok("notifications")["notifications"].size(), 2u) << "a second start schedules none";

    // A used file that lost its "nextbonustime" counts as a first start; the
    // reminders kept from the last run are replaced, not doubled.
    const std::string file = readFile(s.configPath());
    const auto at = file.find("nextbonustime=");
    ASSERT_NE(at, std::string::npos);
    // Cuts out exactly one line, from the key up to and including its line break. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before the
    // relaunch reads it.
    std::ofstream(s.configPath(), std::ios::trunc) << file.substr(0, at) + file.substr(file.find('\n', at) + 1);
    s.relaunch();
    s.startUp();
    pending = s.ok("notifications")["notifications"];
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]["tag"], "daily1");
    EXPECT_EQ(pending[1]["tag"], "daily2");
}

TEST(Load, ValuesAreFlooredDefaultedAndRecounted) {
    Scene s(withConfig(
        "[resources]\ngold=150.9\ngems=-1\nfurnace=3\n"
        "[stats]\nrenown=-0.5\n"
        "[unlocks]\ntotalunlocks=5\nspade=1\nbronze=1\niron=1\nmedsand=1\nfurnace2=1\ncitysquare=1\napprentice1=1\n"
        "spadepurchased=1\nstone=4\n"
        "[game]\nreviewed=1\n"));
    // Gold 150.9 is floored to 150. A count of -1 is taken as absent, so the gems go back to the
    // new player's 10, and that replacement is written to the file.
    s.startUp();
    EXPECT_EQ(s.num("Gold"), 150);
    EXPECT_EQ(s.ini("resources", "gold"), "150.9") << "a value read is not rewritten";
    EXPECT_EQ(s.num("Gems"), 10);
    EXPECT_EQ(s.ini("resources", "gems"), "10");
    EXPECT_EQ(s.num("Renown"), 0) << "floored to -1, then taken as absent";
    // The stored 5 is ignored and the flags are counted: spade, bronze, iron, medsand, furnace2,
    // citysquare and apprentice1 make 7. The purchase flag and the stone level do not count as
    // unlocks.
    EXPECT_EQ(s.num("TotalUnlocks"), 7);
    EXPECT_EQ(s.ini("unlocks", "totalunlocks"), "7");
    // The file holds no bar times; they follow from the furnace level. Copper takes 8 minutes at
    // level 3 here, and 6 at level 5 in the damaged-file cases.
    EXPECT_EQ(s.num("CopperBarTime"), 8);
    EXPECT_EQ(s.num("StarmetalBarTime"), 14);
    EXPECT_EQ(s.num("Reviewed"), 1);
    EXPECT_EQ(s.num("CurrentStoneUnlocked"), 4);
}

// The stone display zeroes the bonus bar's length once both pools are
// empty; the load takes that 0 as it is, so a start leaves the key alone.
TEST(Load, TheBonusBarsLengthStaysAsTheStoneDisplayLeftItAcrossStarts) {
    Scene s(withConfig(test::storedKnife(10, 5, 5)));
    s.startUp();
    s.ok("seconds 2");
    // An ASSERT, since the starts below prove nothing unless the stored length has already reached
    // 0.
    ASSERT_EQ(s.ini("weapon", "bonuspointstotal"), "0");
    for (int start = 0; start < 2; ++start) {
        s.relaunch();
        // Frames are stepped singly instead of through startUp so that a value written and then
        // put back between two frames still fails. 150 frames take in the 60 of the entry screen
        // and a good while on the anvil.
        for (int frame = 0; frame < 150; ++frame) {
            s.ok("frames 1");
            ASSERT_EQ(s.ini("weapon", "bonuspointstotal"), "0") << "start " << start << ", frame " << frame;
        }
        EXPECT_EQ(s.screen(), "smith");
    }
}

TEST(Load, ASavedWeaponIsRebuiltWithoutTheForgingAndANewPlayerHasNone) {
    Scene s(withConfig("[game]\ntutorial=22\n[weapon]\ntype=\"knife\"\nmaterial=\"copper\"\nmatquality=1\n"
                       "[edges]\nedges=2\n"));
    s.startUp();
    Runtime& rt = s.session().runtime;
    EXPECT_EQ(rt.count("knifeBody"), 1u);
    // The body is there but the forging object is not: the load makes the finished knife directly,
    // without playing its making again.
    EXPECT_EQ(rt.count("weaponForging"), 0u);
    EXPECT_EQ(s.num("LoadingSavedWeapon"), 0) << "used up by the rebuild";

    // The same tutorial step without the weapon keys, so the missing knife and edges can come from
    // nothing but the missing weapon.
    Scene fresh(withConfig("[game]\ntutorial=22\n"));
    fresh.startUp();
    EXPECT_EQ(fresh.session().runtime.count("knifeBody"), 0u);
    EXPECT_EQ(fresh.session().runtime.count("edge"), 0u);
}

struct Damaged {
    const char* what;
    const char* ini;
    const char* field;
    double expected;
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << d.what; }

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFile, StartsWithSoundValues) {
    Scene s(withConfig(GetParam().ini));
    s.startUp();
    EXPECT_EQ(s.num(GetParam().field), GetParam().expected) << GetParam().what;
}

// Text, nan and inf fall back to the new player's value. A finite number out of range is held at
// the nearest limit: furnace 7 becomes 5, stone 0 becomes 1. A flag above 1 reads as 1 and counts
// once, a negative one as 0. Junk or a key before the first section does not stop later sections
// from being read.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedFile,
    ::testing::Values(Damaged{"text for a number", "[resources]\ngold=lots\n", "Gold", 100},
                      Damaged{"not a number", "[resources]\ngold=nan\n", "Gold", 100},
                      Damaged{"infinite", "[stats]\nrenown=inf\n", "Renown", 0},
                      Damaged{"huge but finite", "[resources]\ngold=1e300\n", "Gold", save::MaxCount},
                      Damaged{"no edges", "[edges]\nedges=0\n", "Edges", 1},
                      Damaged{"too many edges", "[edges]\nedges=12\n", "Edges", 8},
                      Damaged{"furnace past the last", "[resources]\nfurnace=7\n", "Furnace", 5},
                      Damaged{"bar times of a held furnace", "[resources]\nfurnace=7\n", "CopperBarTime", 6},
                      Damaged{"stone past the last", "[weapon]\nstone=12\n", "Stone", 9},
                      Damaged{"stone below the first", "[weapon]\nstone=0\n", "Stone", 1},
                      Damaged{"pick between levels", "[resources]\npick=2.4\n", "Pick", 2},
                      Damaged{"tutorial past its end", "[game]\ntutorial=40\n", "TutorialStep", 22},
                      Damaged{"a flag of 2", "[unlocks]\nspade=2\n", "SpadeUnlocked", 1},
                      Damaged{"a flag of 2 is counted", "[unlocks]\nspade=2\n", "TotalUnlocks", 1},
                      Damaged{"a negative flag", "[market]\nreset1=-3\n", "ResetClients1", 0},
                      Damaged{"binary junk", "\x01\x02\xff[\x7fzz\n[resources]\ngold=321\n", "Gold", 321},
                      Damaged{"a key before any section", "gold=5\n[resources]\ngems=3\n", "Gems", 3},
                      Damaged{"a truncated last line", "[resources]\ngold=77\ngems=4", "Gems", 4}));

TEST(Load, AWeaponTheCatalogueDoesNotKnowIsNoWeapon) {
    Scene s(withConfig("[weapon]\ntype=\"trident\"\nmaterial=\"copper\"\nmatquality=1\nmass=4\n"
                       "[edges]\nedges=3\ne1sharp=20\nsharp=20\n"));
    // An unknown type empties the whole weapon, mass and edge sharpness included, and the file is
    // rewritten to match. Clearing the type alone would leave stray numbers behind for the next
    // weapon.
    s.startUp();
    EXPECT_EQ(s.text("CurrentWeaponType"), "");
    EXPECT_EQ(s.text("CurrentWeaponMaterial"), "");
    EXPECT_EQ(s.num("Mass"), 0);
    EXPECT_EQ(s.num("Edge1Sharp"), 0);
    EXPECT_EQ(s.num("LoadingSavedWeapon"), 0);
    EXPECT_EQ(s.ini("weapon", "type"), "");
    EXPECT_EQ(s.ini("edges", "e1sharp"), "0");

    // One unknown name is enough: the type is a known one here, but with a material outside the
    // catalogue it is emptied too.
    Scene metal(withConfig("[weapon]\ntype=\"knife\"\nmaterial=\"adamant\"\n"));
    metal.startUp();
    EXPECT_EQ(metal.text("CurrentWeaponType"), "");
}

TEST(Load, TheMinutesAwayAreCountedFromTheLastTickAndNeverNegative) {
    // closetime 90 minutes before the start; then one set in the future.
    const DateTime start = *datetime::parseIso("2026-03-10T14:30:00Z");
    Scene s(withConfig("[time]\nclosetime=" +
                       IniStore::formatNumber(datetime::addMinutes(start, -90)) + "\n"));
    s.startUp();
    EXPECT_EQ(s.num("ApprenticeTimeWorked"), 90);

    // A closing time five hours ahead would give -300 minutes, so the count is held at 0.
    Scene ahead(withConfig("[time]\nclosetime=" + IniStore::formatNumber(datetime::addHours(start, 5)) + "\n"));
    ahead.startUp();
    EXPECT_EQ(ahead.num("ApprenticeTimeWorked"), 0);
}

TEST(Clock, TicksEverySecondAndWritesTheClosingTime) {
    SceneOptions o;
    o.clock = "2026-01-31T23:59:50Z";
    Scene s(o);
    s.startUp();
    const double before = s.num("Time");
    s.ok("seconds 10");
    double expected = before;
    // A packed time cannot simply have 10 added. One second after 235959 the raw sum ends in 60,
    // and normalising after each step carries it into the minute, hour, day and month.
    for (int i = 0; i < 10; ++i) expected = normalisePackedTime(expected + 1);
    EXPECT_EQ(s.num("Time"), expected);
    EXPECT_EQ(s.num("TimeMonths"), 2);
    // One second of entry screen and ten of ticking bring 23:59:50 to 00:00:01 on 1 February. The
    // tolerance is a second and a half, in days.
    EXPECT_NEAR(s.num("CloseTime"), *datetime::parseIso("2026-02-01T00:00:01Z"), 1.5 / 86400);
    EXPECT_EQ(s.ini("time", "closetime"), IniStore::formatNumber(s.num("CloseTime")));
}

struct ClockRun {
    const char* clock;
    double startDay, startMonth;  // read from the calendar
    double day, month, year;      // a quarter of a minute later
};

void PrintTo(const ClockRun& c, std::ostream* os) { *os << c.clock; }

class ClockFromTheCalendar : public ::testing::TestWithParam<ClockRun> {};

TEST_P(ClockFromTheCalendar, StartsOnTheCalendarDayAndTicksIntoTheNext) {
    SceneOptions o;
    o.clock = GetParam().clock;
    Scene s(o);
    s.startUp();
    EXPECT_EQ(s.num("TimeDays"), GetParam().startDay);
    EXPECT_EQ(s.num("TimeMonths"), GetParam().startMonth);
    // From 23:59:50 the entry second and these 15 end at 00:00:06, past midnight. The leap-day row
    // starts at noon, so its change of date comes from the day being out of range and not from
    // midnight passing.
    s.ok("seconds 15");
    EXPECT_EQ(s.num("TimeDays"), GetParam().day);
    EXPECT_EQ(s.num("TimeMonths"), GetParam().month);
    EXPECT_EQ(s.num("TimeYears"), GetParam().year);
}

INSTANTIATE_TEST_SUITE_P(MonthEnds, ClockFromTheCalendar,
                         // February has 28 days: the leap day becomes 1 March at the first tick.
                         ::testing::Values(ClockRun{"2024-02-29T12:00:00Z", 29, 2, 1, 3, 2024},
                                           ClockRun{"2025-02-28T23:59:50Z", 28, 2, 1, 3, 2025},
                                           ClockRun{"2026-04-30T23:59:50Z", 30, 4, 1, 5, 2026},
                                           ClockRun{"2026-12-31T23:59:50Z", 31, 12, 1, 1, 2027}));

TEST(Clock, StandsStillOnTheSplashScreen) {
    Scene s;
    s.startUp();
    // A splash screen that stays, as it does while the phone is waking up.
    s.session().runtime.defineScreen("splash", [](Runtime&) {});
    s.session().runtime.gotoScreen("splash");
    // The readings are taken after a frame on the splash, so that nothing done by the change of
    // screen counts as a tick.
    s.ok("frames 1");
    const double time = s.num("Time");
    const auto close = s.ini("time", "closetime");
    s.ok("seconds 5");
    EXPECT_EQ(s.num("Time"), time);
    EXPECT_EQ(s.ini("time", "closetime"), close);
}

TEST(Pause, ReturnGoesThroughSplashToTheAnvilWithTheMinutesAway) {
    Scene s;
    s.startUp();
    // An empty screen under this name is enough: the test needs to be somewhere other than the
    // anvil when the pause comes.
    s.session().runtime.defineScreen("market", [](Runtime&) {});
    s.session().runtime.gotoScreen("market");
    s.ok("seconds 2");
    s.ok("pause");
    // These 600 seconds pass while paused and are the 10 minutes the apprentice is credited with
    // after the return.
    s.ok("seconds 600");
    EXPECT_EQ(s.screen(), "market") << "nothing runs in the background";
    s.ok("resume");
    // No frame is asked for between resume and this check, so the resume itself must already have
    // passed through the splash.
    EXPECT_EQ(s.screen(), "smith");
    EXPECT_EQ(s.num("ApprenticeTimeWorked"), 10);
    EXPECT_EQ(s.num("RemakeApprentice"), 1) << "handled by the watch on the next frame";
    s.ok("frames 1");
    EXPECT_EQ(s.num("RemakeApprentice"), 0);
    EXPECT_EQ(s.num("RemakeTutorial"), 0);
    // Exactly one of each: the controls are made anew after the return, and a rebuild that left
    // the old ones standing would count 2.
    EXPECT_EQ(s.session().runtime.count("apprenticeControl"), 1u);
    EXPECT_EQ(s.session().runtime.count("tutorialControl"), 1u);
    EXPECT_EQ(s.session().runtime.count("config"), 1u);
}

TEST(Pause, DuringAPurchaseLeavesThePlayerWhereTheyWere) {
    Scene s;
    s.startUp();
    s.session().runtime.defineScreen("gemSeller", [](Runtime&) {});
    s.session().runtime.gotoScreen("gemSeller");
    s.ok("frames 1");
    // The flag has to be up before the pause. It is what sets this return apart from the one
    // above, which ends on the anvil.
    s.gs().PurchaseInProgress = 1;
    s.ok("pause");
    s.ok("seconds 30");
    s.ok("resume");
    s.ok("frames 2");
    EXPECT_EQ(s.screen(), "gemSeller");
}

}  // namespace
}  // namespace ew

namespace ew {
namespace {

TEST(Restart, RunsTheWholeColdStartAgainFromTheRewrittenFile) {
    test::Scene s;
    s.startUp();
    s.ok("seconds 3");
    // What a cloud load does: rewrite the file, then restart.
    s.session().platform.ini().open("config.ini");
    // This changes the file and not the running game, so the 4321 seen at the end can only have
    // come from reading the file again.
    s.session().platform.ini().writeNumber("resources", "gold", 4321);
    s.session().platform.ini().close();
    s.session().runtime.restart();
    // After one frame the game is back on the entry screen with its run count at 0: the old state
    // is gone and the save has not been read yet.
    s.ok("frames 1");
    EXPECT_EQ(s.screen(), "first");
    EXPECT_EQ(s.num("GameRun"), 0);
    s.startUp();
    EXPECT_EQ(s.num("Gold"), 4321);
    // Objects that outlive a change of screen must not outlive a restart, or the second start
    // would leave two of each.
    EXPECT_EQ(s.session().runtime.count("config"), 1u);
    EXPECT_EQ(s.session().runtime.count("apprenticeControl"), 1u);
    EXPECT_EQ(s.session().runtime.count("tutorialControl"), 1u);
}

}  // namespace
}  // namespace ew
