#include "core/session.h"

#include "core/game_fields.h"

#include <algorithm>
#include <memory>

#include "platform/frame_step.h"
#include "platform/scratch_files.h"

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

namespace {

// The start rests on the anvil after its first second.
constexpr int StartFrames = 600;
// Frames a tap's answer is given to settle, as a player's eye meets it.
constexpr int SettleFrames = 6;

// A run of the game that keeps whatever it writes in memory.
class Scratch {
public:
    explicit Scratch(const PlatformOptions& live) : files_(makeSystemFileSystem()) {
        PlatformOptions options;
        options.kind = live.kind;
        options.dataDir = live.dataDir;
        options.clock = live.clock;
        options.seed = live.seed ? live.seed : std::optional<std::uint64_t>(1);
        options.persistNotifications = false;
        options.files = &files_;
        session_ = std::make_unique<Session>(options);
    }

    Runtime& rt() { return session_->runtime; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runFrame(session_->runtime, session_->platform);
    }
    // True once the screen is shown and settled.
    bool reach(const std::string& screen) {
        for (int i = 0; i < StartFrames && rt().screen() != "smith"; ++i) frames(1);
        if (rt().screen() != "smith" || !rt().hasScreen(screen)) return false;
        rt().gotoScreen(screen);
        frames(SettleFrames);
        return rt().screen() == screen;
    }

private:
    ScratchFiles files_;
    std::unique_ptr<Session> session_;
};

struct Spot {
    double x, y;
};

// Where a finger could land: the middle of each touch box on the screen.
std::vector<Spot> tapSpots(Runtime& rt) {
    std::vector<Spot> spots;
    for (Object* o : rt.objects())
        if (o->alive() && o->visible && o->Active && o->w > 0 && o->h > 0) spots.push_back({o->x, o->y});
    return spots;
}

}  // namespace

std::vector<DrawList> previewTaps(const PlatformOptions& live, const std::string& screen) {
    std::vector<DrawList> out;
    std::vector<Spot> spots;
    DrawList own;
    {
        Scratch first(live);
        if (!first.reach(screen)) return out;
        spots = tapSpots(first.rt());
        own = first.rt().drawList();
    }
    for (const Spot& at : spots) {
        // Each tap on a fresh run, as the screen stands now.
        Scratch run(live);
        if (!run.reach(screen)) break;
        run.rt().touchPress(at.x, at.y);
        run.frames(1);
        run.rt().touchRelease(at.x, at.y);
        run.frames(SettleFrames);
        const DrawList& after = run.rt().drawList();
        if (after == own || std::find(out.begin(), out.end(), after) != out.end()) continue;
        out.push_back(after);
    }
    return out;
}

}  // namespace ew
