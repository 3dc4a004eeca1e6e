#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/save_offer.h"
#include "platform/driver.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace ew {

// One run of the game: the platform, the runtime, the game on it and the
// automation driver, wired together once.
class Session {
public:
    explicit Session(const PlatformOptions& options);
    // The player quits: as when the game goes to the background, every object
    // writes what it holds and the save is made durable.
    void quit() { runtime.enterBackground(); }

    Platform platform;
    Runtime runtime;
    Game game;
    Driver driver;

private:
    // A GameState field by its name, for the automation driver.
    std::optional<nlohmann::json> field(const std::string& name) const;
};

// The automation driver's way of answering the offer of a copy in place of
// a lost save, before any session starts: its recovery, restore, newgame and
// quit replies on in and out.
SaveOffer::Ask askThroughTheDriver(std::istream& in, std::ostream& out);
// The offered copy as the driver and the page tell it: its name, label,
// path, when it was written and what it holds.
nlohmann::json offeredCopy(const SaveOffer& offer);

// What one tap could show next from a screen: for each thing on it that takes
// a touch, a scratch run of the game on the player's folder (read as it
// stands, written nowhere) is taken to the screen, the thing is tapped and
// the picture that follows is kept, when it differs from the screen's own.
// Slow next to a frame (a few milliseconds a tap): meant for another thread,
// where nothing of the game being played is touched.
std::vector<DrawList> previewTaps(const PlatformOptions& live, const std::string& screen);

}  // namespace ew
