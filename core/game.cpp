#include "core/game.h"

#include "core/game_object.h"

namespace ew {

GameState& GameObject::gs() const { return game_.state(); }
Platform& GameObject::platform() const { return game_.platform(); }

namespace {

// The entry screen's object: one second after the start it moves on.
class First final : public GameObject {
public:
    explicit First(Game& g) : GameObject(g, "first") {}
    void onCreate() override {
        gs().GameRun = 0;
        setTimerSeconds(0, 1);
    }
    void onTimer(int) override { rt().gotoScreen("smith"); }
};

}  // namespace

Game::Game(Platform& platform, Runtime& runtime) : platform_(platform), runtime_(runtime) {}

void Game::install() {
    runtime_.defineScreen("first", [this](Runtime& rt) { rt.create<First>(*this); });
    runtime_.defineScreen("smith", [](Runtime&) {}, /*kept=*/true);
    runtime_.setColdStart([this](Runtime&) { coldStart(); });
}

void Game::coldStart() {
    state_ = GameState{};
    runtime_.gotoScreen("first");
}

std::optional<nlohmann::json> Game::field(const std::string& name) const {
    if (name == "GameRun") return state_.GameRun;
    return std::nullopt;
}

}  // namespace ew
