// The bot through the tutorial and the first unlocks, and a short monkey from
// every starting save: a change that breaks play fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/play/bot.h"
#include "tests/play/monkey.h"
#include "tests/play/report.h"
#include "tests/play/seeds.h"

namespace ew {
namespace {

// The opening of the game must be playable from a new player's start. A play::Failure is turned
// into a test failure with its own text, and FAIL leaves the test at once.
TEST(Play, ANewPlayerFollowsTheTutorialAndEarnsTheFirstUnlocksByPlaying) {
    play::BotOptions o;
    o.unlocks = 4;
    o.revive = false;
    play::BotRun run;
    try {
        run = play::playthrough(o);
    } catch (const play::Failure& f) {
        FAIL() << f.what();
    }
    // An ASSERT, because the next line calls front(), which needs a list that is not empty.
    ASSERT_GE(run.unlocks.size(), 4u);
    EXPECT_EQ(run.unlocks.front().flag, "bronze") << "a B knife is the first thing a new smith sells well";
    EXPECT_GT(run.counters.sales, 0);
}

// Replays and stall reports are of use only if a run can be repeated. Two runs with the same
// options must agree in their whole log and frame count, and a third with another seed must
// differ, which shows that the seed has an effect.
TEST(Play, TheSameSeedAndClockPlayTheSameGame) {
    play::BotOptions o;
    o.unlocks = 2;
    o.revive = false;
    try {
        const play::BotRun first = play::playthrough(o), second = play::playthrough(o);
        EXPECT_EQ(first.log, second.log);
        EXPECT_EQ(first.counters.frames, second.counters.frames);
        o.seed = 2;
        const play::BotRun other = play::playthrough(o);
        // The first line names the seed; the touches after it differ with the clients drawn.
        EXPECT_FALSE(std::equal(other.log.begin() + 1, other.log.end(), first.log.begin() + 1, first.log.end()))
            << "another seed, other clients";
    } catch (const play::Failure& f) {
        FAIL() << f.what();
    }
}

// Sends 1500 random actions with a fixed seed into each starting save, so a failure can be
// repeated. ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining saves, and the trace
// names the save that broke.
TEST(Play, TheMonkeyBreaksNothingFromAnyStartingSave) {
    for (play::Start start : {play::Start::NewPlayer, play::Start::MidGame, play::Start::AllUnlocked}) {
        SCOPED_TRACE(play::startName(start));
        play::MonkeyOptions o;
        o.start = start;
        o.actions = 1500;
        o.seed = 7;
        try {
            const play::MonkeyRun run = play::monkey(o);
            EXPECT_EQ(run.actions, o.actions);
            // Guards against a monkey that stays in one place and so breaks nothing: a new
            // player's run must reach at least 2 screens, the fuller saves at least 7.
            EXPECT_GT(run.screens.size(), start == play::Start::NewPlayer ? 1u : 6u);
        } catch (const play::Failure& f) {
            ADD_FAILURE() << f.what();
        }
    }
}

// The unlocks a smith has just past the Hunters Guild, where the first bot
// was left with 51 gold, no bars and a sale that misses a wish paying less
// than its bars cost.
std::string pastTheHuntersGuild(double gold, double gems) {
    // [unlocks] has to stay the last section, because the loops below append their keys to the end
    // of the text and those keys belong to it.
    std::string ini = "[game]\ntutorial=22\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\napprentice=3\n"
                      "[resources]\ncopper=0\ngold=" + std::to_string(gold) + "\ngems=" + std::to_string(gems) +
                      "\n[stats]\nrenown=128566\n[weapon]\nstone=5\n[unlocks]\nstone=6\nfurnace=4\napprentice=3\n";
    // There are 20 flags here, which must agree with the totalunlocks=20 written at the end.
    // Adding or removing one means changing that number, and the target of 21 in the test that
    // uses this save.
    for (const char* flag : {"bronze", "medsand", "spade", "finsand", "woodaxe", "iron", "rougran", "citysquare",
                             "rapier", "medgran", "arrowheads", "fingran", "broadsword", "huntersguild", "furnace3",
                             "apprentice1", "apprentice2", "apprentice3", "furnace4", "meddiam"})
        ini += std::string(flag) + "=1\n";
    // Each of these five is also among the flags above; here it gets a second key, such as
    // spadepurchased=1.
    for (const char* plan : {"spade", "woodaxe", "rapier", "arrowheads", "broadsword"})
        ini += std::string(plan) + "purchased=1\n";
    return ini + "totalunlocks=20\n";
}

// Starts from the save above with 51 gold, once with no gems and once with 11, and asks for one
// unlock more than the 20 it holds. The way out must not depend on having gems to spend.
TEST(Play, ASmithPastTheHuntersGuildWithFiftyOneGoldEarnsItsWayToTheNextUnlock) {
    for (double gems : {0.0, 11.0}) {
        SCOPED_TRACE(std::to_string(gems) + " gems");
        play::BotOptions o;
        o.configIni = pastTheHuntersGuild(51, gems);
        o.unlocks = 21;
        o.revive = false;
        // The sales allowed without a new unlock before the run counts as stalled. The check on
        // counters.sales below uses the same figure, so the two should be changed together.
        o.stallSales = 150;
        try {
            const play::BotRun run = play::playthrough(o);
            // On failure the message gives the reason and state of the first stall, if there is
            // one.
            EXPECT_TRUE(run.finished) << (run.stalls.empty() ? "" : run.stalls[0].why + "; " + run.stalls[0].state);
            ASSERT_FALSE(run.unlocks.empty());
            EXPECT_LT(run.counters.sales, 150);
            
        } catch (const play::Failure& f) {
            ADD_FAILURE() << f.what();
        }
    }
}

// Forces a stall by allowing only 2 sales without an unlock, then checks its record and plays its
// replay again. The replay must lead to the same state, or it would be no help in finding out why
// a bot got stuck.
TEST(Play, AStretchOfSalesWithoutANewUnlockIsAStallKeptWithItsStateAndItsReplay) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ew-play-stall-test";
    // A replay left over from an earlier run would satisfy the exists check below, so the folder
    // starts out empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    play::BotOptions o;
    o.stallSales = 2;
    o.replayDir = dir.string();
    play::BotRun run;
    try {
        run = play::playthrough(o);
    } catch (const play::Failure& f) {
        FAIL() << f.what();
    }
    EXPECT_FALSE(run.finished);
    ASSERT_EQ(run.stalls.size(), 1u);
    const play::Stall& stall = run.stalls[0];
    EXPECT_EQ(stall.why, "2 sales without a new unlock");
    // rfind with position 0 matches only at the start of the text, so this is a prefix check.
    EXPECT_EQ(stall.tried.rfind("2 sales", 0), 0u) << stall.tried;
    EXPECT_NE(stall.state.find("missing: "), std::string::npos) << stall.state;
    ASSERT_TRUE(std::filesystem::exists(stall.replay));
    EXPECT_EQ(stall.replay, (dir / "stall-seed-1.txt").string());

    // The replay, played again from a new player's start, comes to the same gold and unlocks.
    std::ifstream in(stall.replay);
    // Begins with no configuration, as the recorded run did, since the touches only make sense
    // from the same starting state.
    play::Player again({}, "replay");
    // The restart line is compared before the test for '#', so it is acted on whatever its first
    // character is. Blank lines and other lines starting with '#' are skipped, and the rest are
    // repeated as touches.
    for (std::string line; std::getline(in, line);)
        if (line == play::Player::RestartLine) again.restartProcess();
        else if (!line.empty() && line[0] != '#') again.attempt(line);
    std::ostringstream held;
    // The cast drops the fraction, so 51.7 gold gives "51 gold, ". The state must begin with
    // exactly that text.
    held << static_cast<long>(again.gs().Gold) << " gold, ";
    EXPECT_EQ(stall.state.rfind(held.str(), 0), 0u) << stall.state;
    EXPECT_EQ(static_cast<std::size_t>(again.gs().TotalUnlocks), run.unlocks.size());
    std::filesystem::remove_all(dir);
}

// Covers the edges of the rank: no values, a single value, unsorted input, and ranks that round
// up. With 3 values and p = 10 the rank is ceil(0.3) = 1, so the smallest value, 1, is expected.
TEST(Play, PercentilesAreTheNearestRankOfTheSeeds) {
    const struct {
        std::vector<double> values;
        double p, expected;
    } cases[] = {
        {{}, 50, 0},
        {{7}, 90, 7},
        {{3, 1, 2}, 50, 2},
        {{4, 1, 3, 2}, 50, 2},           // the 2nd of 4, not the mean of the middle two
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 90, 10},
        {{5, 9, 1}, 100, 9},
        {{5, 9, 1}, 10, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(play::percentile(c.values, c.p), c.expected) << c.p << " of " << c.values.size();
}

// Comparing the two serialised texts covers each field that is written, without needing an
// equality operator. A field that `serialise` left out would go unnoticed that way, so some values
// are also checked directly.
TEST(Play, ASeedsSummaryReadsBackAsItWasWritten) {
    play::SeedResult r;
    r.seed = 17;
    r.finished = true;
    r.gameSeconds = 86400.5;
    r.playSeconds = 1234.25;
    r.taps = 9000;
    r.sales = 321;
    r.revivedAt = 80000;
    r.unlocks = {{"bronze", 62.5, 165, 2, 3000}, {"furnace5", 80000, 8800, 300, 70000}};
    r.secondUnlocks = {{"rapier", 80010, 8810, 301, 70100}};
    // The texts hold spaces, commas and semicolons on purpose: only a tab may split a stall's
    // fields.
    r.stalls = {{"500 sales without a new unlock", "51 gold, 0 gems; missing: steel", "500 sales; renewed x3",
                 "build/play/stall-seed-17.txt"}};
    r.deeds = {{"bought a stone enhancement", 4}, {"renewed the clients free", 12}};
    r.waits = {{"the apprentice sharpens a grade N weapon", 7, 50400}, {"the night, until the daily bonus", 1, 30430.5}};
    const play::SeedResult back = play::parseResult(play::serialise(r));
    EXPECT_EQ(play::serialise(back), play::serialise(r));
    EXPECT_EQ(back.stalls.at(0).tried, "500 sales; renewed x3");
    EXPECT_EQ(back.unlocks.at(1).frames, 70000);
    EXPECT_EQ(back.deeds.at(1).first, "renewed the clients free");
    EXPECT_EQ(back.waits.at(1).why, "the night, until the daily bonus");
    EXPECT_EQ(back.waits.at(1).seconds, 30430.5);
}

TEST(Play, TheReportShowsTheSpreadOverTheSeedsAndEveryStall) {
    std::vector<play::SeedResult> seeds(3);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        seeds[i].seed = i + 1;
        // Bronze comes at 60, 120 and 180 seconds. With 3 seeds the median is rank ceil(1.5) = 2,
        // or 00:02:00, and the 90th percentile is rank ceil(2.7) = 3, or 00:03:00. The 600 frames
        // are 10 seconds of play.
        seeds[i].unlocks = {{"bronze", 60.0 * static_cast<double>(i + 1), 100, 2, 600}};
    }
    seeds[2].stalls = {{"500 sales without a new unlock", "41 gold", "500 sales", "build/play/stall-seed-3.txt"}};
    // The CSV stands for the earlier bot: one seed reached all 33 unlocks and one ended in a dead
    // end, hence the "stalled on 1" expected below.
    const std::string page = play::reportMarkdown(seeds, {}, "balance.png", "seed,unlocks,end\n1,33,all 33\n4,19,dead end\n");
    EXPECT_NE(page.find("| bronze | 3 | 00:02:00 | 00:03:00 | 00:03:00 (seed 3) | 00:00:10 | 100 | 2 |"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("**seed 3**: 500 sales without a new unlock. Held: 41 gold"), std::string::npos);
    EXPECT_NE(page.find("replay build/play/stall-seed-3.txt"), std::string::npos);
    EXPECT_NE(page.find("it stalled on 1 (this bot: 1)"), std::string::npos);
    EXPECT_NE(page.find("| 4 | 19 | dead end |"), std::string::npos);
    // The same input must give the same page, so that two reports differ only where their figures
    // do.
    EXPECT_EQ(page, play::reportMarkdown(seeds, {}, "balance.png", "seed,unlocks,end\n1,33,all 33\n4,19,dead end\n"));
}

}  // namespace
}  // namespace ew
