#pragma once
#include "core/button.h"
#include "core/screen_table.h"
#include "platform/online_account.h"

namespace ew {

// Posts Renown to the platform's renown leaderboard when its games service is
// there and available (on the desktop and the page, the game's own
// server when one is configured). The leaderboard button posts at
// its creation, and every sale posts again.
void postRenown(Game& game);

// Opens the games service's leaderboard, asking the player to sign in first
// when signed out. Not shown where the platform has no games service.
// With the game's own server, the board's answer opens a LeaderboardBox.
class LeaderboardButton final : public Button {
public:
    LeaderboardButton(Game& game, double x, double y);
    void onCreate() override;
    void onStep() override;

protected:
    void act() override;
};

// The game's own server's leaderboard in an information box: the top ten
// and, below them when it stands lower, the player's own place; the
// player's row stands on a band, in bold.
class LeaderboardBox final : public GameObject {
public:
    LeaderboardBox(Game& game, LeaderBoard board);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    const LeaderBoard& board() const { return board_; }

private:
    LeaderBoard board_;
};
LeaderboardBox& openLeaderboardBox(Game& game, LeaderBoard board);

// The leaderboard button on the anvil.
void installLeaderboard(ScreenContents& contents);

}  // namespace ew
