#pragma once
// A player at the screen: every touch goes through the automation driver's
// commands on an in-process game, every frame is checked against the game's
// invariants, and every command is kept so that a failure can be replayed.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game.h"
#include "tests/harness.h"
#include "tests/play/invariants.h"

namespace ew::play {

// A broken invariant or a dead end; what() holds the reason and where the
// commands that reproduce it were written.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Counters {
    long taps = 0;      // touches a finger made: taps, strokes, presses
    long sales = 0;
    long frames = 0;
    long commands = 0;
};

// How often the save file on disk is compared with memory: at every command,
// or at every n-th (the monkey's long runs).
struct CheckPolicy {
    int saveFileEvery = 1;
};

class Player {
public:
    Player(test::SceneOptions options, std::string name, CheckPolicy policy = {});

    // Frames until the game shows its anvil after a start, each kept in the log.
    void startUp();
    // Sends one driver command; a refusal or a broken invariant is a Failure.
    nlohmann::json send(const std::string& line);
    // Sends it and returns whether the driver took it (the monkey's touches may miss).
    bool attempt(const std::string& line);
    void frames(int n);
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void tap(const std::string& kind, std::size_t index = 0);

    Runtime& rt() { return scene_.session().runtime; }
    GameState& gs() { return scene_.gs(); }
    Game& game() { return scene_.session().game; }
    test::Scene& scene() { return scene_; }
    const std::string& screen() { return rt().screen(); }
    bool has(const std::string& kind) { return rt().count(kind) > 0; }
    bool tutorialOver() { return gs().TutorialStep >= 22; }

    // Whether a box is up, and the touches that close it as a player would.
    bool boxUp();
    void closeBoxes();
    // Walks to the screen by its signs and back buttons, reading any box on the way.
    void goTo(const std::string& target);

    // The game closed and started again on the same save, at the calendar's time.
    void relaunch();
    // Only the close and the start, as a replay of a failure file does it.
    void restartProcess();
    static constexpr std::string_view RestartLine = "# the game closed and started again on the same folder";
    // The background and the return, and the calendar moved on while away.
    void awayFor(double minutes, const std::string& why);

    [[noreturn]] void fail(const std::string& why);
    // The commands so far, with the way to play them again, in `file`.
    void writeReplay(const std::string& file, const std::string& why) const;
    void check();

    Counters counters;
    const std::vector<std::string>& log() const { return log_; }
    // The calendar time passed since the start, in seconds of game time.
    double gameSeconds() const { return gameSeconds_; }

    struct Wait {
        double atSeconds, seconds;
        std::string why;
    };
    std::vector<Wait> waits;

    // What the player did besides forging and selling, with the game time it was done at.
    struct Deed {
        double atSeconds;
        std::string what;
    };
    std::vector<Deed> deeds;
    void note(const std::string& what) { deeds.push_back({gameSeconds_, what}); }

private:
    void checkFrame();
    void walkOnce(const std::string& target);
    test::SceneOptions options_;
    std::string name_;
    CheckPolicy policy_;
    test::Scene scene_;
    std::vector<std::string> log_;
    double gameSeconds_ = 0;
    int boxFramesWithoutCloser_ = 0;
    SaveFileWatch saveWatch_;
    std::uint64_t lastFrame_ = 0;
    long anvilFrames_ = 0;  // frames run with the anvil shown
};

}  // namespace ew::play
