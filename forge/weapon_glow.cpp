/*
 * Draws the feedback of sharpening: glows over full zones, the bar of progress towards the next
 * grade, and the arm under the finger. The glows share one speed through gs().GlowSpeed. The bar
 * keeps no progress of its own but works out its length at each draw.
 */
#include "forge/weapon_glow.h"

#include <algorithm>

#include "core/game.h"
#include "forge/edge_zone.h"
#include "forge/grade_display.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double StartSpeed = 0.25, SpeedLo = 0.2, SpeedHi = 0.4;
constexpr int GlowLayer = 3, BarLayer = 10, ArmLayer = 60;
constexpr double BarWidth = 90;
}  // namespace

WeaponGlow::WeaponGlow(Game& game, const EdgeZone& zone, const shapes::Shape& shape, double x_, double y_)
    : GameObject(game, "weaponGlow"), Parent(zone.serial()), picture_(shapes::glowSprite(shape, zone.slot())) {
    x = x_;
    y = y_;
    layer = GlowLayer;
}

void WeaponGlow::onCreate() {
    // The count includes this glow, so 1 means no other is up.
    Primary = rt().count("weaponGlow") == 1 ? 1 : 0;
    services().sound().play(sfx::ZoneFull);
    setTimer(PictureTimer, 1);
}

void WeaponGlow::onTimer(int slot) {
    if (slot != PictureTimer) return;
    sprite = picture_;
    animationSpeed = StartSpeed;
}

void WeaponGlow::onAnimationEnd() {
    if (Primary == 1) gs().GlowSpeed = services().random().real(SpeedLo, SpeedHi);
    animationSpeed = gs().GlowSpeed;
}

SharpBar::SharpBar(Game& game, double x_, double y_) : GameObject(game, "sharpBar") {
    x = x_;
    y = y_;
    layer = BarLayer;
}

void SharpBar::onDraw(DrawList& list) {
    const GameState& s = gs();
    if (s.CurrentWeaponType.empty() || s.Grade == "AA") return;
    const GradeDisplay* grade = forge::gradeDisplay(rt());
    double length = BarWidth;
    if (!grade || grade->UpgradeReady != 1) {
        const double current = grade ? grade->CurrentGradeSharp : 0;
        // The test keeps a zero SharpNeeded out of the division. With current 100, Sharp 130 and
        // SharpNeeded 60, p is 50 and the length 45, half the bar. The 0.9 is BarWidth / 100, so
        // the two change together.
        const double p = s.SharpNeeded > 0 ? 100 * (s.Sharp - current) / s.SharpNeeded : 0;
        // Whatever the stored totals say, the bar stays between empty and full.
        length = std::clamp(0.9 * p, 0.0, BarWidth);
    }
    list.sprite({"sharpBarFrame", 0, x, y, 1, 1, 0, 1, colours::white});
    // Shifting the centre keeps the left end fixed while the bar grows: length 45 is drawn at x -
    // 22.5 at half scale.
    if (length > 0)
        list.sprite({"sharpBar", 0, x - BarWidth / 2 + length / 2, y, length / BarWidth, 1, 0, 1, colours::white});
}

Arm::Arm(Game& game, double x_, double y_) : GameObject(game, "arm") {
    x = x_;
    y = y_;
    layer = ArmLayer;
    sprite = "arm";
}

// Rests where it was put until the first stroke.
void Arm::onStep() {
    const Runtime& r = rt();
    const bool stroke = r.fingerDown() && !onControl(r.touchX(), r.touchY());
    if (stroke) {
        x = r.touchX();
        y = r.touchY();
    }
    frame = stroke ? 1 : 0;
}

bool Arm::onControl(double px, double py) const {
    // The arm lies under the finger itself, and the edge zones are what a stroke is meant to hit,
    // so neither counts as a control.
    for (const Object* o : rt().objects())
        if (o != this && !dynamic_cast<const EdgeZone*>(o) && o->contains(px, py)) return true;
    return false;
}

}  // namespace ew
