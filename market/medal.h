#pragma once
#include <string>

#include "core/button.h"

namespace ew {

// The medal on the anvil: how many unlocks remain, and, once all are done
// and the gold is there, the way to revive. Frame 0 before the first
// revival, 1 after it.
class Medal final : public Button {
public:
    Medal(Game& game, double x, double y);
    void onCreate() override;
    void onStep() override;

protected:
    void act() override;
};

// Turns behind the medal while every unlock is done.
class MedalGlow final : public GameObject {
public:
    MedalGlow(Game& game, const Medal& medal);
    void onDraw(DrawList& list) override;
};

// The unlocks still to come, in red beside the medal.
class UnlocksDisplay final : public GameObject {
public:
    UnlocksDisplay(Game& game, const Medal& medal);
    void onDraw(DrawList& list) override;
};

// The medal's box: a paragraph, the unlocks remaining, the revival bonus and
// the revival's cost. "emptymedal" closes with an OK; "readymedal" offers
// Cancel and Revive. Its buttons come one frame after it.
class OkMedalBox final : public GameObject {
public:
    static constexpr int ButtonsTimer = 0;
    OkMedalBox(Game& game, std::string reason);
    void onCreate() override;
    void onTimer(int slot) override;
    void onDraw(DrawList& list) override;

    const std::string Reason;
};

namespace medal {
inline constexpr double BonusPerRevival = 0.1;
// The gold a revival costs: 2000 and a tenth more for each earlier revival.
double revivalCost(double revivals);
extern const char* const EmptyText;
extern const char* const ReadyText;
}  // namespace medal

}  // namespace ew
