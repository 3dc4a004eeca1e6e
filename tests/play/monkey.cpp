/*
 * Plays the game with seeded random input until the requested number of actions is done, then
 * returns the tallies. One draw in act() chooses each action, and a single Player carries it out,
 * checks the game after its commands and throws Failure when something breaks, so a broken run
 * returns no tallies. The draws share one generator, so adding, removing or reordering a roll()
 * changes all that follows for a given seed. startUp() has to run before the first action.
 */
#include "tests/play/monkey.h"

#include <random>

#include "core/catalogue.h"
#include "core/save_keys.h"
#include "market/markets.h"
#include "supply/mine_tables.h"

namespace ew::play {

const char* startName(Start s) {
    switch (s) {
        case Start::NewPlayer: return "new player";
        case Start::MidGame: return "mid-game";
        case Start::AllUnlocked: return "everything unlocked";
    }
    return "";
}

std::string startingSave(Start s) {
    if (s == Start::NewPlayer) return "";
    // The text ends inside [game], so the apprentice key that both branches append next still
    // belongs to that section. The 22 is the step from which Player::tutorialOver() is true.
    const std::string past = "[game]\ntutorial=22\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n";
    if (s == Start::MidGame)
        return past + "apprentice=1\n[resources]\ngold=1800\ngems=6\ncopper=12\nbronze=8\niron=6\nironore=4\n"
                      "[stats]\nrenown=2400\n[unlocks]\nbronze=1\nmedsand=1\nspade=1\nfinsand=1\nwoodaxe=1\niron=1\n"
                      "rapier=1\napprentice1=1\nspadepurchased=1\nwoodaxepurchased=1\nstone=3\napprentice=1\n"
                      "totalunlocks=8\n[weapon]\nstone=2\n";
    std::string all = past + "apprentice=3\n[resources]\ngold=60000\ngems=40\nfurnace=5\npick=3\n";
    for (const Metal& m : catalogue::metals) all += std::string(m.code) + "=20\n" + std::string(m.code) + "ore=5\n";
    all += "[stats]\nrenown=90000\n[weapon]\nstone=9\n[unlocks]\nstone=9\nfurnace=5\napprentice=3\ntotalunlocks=33\n";
    // The text so far ends in [unlocks], so these keys are written under it; opening another
    // section before the loop would move them.
    for (const SaveKey& k : save::keys())
        if (k.counted || (k.section == "unlocks" && k.key.ends_with("purchased"))) all += std::string(k.key) + "=1\n";
    return all;
}

namespace {

constexpr const char* everyScreen[] = {
    "smith",       "furnace",      "town",           "mines",           "merchantDistrict", "market",
    "shop1",       "shop2",        "shop3",          "gemSeller",       "importer",         "ruralCommons",
    "citySquare",  "huntersGuild", "militiaBarracks", "dukesCourt"};

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& o)
        : options_(o), player_(sceneOptions(o), std::string("monkey-") + startName(o.start), o.checks),
          random_(o.seed) {}

    MonkeyRun run() {
        player_.startUp();
        for (long i = 0; i < options_.actions; ++i) {
            // Counted before the action, so a walk from the town to the mines is booked on the
            // town.
            ++run_.screens[player_.screen()];
            act();
            ++run_.actions;
        }
        player_.closeBoxes();
        run_.counters = player_.counters;
        return run_;
    }

private:
    static test::SceneOptions sceneOptions(const MonkeyOptions& o) {
        test::SceneOptions s;
        s.seed = o.seed;
        if (o.start != Start::NewPlayer) s.configIni = startingSave(o.start);
        return s;
    }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string point() { return std::to_string(roll(480)) + " " + std::to_string(roll(800)); }

    void tapLiveObject() {
        std::vector<Object*> live;
        for (Object* o : player_.rt().objects())
            if (o->w > 0 && o->h > 0 && o->visible) live.push_back(o);
        if (live.empty()) return;
        Object* o = live[static_cast<std::size_t>(roll(static_cast<int>(live.size())))];
        std::vector<Object*> same = player_.rt().all(o->kind());
        // The command names an object by kind and position, so the pointer drawn is turned back
        // into its place among its kind: the third becomes index 2. The place is taken in the list
        // from all(), not in the filtered one.
        std::size_t index = 0;
        while (index < same.size() && same[index] != o) ++index;
        ++player_.counters.taps;
        player_.attempt("tap " + o->kind() + " " + std::to_string(index));
    }

    // A random finger: pressed somewhere, moved a few times, lifted.
    void randomTouch() {
        ++player_.counters.taps;
        player_.attempt("press " + point());
        for (int moves = roll(4); moves > 0; --moves) player_.attempt("move " + point());
        // One touch in ten gets no release, so the next press can arrive while this one is still
        // down.
        if (roll(10) > 0) player_.attempt("release " + point());
    }

    void stroke() {
        const int zones = static_cast<int>(player_.rt().count("edge"));
        if (zones == 0) return randomTouch();
        ++player_.counters.taps;
        // With three zones this sends press 0, move 1, move 2, release 2; with one zone the press
        // and the release both use edge 0.
        player_.attempt("press edge 0");
        for (int z = 1; z < zones; ++z) player_.attempt("move edge " + std::to_string(z));
        player_.attempt("release edge " + std::to_string(zones - 1));
    }

    bool reachable(const std::string& screen) {
        if (!player_.tutorialOver()) return false;
        const MarketInfo* m = markets::byScreen(screen);
        // A screen that is no market, or a market with no unlock flag, counts as open; otherwise
        // the flag must be exactly 1.
        return !m || !m->unlock || player_.gs().*m->unlock == 1;
    }

    void walk() {
        const std::string target = everyScreen[roll(std::size(everyScreen))];
        if (reachable(target)) player_.goTo(target);
    }

    // One of the live objects whose kind ends so, tapped; false when there is none.
    bool tapOneOf(const std::string& ending) {
        std::vector<std::string> kinds;
        // One entry per object, so a kind with three of them is three times as likely as a kind
        // with one. A refused tap also gives false.
        for (Object* o : player_.rt().objects())
            if (o->kind().ends_with(ending) && o->w > 0) kinds.push_back(o->kind());
        if (kinds.empty()) return false;
        ++player_.counters.taps;
        return player_.attempt("tap " + kinds[static_cast<std::size_t>(roll(static_cast<int>(kinds.size())))]);
    }

    // A weapon of a random type and metal, as far as the screens allow.
    void forgeSomething() {
        if (!player_.tutorialOver() || !player_.gs().CurrentWeaponType.empty()) return walk();
        player_.goTo("smith");
        player_.attempt("tap newWeaponButton");
        tapOneOf("Choose");
        player_.attempt("tap confirmButton");
        tapOneOf("BarButtonChoose");
        player_.attempt("tap confirmButton");
    }

    // Into a random mine, paying at its door.
    void enterMine() {
        if (!player_.tutorialOver()) return walk();
        player_.goTo("mines");
        static const char* doors[] = {"smallCaveButton", "shallowMineButton", "ferrousLode", "dwarvenMineButton",
                                      "arcaneCraterButton"};
        player_.attempt(std::string("tap ") + doors[roll(5)]);
        player_.attempt("tap okButton");
    }

    void away() {
        ++run_.pauses;
        // One absence in four is drawn from three days, 0 to 4319 minutes; the others last 0 to 89
        // minutes.
        const int minutes = roll(4) == 0 ? roll(3 * 24 * 60) : roll(90);
        player_.awayFor(minutes, "the monkey's phone in a pocket");
    }

    void act() {
        const int r = roll(1000);
        // The limits are cumulative out of 1000, so a share is the gap to the limit before: 380
        // gives live objects 38%, 600 gives random touches 22%, and the values left over, 995 to
        // 999, give a restart 0.5%.
        if (r < 380) tapLiveObject();
        else if (r < 600) randomTouch();
        else if (r < 720) stroke();
        else if (r < 800) player_.attempt("frames " + std::to_string(1 + roll(90)));
        else if (r < 850) { if (player_.has("backButton")) player_.attempt("tap backButton"); }
        else if (r < 895) walk();
        else if (r < 915) forgeSomething();
        else if (r < 930) enterMine();
        else if (r < 960) {
            if (player_.tutorialOver() && player_.boxUp()) {
                player_.closeBoxes();
                ++run_.boxesClosed;
            }
        } else if (r < 985) away();
        else if (r < 995) player_.attempt("seconds 20");
        else {
            ++run_.relaunches;
            player_.relaunch();
        }
    }

    MonkeyOptions options_;
    Player player_;
    std::mt19937_64 random_;
    MonkeyRun run_;
};

}  // namespace

MonkeyRun monkey(const MonkeyOptions& options) { return Monkey(options).run(); }

}  // namespace ew::play
