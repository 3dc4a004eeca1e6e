#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw_list.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace ew {

// What the driver needs from the game and from the renderer.
struct DriverHooks {
    // The value of a GameState field by its name; nullopt when there is none.
    std::function<std::optional<nlohmann::json>(const std::string&)> field;
    // Renders a draw list to a PNG; nullptr when this build has no renderer.
    std::function<bool(const DrawList&, const std::string& file, std::string& error)> screenshot;
};

class Driver;

// One command of the driver: its name (a word, or two for the emulated
// services: "store approve"), its arguments as the usage shows them, how many
// argument words it takes, what runs it, and a line on what it does. The
// table of these serves the dispatch, the refusals, "help" and the tests.
struct DriverVerb {
    // `most` for a text that runs to the end of the line.
    static constexpr std::size_t Rest = static_cast<std::size_t>(-1);
    using Args = std::vector<std::string>;

    std::string name;
    std::string arguments;
    std::size_t least = 0;
    std::size_t most = 0;
    nlohmann::json (Driver::*handler)(const DriverVerb&, const Args&) = nullptr;
    std::string usage;

    // "frames N", as the README's table and the refusals write it.
    std::string form() const { return arguments.empty() ? name : name + " " + arguments; }
};

// The automation driver: one command in, one JSON reply out. The same
// operations serve the command line (--drive) and the C++ tests.
class Driver {
public:
    // Every command, in the order "help" lists them.
    static const std::vector<DriverVerb>& verbs();

    Driver(Runtime& runtime, Platform& platform, DriverHooks hooks);

    // A command line no longer than this is read; a longer one is refused.
    static constexpr std::size_t MaxLine = 1 << 20;

    nlohmann::json command(const std::string& line);
    // Reads commands until "quit" or the end of input, answering every line,
    // a blank one too, with one line of JSON; returns the exit status.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    void setScreenshot(decltype(DriverHooks::screenshot) screenshot) { hooks_.screenshot = std::move(screenshot); }

    // Before the game starts, when it would meet a save it cannot read or a
    // new player while a copy of the save loads: answers each line, one JSON
    // line each, until "restore" puts the copy in place (restore() gives the
    // reason when it cannot), "newgame" starts a new game (newGame() likewise),
    // "quit" or the end of input. "recovery" tells the problem and the copy
    // (copy: its fields, "backup" naming it).
    enum class Recovery { Quit, Restored, NewGame };
    static Recovery answerRecovery(std::istream& in, std::ostream& out, const std::string& problem,
                                   const nlohmann::json& copy,
                                   const std::function<std::optional<std::string>()>& restore,
                                   const std::function<std::optional<std::string>()>& newGame);

    // Runs n frames, moving a frame-driven clock on with them.
    void runFrames(long long n);

private:
    using Args = DriverVerb::Args;
    using Verb = DriverVerb;
    nlohmann::json dispatch(Args words);
    nlohmann::json frameReply() const;

    // The handlers of verbs(): each is given its row and its arguments, of a
    // count the row allows.
    nlohmann::json runFor(const Verb&, const Args&);
    nlohmann::json setClock(const Verb&, const Args&);
    nlohmann::json screenReply(const Verb&, const Args&);
    nlohmann::json objectsReply(const Verb&, const Args&);
    nlohmann::json touch(const Verb&, const Args&);
    nlohmann::json touches(const Verb&, const Args&);
    nlohmann::json fieldReply(const Verb&, const Args&);
    nlohmann::json iniReply(const Verb&, const Args&);
    nlohmann::json textsReply(const Verb&, const Args&);
    nlohmann::json notificationsReply(const Verb&, const Args&);
    nlohmann::json soundsReply(const Verb&, const Args&);
    nlohmann::json settingsReply(const Verb&, const Args&);
    nlohmann::json background(const Verb&, const Args&);
    nlohmann::json screenshot(const Verb&, const Args&);
    nlohmann::json storeAnswer(const Verb&, const Args&);
    nlohmann::json storeStatus(const Verb&, const Args&);
    nlohmann::json cloudCommand(const Verb&, const Args&);
    nlohmann::json exportedReply(const Verb&, const Args&);
    nlohmann::json importCommand(const Verb&, const Args&);
    nlohmann::json clipboardCommand(const Verb&, const Args&);
    nlohmann::json servicesReply(const Verb&, const Args&);
    nlohmann::json help(const Verb&, const Args&);
    nlohmann::json quit(const Verb&, const Args&);
    // The centre of an object given as "X Y" or "NAME [I]".
    std::optional<std::pair<double, double>> target(const Args& args, std::string& error) const;

    Runtime& rt_;
    Platform& platform_;
    DriverHooks hooks_;
    bool quit_ = false;
};

}  // namespace ew
