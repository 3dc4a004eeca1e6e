#pragma once
#include "core/button.h"

namespace ew {

// The grade badge: puts the weapon's sharpness in its grade band every frame,
// gives the zones their caps, offers the next grade once every zone is at its
// cap, raises it on a tap, and saves the weapon once a second and whenever
// the anvil stops being shown.
class GradeDisplay final : public Button {
public:
    static constexpr int SecondTimer = 0;
    GradeDisplay(Game& game, double x, double y);

    int UpgradeReady = 0;
    int GlowDisplayed = 0;
    int ShowGrade = 0;
    int ApprenticeWIP = 0;
    int ReleasedOnce = 0;
    double CurrentGradeSharp = 0;
    double NextGradeSharp = 1;

    void computeMinima();

    void onCreate() override;
    void onStep() override;
    void onTimer(int slot) override;
    void onDraw(DrawList& list) override;
    // Hits of the last second are written when the anvil is left and when
    // the game goes to the background, not only at the next second.
    void onScreenEnd() override;
    void onBackground() override { saveEverySecond(); }

protected:
    void act() override;

private:
    void evaluate();
    void raise();
    void saveEverySecond(bool movesCloseTime = true);
    bool zonesCheckNow_ = false;
    // What the minima were last worked out for.
    double minimaEdges_ = -1, minimaQuality_ = -1;
};

// Over the badge while a raise waits, with its flash.
class GradeGlow final : public GameObject {
public:
    static constexpr int PictureTimer = 0;
    GradeGlow(Game& game, double x, double y);
    void onCreate() override;
    void onTimer(int slot) override;
    void onAnimationEnd() override;
};

class GradeFlash final : public GameObject {
public:
    GradeFlash(Game& game, double x, double y);
};

// Over the weapon at a raise, played once.
class UpgradeFlash final : public GameObject {
public:
    UpgradeFlash(Game& game, double x, double y);
    void onAnimationEnd() override { destroy(); }
};

namespace forge {
GradeDisplay* gradeDisplay(Runtime& rt);
// Asks the badge to work out the grade minima again at its next step
// (UpdateGradeMinima), as a new weapon on the anvil needs.
void requestGradeMinima(GameState& s);
// The grade glow and its flash leave the badge.
void removeGradeGlow(Runtime& rt);
}  // namespace forge

}  // namespace ew
