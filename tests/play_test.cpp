// The bot through the tutorial and the first unlocks, and a short monkey from
// every starting save: a change that breaks play fails here.
#include <gtest/gtest.h>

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
