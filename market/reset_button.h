#pragma once
#include "core/button.h"
#include "core/packed_time.h"

namespace ew {

// On every market screen: renews all five markets' clients, free once an hour
// after the last renewal, otherwise for a gem (offered only with 2 in hand).
// Frames: 0 normal, 1 a free renewal is ready, 2 pressed, or neither free
// nor affordable. Evaluated one frame after creation, then every second.
class ResetClientsButton final : public Button {
public:
    static constexpr int EvaluateTimer = 0;
    ResetClientsButton(Game& game, double x, double y);
    void onCreate() override;
    void onTimer(int slot) override;
    void onPress() override;
    void onRelease() override;
    void onReleaseAnywhere() override;
    void onDraw(DrawList& list) override;

    int Ready = 0;
    double TimerMinutes = 0;

protected:
    void act() override;

private:
    // The look of its state: ready, dimmed, or normal.
    void showState();
    void evaluate();
};

namespace markets {
// When the next free renewal is due: an hour after the last one.
PackedTime nextFreeRenewal(PackedTime lastReset);
// Whole minutes from now to a later moment, a part minute counted whole.
double minutesUntil(PackedTime now, PackedTime due);
// The paid renewal, once its gem is paid: the gem box's "clientreset" use.
void paidRenewal(Game& game);
}  // namespace markets

}  // namespace ew
