/*
 * Assembles the game on its runtime and controls how the state record starts over. install gathers
 * the contributions in contents_, checks their screens against the screen table, then gives the
 * runtime a builder for each screen and the cold start.
 */
#include "core/game.h"
#include "core/text_size.h"

#include <stdexcept>

#include "core/banner.h"
#include "core/credits.h"
#include "core/game_object.h"
#include "core/leaderboard.h"
#include "core/rating.h"
#include "core/revival.h"
#include "core/save_keys.h"
#include "core/screens_layout.h"
#include "core/settings_screen.h"
#include "core/sprites.h"
#include "core/startup.h"
#include "core/subsystems.h"

namespace ew {

GameState& GameObject::gs() const { return game_.state(); }
GameServices& GameObject::services() const { return game_.services(); }

Game::Game(GameServices& services, Runtime& runtime)
    : services_(services), runtime_(runtime), save_(services.ini()) {}

void Game::install() {
    registerCoreSprites(runtime_.sprites());
    installStartup(contents_);
    installScreens(contents_);
    installCredits(contents_);
    for (const Subsystem& subsystem : installedSubsystems()) subsystem.install(*this);
    installLeaderboard(contents_);
    installSettings(contents_);
    installRating(contents_);
    installRevival(contents_);
    installBanner(contents_);
    text_size::install(*this);
    // A contribution to a screen the table does not name would never be shown.
    for (const std::string& screen : contents_.screens())
        if (!screenInfo(screen)) throw std::logic_error("contents added to the unknown screen \"" + screen + "\"");
    for (const Screen& screen : screenTable()) {
        const std::string name(screen.name);
        // The builder captures this, so the Game must live as long as the runtime may build
        // screens.
        runtime_.defineScreen(name, [this, name](Runtime& rt) { contents_.build(name, *this, rt); }, screen.kept);
    }
    runtime_.setColdStart([this](Runtime&) { coldStart(); });
}

void Game::coldStart() {
    // Unlike resetTransientFields, this also clears the clock and purchaseMap.
    state_ = GameState{};
    runtime_.gotoScreen("first");
}

void Game::resetTransientFields() {
    // Starts from defaults and copies over what must last, so a new field is reset unless a save
    // key or the clock list names it.
    GameState fresh;
    for (const SaveKey& k : save::keys())
        std::visit(
            [&](auto field) {
                // A key holding std::monostate points at no GameState member, so nothing is copied
                // for it.
                if constexpr (!std::is_same_v<decltype(field), std::monostate>) fresh.*field = state_.*field;
            },
            k.field);
#define EW_KEEP(name, start) fresh.name = state_.name;
    EW_CLOCK_FIELDS(EW_KEEP)
#undef EW_KEEP
    fresh.purchaseMap = state_.purchaseMap;
    state_ = std::move(fresh);
}

}  // namespace ew
