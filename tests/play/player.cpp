/*
 * Plays an in-process game by sending text commands to its driver, as a finger on the screen
 * would. Touches and single frames go through send, which runs the command, logs it, checks the
 * game's invariants and then, as often as the policy says, the save file; attempt does the same
 * but lets a refusal pass. Walking is built on top: goTo calls walkOnce, which closes boxes and
 * taps signs. Anything that goes wrong ends in fail, which writes the log as a replay file and
 * throws. That log must therefore hold whatever changed the game, in order.
 */
#include "tests/play/player.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "core/button.h"
#include "core/groups.h"
#include "tests/play/invariants.h"

namespace ew::play {

namespace {

// The buttons that close a box, in the order a player reads them: the last
// box opened is closed first by whichever of these it shows.
const char* const closers[] = {"unlockOkButton", "okMiningBoxButton", "justRevivedOKButton", "okInfoButton",
                               "gemOkButton",    "nextButton",        "okButton",            "cancelButton",
                               "cancelBuyButton", "sellButtonCancel"};

// A button on a box counts even when it is not Active. The position test includes the edges, so x
// may be 0 or 480 and y 0 or 800; anything without a positive size cannot be hit.
bool touchable(Object& o) {
    auto* b = dynamic_cast<Button*>(&o);
    if (!b || !o.visible || o.w <= 0 || o.h <= 0) return false;
    if (o.x < 0 || o.x > 480 || o.y < 0 || o.y > 800) return false;
    return b->Active == 1 || b->onBox;
}

// The frames a box may stand without a button that closes it: boxes make
// their buttons a frame or two after they open.
constexpr int CloserGrace = 30;

// The session's own calendar, which the "clock" command moves, and not the start time kept in
// options_.
DateTime calendarNow(test::Scene& s) { return s.session().platform.controls().clock()->now(); }

}  // namespace

Player::Player(test::SceneOptions options, std::string name, CheckPolicy policy)
    : options_(options), name_(std::move(name)), policy_(policy), scene_(options) {
    // The log opens with remarks, each marked by '#', so that a replay does not send them as
    // commands. The "# config.ini: " prefix is matched letter for letter by the replay in
    // main.cpp; the two must change together.
    log_.push_back("# " + name_ + ": clock " + options_.clock + ", seed " + std::to_string(options_.seed));
    if (options_.configIni) {
        std::istringstream lines(*options_.configIni);
        for (std::string l; std::getline(lines, l);) log_.push_back("# config.ini: " + l);
    }
}

void Player::writeReplay(const std::string& file, const std::string& why) const {
    std::ofstream out(file);
    out << "# " << why << "\n# replay: edgewright --headless --drive --data-dir DIR --clock " << options_.clock
        << " --seed " << options_.seed << " < " << file << " (with the config.ini below in DIR)\n";
    for (const std::string& l : log_) out << l << "\n";
}

void Player::fail(const std::string& why) {
    std::string file = "play-failure-" + name_ + ".txt";
    // The name may hold spaces; "mid game" gives play-failure-mid-game.txt.
    for (char& c : file) c = c == ' ' ? '-' : c;
    // Written before the throw, so the file the message names is already there when someone reads
    // it.
    writeReplay(file, why);
    std::string tail;
    // The last twelve entries. The size is unsigned, so a shorter log must start at 0 and not at a
    // difference below zero: 40 entries start at 28, 5 entries at 0.
    const std::size_t from = log_.size() > 12 ? log_.size() - 12 : 0;
    for (std::size_t i = from; i < log_.size(); ++i) tail += "\n  " + log_[i];
    throw Failure(name_ + ": " + why + " on screen " + rt().screen() + " after " + std::to_string(log_.size()) +
                  " commands (all in " + file + "); the last:" + tail);
}

void Player::checkFrame() {
    const std::uint64_t now = rt().frameCount();
    // A frame count lower than the last one means the game was started again and counts from zero.
    // From 500 to 520 ran 20 frames; from 500 to 3 ran 3.
    const long ran = static_cast<long>(now >= lastFrame_ ? now - lastFrame_ : now);
    counters.frames += ran;
    // All the frames of a command are credited to the screen shown at its end.
    if (rt().screen() == "smith") anvilFrames_ += ran;
    lastFrame_ = now;
    // Measured afresh from the starting clock each time, not added up, so jumps of the calendar
    // are included.
    gameSeconds_ = datetime::daysBetween(*datetime::parseIso(options_.clock), calendarNow(scene_)) * 86400;
    if (auto broken = brokenInvariant(game(), rt())) fail(*broken);
    const bool frameUp = tutorialOver() && boxUp();
    bool closer = false;
    if (frameUp)
        for (const char* kind : closers)
            for (Object* o : rt().all(kind)) closer = closer || touchable(*o);
    // Counts checks in a row and starts over once a closer appears or the box goes. With one frame
    // to a command, as frames() sends them, checks and frames are the same; the 31st without a
    // closer fails.
    boxFramesWithoutCloser_ = frameUp && !closer ? boxFramesWithoutCloser_ + 1 : 0;
    if (boxFramesWithoutCloser_ > CloserGrace) fail("a box stands with no button that closes it");
}

void Player::check() {
    // Before the start-up has loaded the file, memory holds only the defaults.
    const std::string& shown = rt().screen();
    if (shown == "first" || shown == "splash" || shown == "config") return;
    // Zero or less turns the comparison off, and the first test also keeps the remainder from
    // dividing by zero. The command has been counted by now, so with 50 it runs after commands 50,
    // 100 and so on.
    if (policy_.saveFileEvery > 0 && counters.commands % policy_.saveFileEvery == 0)
        if (auto wrong = saveWatch_.check(scene_, counters.frames, anvilFrames_)) fail(*wrong);
}

nlohmann::json Player::send(const std::string& line) {
    nlohmann::json reply = scene_.cmd(line);
    // Logged before any check, so that the command that broke something is the last line of the
    // replay.
    log_.push_back(line);
    ++counters.commands;
    // A reply without an "ok" field counts as a refusal.
    if (!reply.value("ok", false)) fail("the driver refused \"" + line + "\": " + reply.dump());
    checkFrame();
    check();
    return reply;
}

// Differs from send only in handing the refusal back: the command is still logged and counted, and
// a broken invariant still throws.
bool Player::attempt(const std::string& line) {
    nlohmann::json reply = scene_.cmd(line);
    log_.push_back(line);
    ++counters.commands;
    checkFrame();
    check();
    return reply.value("ok", false);
}

void Player::startUp() {
    // At most 600 frames, ten seconds at 60 a second; the loop stops at the frame that first shows
    // the anvil.
    for (int i = 0; i < 600 && screen() != "smith"; ++i) frames(1);
    if (screen() != "smith") fail("the start-up never reached the anvil");
}

void Player::frames(int n) {
    // One command for each frame, because the checks run once per command: a single "frames 60"
    // would look only at the last frame.
    for (int i = 0; i < n; ++i) send("frames 1");
}

void Player::tap(const std::string& kind, std::size_t index) {
    ++counters.taps;
    // The first of a kind is tapped without a number: index 0 sends "tap okButton", index 2 sends
    // "tap okButton 2".
    send("tap " + kind + (index ? " " + std::to_string(index) : ""));
}

// A page box outside the tutorial (the apprentice's, the welcome back) is a box too.
bool Player::boxUp() { return !rt().group(groups::BoxFrame).empty() || (tutorialOver() && has("tutorialBox")); }

void Player::closeBoxes() {
    // Each pass makes one tap at most and then runs two frames. A pass that finds no touchable
    // button only waits, which gives a new box time to make its buttons.
    for (int tries = 0; tries < 40 && boxUp(); ++tries) {
        bool tapped = false;
        for (const char* kind : closers) {
            std::vector<Object*> all = rt().all(kind);
            for (std::size_t i = 0; i < all.size() && !tapped; ++i)
                if (touchable(*all[i])) {
                    tap(kind, i);
                    tapped = true;
                }
            if (tapped) break;
        }
        frames(2);
    }
    if (boxUp()) fail("a box that forty touches of its buttons did not close");
}

namespace {

// How each screen is reached from the smithy, one sign after another.
const std::map<std::string, std::vector<std::string>>& routes() {
    // Built once, at the first call. The number of signs matters too: goTo uses a length of four
    // to tell the places behind the market.
    static const std::map<std::string, std::vector<std::string>> r{
        {"blacksmith", {}},
        {"smith", {"smithButton"}},
        {"furnace", {"furnaceButton"}},
        {"town", {"townButton"}},
        {"mines", {"townButton", "minesButton"}},
        {"merchantDistrict", {"townButton", "merchantDistrictButton"}},
        {"market", {"townButton", "merchantDistrictButton", "marketButton"}},
        {"shop1", {"townButton", "merchantDistrictButton", "shopButton"}},
        {"shop2", {"townButton", "merchantDistrictButton", "shopButton", "shop2Button"}},
        {"shop3", {"townButton", "merchantDistrictButton", "shopButton", "shop3Button"}},
        {"gemSeller", {"townButton", "merchantDistrictButton", "docksButton"}},
        {"importer", {"townButton", "merchantDistrictButton", "docksButton", "importerButton"}},
        {"ruralCommons", {"townButton", "merchantDistrictButton", "marketButton", "ruralCommonsButton"}},
        {"citySquare", {"townButton", "merchantDistrictButton", "marketButton", "citySquareButton"}},
        {"huntersGuild", {"townButton", "merchantDistrictButton", "marketButton", "huntersGuildButton"}},
        {"militiaBarracks", {"townButton", "merchantDistrictButton", "marketButton", "militiaBarracksButton"}},
        {"dukesCourt", {"townButton", "merchantDistrictButton", "marketButton", "dukesCourtButton"}},
    };
    return r;
}

}  // namespace

void Player::walkOnce(const std::string& target) {
    auto route = routes().find(target);
    if (route == routes().end()) fail("no route to " + target);
    closeBoxes();
    // Backs out until the smithy or the target itself is reached, six steps at most. If that is
    // not enough, the missing sign below reports it.
    for (int i = 0; i < 6 && screen() != "blacksmith" && screen() != target; ++i) {
        // The furnace's ready bars are collected before it lets the smith leave.
        if (!has("backButton") && has("furnaceCollectButton")) tap("furnaceCollectButton");
        if (!has("backButton")) fail("no way back to the smithy from " + screen());
        tap("backButton");
        closeBoxes();
    }
    if (screen() == target) return;
    // A box that opens on its own (the apprentice's greeting) takes the tap
    // meant for a sign; the sign is tapped again once the box is read.
    for (const std::string& sign : route->second) {
        // A changed screen is the proof that the sign worked. After three vain taps the walk goes
        // on, and the next sign's absence or goTo's last test fails it.
        const std::string from = screen();
        for (int tries = 0; tries < 3 && screen() == from; ++tries) {
            closeBoxes();
            if (!has(sign)) fail("no sign " + sign + " on the way to " + target);
            tap(sign);
            frames(1);
        }
        closeBoxes();
    }
}

void Player::goTo(const std::string& target) {
    if (screen() == target && !boxUp()) return;
    walkOnce(target);
    // A market entered with an empty anvil shows its empty square.
    const bool emptySquare = screen() == "emptyMarket" && gs().CurrentWeaponType.empty() &&
                             target != "market" && routes().at(target).size() == 4;
    // With an empty anvil, goTo can thus return on "emptyMarket" and not on the target; a caller
    // who needs the target must look at screen().
    if (screen() != target && !emptySquare) fail("walked to " + target + " but stand on " + screen());
}

void Player::restartProcess() {
    // Pushed straight into the log because it is no driver command: it is not counted and no
    // checks follow it. The replay recognises this exact text.
    log_.push_back(std::string(RestartLine));
    scene_.session().quit();
    scene_.relaunch();
}

void Player::relaunch() {
    // Read before the restart, while the old session still holds the calendar. The command that
    // sets it again goes through send and so is in the log for a replay.
    const DateTime now = calendarNow(scene_);
    restartProcess();
    send("clock " + datetime::formatIso(now));
    for (int i = 0; i < 600 && screen() != "smith"; ++i) frames(1);
    if (screen() != "smith") fail("a restart did not come to the anvil");
}

void Player::awayFor(double minutes, const std::string& why) {
    // Noted before leaving, so the wait carries the game time at which it began; 90 minutes are
    // kept as 5400 seconds.
    waits.push_back({gameSeconds_, minutes * 60, why});
    const DateTime back = datetime::addMinutes(calendarNow(scene_), minutes);
    // The clock has to move between pause and resume, so that the game meets the jump as time
    // spent away.
    send("pause");
    send("clock " + datetime::formatIso(back));
    send("resume");
    for (int i = 0; i < 600 && screen() != "smith"; ++i) frames(1);
    if (screen() != "smith") fail("the return from the background did not come back to the anvil");
    frames(2);
}

}  // namespace ew::play
