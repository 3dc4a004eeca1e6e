#include "core/leaderboard.h"

#include <string>

#include "core/game.h"
#include "core/groups.h"
#include "core/service_settings.h"
#include "core/sprites.h"

namespace ew {

namespace {

std::string_view boardOf(GameServices& p) {
    return p.online() ? service_settings::LeaderboardOnline : service_settings::leaderboardFor(p.kind());
}

// The games service, when the platform has one and it can be reached now.
GamesService* reachableGames(GameServices& p) {
    GamesService* games = p.games();
    if (!games || !games->available() || boardOf(p).empty()) return nullptr;
    return games;
}

}  // namespace

void postRenown(Game& game) {
    GameServices& p = game.services();
    if (GamesService* games = reachableGames(p))
        games->postScore(std::string(boardOf(p)), game.state().Renown);
}

LeaderboardButton::LeaderboardButton(Game& game, double x_, double y_) : Button(game, "leaderboardButton") {
    sprite = "leaderboardButton";
    // Not reached through an open information box, like the other controls.
    joinGroup(groups::SilencedByPage);
    // One of the anvil's controls, woken when the tutorial leads off the anvil.
    joinGroup(groups::SmithWork);
    x = x_;
    y = y_;
    layer = 10;
}

void LeaderboardButton::onCreate() {
    fitToSprite(*this);
    // Without a games service (the desktop) there is no board to open.
    if (!services().games()) {
        destroy();
        return;
    }
    postRenown(game());
}

void LeaderboardButton::act() {
    GameServices& p = services();
    GamesService* games = p.games();
    if (!games) return;
    if (!games->signedIn()) games->signIn();
    if (GamesService* reachable = reachableGames(p))
        reachable->showLeaderboard(std::string(boardOf(p)));
}

void installLeaderboard(ScreenContents& contents) {
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<LeaderboardButton>(g, 190, 752); });
}

}  // namespace ew
