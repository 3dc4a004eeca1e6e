// The bot through the tutorial and the first unlocks, and a short monkey from
// every starting save: a change that breaks play fails here.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/bot.h"
#include "tests/play/monkey.h"

namespace ew {
namespace {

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
    ASSERT_GE(run.unlocks.size(), 4u);
    EXPECT_EQ(run.unlocks.front().flag, "bronze") << "a B knife is the first thing a new smith sells well";
    EXPECT_GT(run.counters.sales, 0);
}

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
            EXPECT_GT(run.screens.size(), start == play::Start::NewPlayer ? 1u : 6u);
        } catch (const play::Failure& f) {
            ADD_FAILURE() << f.what();
        }
    }
}

}  // namespace
}  // namespace ew
