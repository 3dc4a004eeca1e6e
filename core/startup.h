#pragma once
#include "core/game_object.h"
#include "core/packed_time.h"
#include "core/screen_table.h"
#include "platform/services.h"

namespace ew {

// On the entry screen: one second after the start, on to the splash screen.
class First final : public GameObject {
public:
    explicit First(Game& game) : GameObject(game, "first") {}
    void onCreate() override;
    void onTimer(int slot) override;
};

// On the splash screen: sets the clock, then starts the game or resumes it.
class TimeKeeper final : public GameObject {
public:
    explicit TimeKeeper(Game& game) : GameObject(game, "time") {}
    void onCreate() override;
};

// Made once per run on the config screen and kept across all screens: loads
// the save file, then owns the one-second tick, the pause watch and the
// cloud timer, and answers the cloud's replies.
class Config final : public GameObject {
public:
    static constexpr int TickTimer = 0, CloudTimer = 1;
    explicit Config(Game& game) : GameObject(game, "config") { persistent = true; }
    // Cloud replies wait, queued, for the next run's config.
    ~Config() override;
    void onCreate() override;
    void onStep() override;
    void onTimer(int slot) override;

private:
    void tick();
    // The cloud whose replies this config answers; the platform outlives it.
    CloudStorage* cloud_ = nullptr;
    bool toldOfFailingSave_ = false;
};

// Puts the start-up objects on the entry, splash and config screens.
void installStartup(ScreenContents& contents);

// Sets Time and its field values.
void setGameClock(GameState& gs, PackedTime t);
// Whole minutes from one moment to a later one; never negative.
double minutesAway(DateTime from, DateTime to);
// True while the time away is still to be paid to the apprentice as
// sharpness: "closetime" then stays as it is on disk and moves in the write
// that pays it, so that a kill in between neither loses the time nor pays it twice.
bool closeTimeWaitsForApprentice(const GameState& gs);

}  // namespace ew
