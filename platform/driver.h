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

// The automation driver: one command in, one JSON reply out. The same
// operations serve the command line (--drive) and the C++ tests.
class Driver {
public:
    Driver(Runtime& runtime, Platform& platform, DriverHooks hooks);

    // A command line no longer than this is read; a longer one is refused.
    static constexpr std::size_t MaxLine = 1 << 20;

    nlohmann::json command(const std::string& line);
    // Reads commands until "quit" or the end of input, answering every line,
    // a blank one too, with one line of JSON; returns the exit status.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }
    void setScreenshot(decltype(DriverHooks::screenshot) screenshot) { hooks_.screenshot = std::move(screenshot); }

    // Before the game starts, when its save exists but cannot be read: answers
    // each line, one JSON line each, until "restore" loads the backup offered
    // (restore() gives the reason when it cannot) or "quit" or the end of
    // input. True once the backup is in place.
    static bool answerRecovery(std::istream& in, std::ostream& out, const std::string& problem,
                               const std::string& backup,
                               const std::function<std::optional<std::string>()>& restore);

    // Runs n frames, moving a frame-driven clock on with them.
    void runFrames(long long n);

private:
    using Args = std::vector<std::string>;
    nlohmann::json dispatch(const std::string& verb, const Args& args);
    nlohmann::json frameReply() const;
    nlohmann::json objectsReply() const;
    nlohmann::json touch(const std::string& verb, const Args& args);
    nlohmann::json serviceCommand(const std::string& verb, const Args& args);
    nlohmann::json iniReply(const Args& args) const;
    nlohmann::json notificationsReply() const;
    nlohmann::json soundsReply(const Args& args);
    nlohmann::json settingsReply(const Args& args) const;
    // The centre of an object given as "X Y" or "NAME [I]".
    std::optional<std::pair<double, double>> target(const Args& args, std::string& error) const;

    Runtime& rt_;
    Platform& platform_;
    DriverHooks hooks_;
    bool quit_ = false;
};

}  // namespace ew
