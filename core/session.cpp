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
    return std::visit([&](auto f) { return nlohmann::json(s.*f); }, *ref);
}

nlohmann::json offeredCopy(const SaveOffer& offer) {
    return {{"backup", offer.copyName()},   {"label", offer.copy().label},
            {"path", offer.copy().path.string()}, {"written", offer.written()},
            // Whole numbers, as the driver gives every count.
            {"renown", static_cast<long long>(offer.holds().renown)},
            {"gold", static_cast<long long>(offer.holds().gold)},
            {"unlocks", offer.holds().unlocks}};
}

SaveOffer::Ask askThroughTheDriver(std::istream& in, std::ostream& out) {
    return [&in, &out](SaveOffer& offer) {
        switch (Driver::answerRecovery(in, out, offer.problem(), offeredCopy(offer), [&] { return offer.loadTheCopy(); },
                                       [&] { return offer.startNewGame(); })) {
            case Driver::Recovery::Restored: return SaveOffer::Answer::LoadTheCopy;
            case Driver::Recovery::NewGame: return SaveOffer::Answer::NewGame;
            case Driver::Recovery::Quit: break;
        }
        return SaveOffer::Answer::Quit;
    };
}

}  // namespace ew
