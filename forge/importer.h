#pragma once
#include <string>

#include "core/button.h"
#include "core/packed_time.h"

namespace ew {

struct GameState;

// A stone enhancement for one gem, through the gem box.
class StoneEnhanceBuy final : public Button {
public:
    StoneEnhanceBuy(Game& game, double x, double y);
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override;
    void act() override;
};

// The free daily enhancement: picture 1 while it waits, 0 once it may be
// claimed; below its name the time left or "Ready!".
class StoneEnhanceDaily final : public Button {
public:
    StoneEnhanceDaily(Game& game, double x, double y);
    void onCreate() override;
    void onStep() override;
    void onPress() override;
    void onRelease() override;
    void onReleaseAnywhere() override;
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override;
    void act() override;

private:
    void enable();
    bool enabled_ = false;
    std::string status_;
};

namespace forge {
// The countdown line to the next daily bonus, from the hour and minute fields
// of both moments (the day only says whether it is tomorrow); "" for no line,
// which is also what a moment already passed shows.
std::string dailyCountdown(PackedTime next, const GameState& s);
void buildImporter(Game& game, Runtime& rt);
}  // namespace forge

}  // namespace ew
