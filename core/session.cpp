/*
 * Wires the platform, runtime, game and driver together and starts them. The handlers are set and
 * the game installed before the runtime starts, so its first screen finds everything in place.
 */
#include "core/session.h"

#include "core/game_fields.h"

namespace ew {

Session::Session(const PlatformOptions& options)
    : platform(options),
      game(platform, runtime),
      driver(runtime, platform, DriverHooks{[this](const std::string& name) { return field(name); }, nullptr}) {
    runtime.setEventPump([this] { platform.pumpEvents(); });
    runtime.setBackgroundHandler([this] { platform.enteredBackground(); });
    runtime.setForegroundHandler([this] { platform.enteredForeground(); });
    game.install();
    runtime.start();
}

std::optional<nlohmann::json> Session::field(const std::string& name) const {
    auto ref = fieldByName(name);
    if (!ref) return std::nullopt;
    const GameState& s = game.state();
    // The field may be a number or a text; visit turns either into JSON.
    return std::visit([&](auto f) { return nlohmann::json(s.*f); }, *ref);
}

}  // namespace ew
