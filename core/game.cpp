#include "core/game.h"

#include "core/credits.h"
#include "core/game_fields.h"
#include "core/game_object.h"
#include "core/save_keys.h"
#include "core/screens_layout.h"
#include "core/sound_controls.h"
#include "core/sprites.h"
#include "core/startup.h"
#include "forge/forge.h"
#include "forge/sprites.h"

namespace ew {

GameState& GameObject::gs() const { return game_.state(); }
Platform& GameObject::platform() const { return game_.platform(); }

Game::Game(Platform& platform, Runtime& runtime)
    : platform_(platform), runtime_(runtime), save_(platform.ini()) {}

void Game::install() {
    registerCoreSprites(runtime_.sprites());
    registerForgeSprites(runtime_.sprites());
    installStartup(contents_);
    installScreens(contents_);
    installCredits(contents_);
    installSoundControls(contents_);
    installForge(contents_);
    for (const ScreenInfo& screen : screenTable()) {
        const std::string name(screen.name);
        runtime_.defineScreen(name, [this, name](Runtime& rt) { contents_.build(name, *this, rt); }, screen.kept);
    }
    runtime_.setColdStart([this](Runtime&) { coldStart(); });
}

void Game::coldStart() {
    state_ = GameState{};
    runtime_.gotoScreen("first");
}

void Game::resetTransientFields() {
    GameState fresh;
    for (const SaveKey& k : save::keys())
        std::visit(
            [&](auto field) {
                if constexpr (!std::is_same_v<decltype(field), std::monostate>) fresh.*field = state_.*field;
            },
            k.field);
#define EW_KEEP(name, start) fresh.name = state_.name;
    EW_CLOCK_FIELDS(EW_KEEP)
#undef EW_KEEP
    fresh.purchaseMap = state_.purchaseMap;
    state_ = std::move(fresh);
}

std::optional<nlohmann::json> Game::field(const std::string& name) const {
    auto ref = fieldByName(name);
    if (!ref) return std::nullopt;
    return std::visit([&](auto f) { return nlohmann::json(state_.*f); }, *ref);
}

}  // namespace ew
