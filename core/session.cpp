#include "core/session.h"

namespace ew {

Session::Session(const PlatformOptions& options)
    : platform(options),
      game(platform, runtime),
      driver(runtime, platform, DriverHooks{[this](const std::string& name) { return game.field(name); }, nullptr}) {
    runtime.setEventPump([this] { platform.pumpEvents(); });
    runtime.setBackgroundHandler([this] { platform.enteredBackground(); });
    runtime.setForegroundHandler([this] { platform.enteredForeground(); });
    game.install();
    runtime.start();
}

}  // namespace ew
