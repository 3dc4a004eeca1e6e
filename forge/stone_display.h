#pragma once
#include "core/button.h"

namespace ew {

// The whetstone on the smith screen: keeps the next hit's sharpness right,
// watches the daily bonus, retires used-up pools, and shows the stone, the
// sharpness per swipe and the bonus bar. A tap leads to the importer.
class StoneDisplay final : public Button {
public:
    StoneDisplay(Game& game, double x, double y);
    int BonusApplied = 0;
    void onStep() override;
    void onDraw(DrawList& list) override;

protected:
    void act() override;

private:
    void applyBonus();
};

// The shortcut to the docks while a daily bonus waits.
class BonusQuickButton final : public Button {
public:
    BonusQuickButton(Game& game, double x, double y);
    void onStep() override;
    void onPress() override;

protected:
    bool canAct() override;
    void act() override;

private:
    int shownReady_ = -1;
};

// On the docks: back to the anvil once a bonus is claimed or when the
// docks were entered from the stone.
class BonusToSmith final : public Button {
public:
    BonusToSmith(Game& game, double x, double y);
    void onCreate() override;
    void onPress() override;
    void enable();

protected:
    bool canAct() override;
    void act() override;

private:
    bool enabled_ = false;
};

// A glow behind something waiting for the player; Stretch 1 draws it one and
// a half times as wide and half as high.
class DailyGlow final : public GameObject {
public:
    DailyGlow(Game& game, double x, double y, int stretch = 0);
    int Stretch;
    void onDraw(DrawList& list) override;
};

namespace forge {
StoneDisplay* stoneDisplay(Runtime& rt);
// What StoneDisplay takes up at its next step, raised only through these: a
// new stone was bought (NewStonePurchased), the daily bonus was claimed
// (DailyBonusButtonPressed) or an enhancement bought
// (StoneEnhancementJustPurchased); each has the stone's bonus applied afresh.
void requestNewStone(GameState& s);
void requestDailyBonusApplied(GameState& s);
void requestEnhancementApplied(GameState& s);
}  // namespace forge

}  // namespace ew
