#pragma once
#include <functional>
#include <vector>

#include "platform/random.h"
#include "supply/mine_tables.h"

namespace ew::mines {

// What one tap on a rock yields: the metal quality of its ore (0: none) and
// whether a gem came with it.
struct TapYield {
    int oreQuality = 0;
    bool gem = false;
};

// The rolls of one tap, in their order: the ore roll (0..99), which a sure
// claim (freebies) turns to 0; the kind roll when the mine has several kinds;
// then the gem roll, 0 to the gem number (100 before the first gem ever)
// inclusive, a gem when not above the pick level.
TapYield rollTap(Random& random, const MineRow& mine, double pick, bool minedGemBefore, bool sure);

// Where rocks stand: centres of w x h boxes, each wholly inside the screen
// and clear of every wall and of the rocks placed before it.
struct RockPlacement {
    double screenW = 480, screenH = 800;
    double rockW = 110, rockH = 96;
    int rocks = 4;
    int movesPerRock = 30;
};
struct Centre {
    double x, y;
};
// Each rock starts at the top-left corner and jumps to uniform random points
// while it stands on a wall, spending a move per jump; the jump that spends
// the last move is not tried, and all rocks are placed again from the first.
// restarts counts those new beginnings.
std::vector<Centre> placeRocks(Random& random, const RockPlacement& p, const std::vector<Wall>& walls,
                               int* restarts = nullptr);

}  // namespace ew::mines
