#pragma once
#include "core/button.h"
#include "core/screen_table.h"

namespace ew {

// Posts Renown to the platform's renown leaderboard when its games service is
// there and available (on the desktop and the page, the game's own
// server when one is configured). The leaderboard button posts at
// its creation, and every sale posts again.
void postRenown(Game& game);

// Opens the games service's leaderboard, asking the player to sign in first
// when signed out. Not shown where the platform has no games service.
class LeaderboardButton final : public Button {
public:
    LeaderboardButton(Game& game, double x, double y);
    void onCreate() override;

protected:
    void act() override;
};

// The leaderboard button on the anvil.
void installLeaderboard(ScreenContents& contents);

}  // namespace ew
