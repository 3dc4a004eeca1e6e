#pragma once
#include <cstdint>

#include "core/button.h"

namespace ew {

// Keeps the "furnace" notification scheduled for the end of the load while
// the furnace screen is shown.
class FurnacePushControl final : public GameObject {
public:
    FurnacePushControl(Game& game, double timer);
    void onCreate() override;
    void onTimer(int slot) override;

private:
    double timer_;
};

// The alert on the other screens once the load is done; a tap on it leads to the furnace.
class FurnaceAlarm final : public Button {
public:
    FurnaceAlarm(Game& game, double x, double y);
    void onCreate() override;
    void onTimer(int slot) override;
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override { return shown_; }
    void act() override;

private:
    void check();
    bool shown_ = false;
    std::uint64_t lastCheck_ = 0;  // the frame of the last check; 0 before the first
};

}  // namespace ew
