/*
 * Turns a finger held on the weapon into sharpness. A touch that passes the checks in onHeld
 * becomes a hit, whose gain goes to the zone and to the total Sharp, and whose Spark ends the
 * cooldown when it has played. The grade display supplies the caps, and a zone that fills up
 * counts itself in EdgesMaxed. LocalSharp is the working value, copied to the game state at each
 * step.
 */
#include "forge/edge_zone.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/number_text.h"
#include "forge/forge_common.h"
#include "forge/sharpen_rules.h"
#include "forge/stone_display.h"
#include "forge/weapon_glow.h"
#include "forge/weapon_slot.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double SparkSpeed = 0.5, EnhanceSpeed = 0.5;
// At 0.05 a step the number fades out in about 20 steps and climbs about 20 units meanwhile.
constexpr double FadeStep = 0.05, FadeRise = 1, FadeTextScale = 3;
constexpr int SparkLayer = 5, NumberLayer = 20;
}  // namespace

// The shape is kept by reference, so it must outlive the zone.
EdgeZone::EdgeZone(Game& game, const shapes::Shape& shape, std::size_t slot)
    : GameObject(game, "edge"), shape_(shape), slot_(slot) {
    const shapes::Zone& z = shape.zones.at(slot);
    x = shapes::AnvilX + z.x;
    y = shapes::AnvilY + z.y;
    w = z.w;
    h = z.h;
    joinGroup(groups::SmithWork);
    joinGroup(groups::SilencedByPage);
}

// Touches count only after the first second.
void EdgeZone::onCreate() { setTimerSeconds(ReadyTimer, 1); }

void EdgeZone::onTimer(int slot) {
    if (slot == ReadyTimer) Ready = 1;
}

// The copy goes one way: a value written straight to the state field is overwritten at the next
// step, so change LocalSharp instead.
void EdgeZone::onStep() { gs().*catalogue::edgeSharpFields[slot_] = LocalSharp; }

// Max starts at 1, so without the flag a zone holding 40 would count as full before its real cap
// arrived.
void EdgeZone::setCap(double cap) {
    Max = cap;
    capSet_ = true;
}

void EdgeZone::checkMaxed() {
    if (!capSet_) return;
    if (LocalSharp >= Max && gs().Grade != "AA" && Maxed == 0) markMaxed();
}

// Must run once per zone and grade, because the grade display offers a raise when EdgesMaxed
// equals Edges exactly. Maxed guards against a second count until the raise clears it.
void EdgeZone::markMaxed() {
    gs().EdgesMaxed += 1;
    Maxed = 1;
    const WeaponBody* body = forge::weaponBody(rt());
    rt().create<WeaponGlow>(game(), *this, shape_, body ? body->x : shapes::AnvilX, body ? body->y : shapes::AnvilY);
}

void EdgeZone::onHeld() {
    // Cooldown ends with the spark and PressedAlready with the finger's release. Both must be
    // clear, so a finger that stays down gives one hit however long it is held.
    if (Cooldown || PressedAlready || Maxed || gs().Grade == "AA" || Active != 1 || Ready != 1) return;
    hit();
}

void EdgeZone::onReleaseAnywhere() { PressedAlready = 0; }

// Works from a copy of the bonus parts, since the totals in the state are cleared before the end.
void EdgeZone::hit() {
    GameState& s = gs();
    const forge::BonusParts bonus{s.SharpDailyBonusTotalUsed, s.SharpCashBonusTotalUsed};
    // The gain never takes the zone past its cap.
    const forge::HitOutcome out = forge::sharpenHit(LocalSharp, Max, s.SharpPerSwipe);
    Difference = out.difference;
    ModifiedSharpPerSwipe = out.gain;
    LocalSharp = out.localSharp;
    // The total takes the same gain as the zone, so the two stay in step.
    s.Sharp += out.gain;
    // Back to the stone's own value until the bonus is worked out again.
    s.SharpPerSwipe -= bonus.daily + bonus.cash;
    PressedAlready = 1;
    Cooldown = 1;
    rt().create<Spark>(game(), *this);
    // The stone sings a little higher as the edge fills.
    services().sound().play(sfx::Sharpen, 1, 1 + 0.2 * std::clamp(LocalSharp / std::max(Max, 1.0), 0.0, 1.0));
    if (s.DailyBonusActive == 1 || s.CashBonusActive == 1) rt().create<EnhanceAnimation>(game(), x, y);
    rt().create<FadeSharp>(game(), out.gain);
    // Counts the zone at once instead of waiting for the grade display's next check.
    if (LocalSharp >= Max && Maxed == 0) markMaxed();
    // The pools pay only for what the cap let through.
    if (bonus.daily > 0 || bonus.cash > 0) {
        // Needs the Difference of this hit, so it has to come before the reset below.
        const forge::BonusParts paid = forge::bonusPaid(Difference, bonus);
        // A pool stops at 0: with 3 points left and 5 to pay, it ends at 0 and not at -2.
        s.DailyBonusPoints = std::max(0.0, s.DailyBonusPoints - paid.daily);
        s.CashBonusPoints = std::max(0.0, s.CashBonusPoints - paid.cash);
        // Cleared so that another hit, before the stone has worked again, neither subtracts nor
        // pays the same bonus twice.
        s.SharpDailyBonusTotalUsed = 0;
        s.SharpCashBonusTotalUsed = 0;
    }
    // The stone works out the next hit's bonus afresh.
    Difference = 0;
    if (StoneDisplay* stone = forge::stoneDisplay(rt())) stone->BonusApplied = 0;
    // Written now as well as in onStep, so a save in between finds the edge and the total Sharp in
    // agreement.
    s.*catalogue::edgeSharpFields[slot_] = LocalSharp;
}

// Keeps the zone's serial and not a pointer, because the zone may be gone by the time the spark
// has played.
Spark::Spark(Game& game, const EdgeZone& zone) : GameObject(game, "spark"), zone_(zone.serial()) {
    x = zone.x;
    y = zone.y;
    layer = SparkLayer;
    sprite = "spark";
    animationSpeed = SparkSpeed;
}

void Spark::onAnimationEnd() {
    // If no live zone has the serial, nothing happens. Nothing in EdgeZone itself clears Cooldown,
    // so a spark removed early would leave its zone locked.
    for (EdgeZone* z : forge::edgeZones(rt()))
        if (z->serial() == zone_) z->Cooldown = 0;
    destroy();
}

EnhanceAnimation::EnhanceAnimation(Game& game, double x_, double y_) : GameObject(game, "enhanceAnimation") {
    x = x_;
    y = y_;
    layer = SparkLayer;
    sprite = "enhanceAnimation";
    animationSpeed = EnhanceSpeed;
}

FadeSharp::FadeSharp(Game& game, double sharp) : GameObject(game, "fadeSharp"), Sharp(sharp) {
    layer = NumberLayer;
}

void FadeSharp::onCreate() {
    GameState& s = gs();
    // The last three places, newest first, are handed over for choosing the new one.
    const std::array<forge::Spot, 3> previous{{
        {s.FadeSharpPrevX, s.FadeSharpPrevY},
        {s.FadeSharpPrevX2, s.FadeSharpPrevY2},
        {s.FadeSharpPrevX3, s.FadeSharpPrevY3},
    }};
    const forge::Spot at = forge::placeFloatingNumber(services().random(), previous);
    x = at.x;
    y = at.y;
    // Shifts from the oldest end, since the other order would copy the newest place over all
    // three. With A, B, C stored and D new, the result is D, A, B.
    s.FadeSharpPrevX3 = s.FadeSharpPrevX2;
    s.FadeSharpPrevY3 = s.FadeSharpPrevY2;
    s.FadeSharpPrevX2 = s.FadeSharpPrevX;
    s.FadeSharpPrevY2 = s.FadeSharpPrevY;
    s.FadeSharpPrevX = at.x;
    s.FadeSharpPrevY = at.y;
}

void FadeSharp::onStep() {
    opacity -= FadeStep;
    y -= FadeRise;
    // Twentieths taken from 1 need not land on exactly 0.
    if (opacity <= 1e-9) destroy();
}

void FadeSharp::onDraw(DrawList& list) {
    DrawText t;
    t.text = "+" + wholeNumber(Sharp);
    t.x = x;
    t.y = y;
    t.size = forge::TextSize * FadeTextScale;
    t.colour = forge::sharpBlue;
    t.align = Align::Centre;
    t.valign = VAlign::Middle;
    t.opacity = std::clamp(opacity, 0.0, 1.0);
    t.font = "bold";
    // A dark copy just below keeps the blue readable over the steel and the bricks.
    DrawText shadow = t;
    shadow.y += 3;
    shadow.colour = Colour{10, 14, 30, 255};
    // The shadow fades along with the number: at opacity 0.5 it is drawn at 0.35.
    shadow.opacity = t.opacity * 0.7;
    list.text(shadow);
    list.text(t);
}

namespace forge {
std::vector<EdgeZone*> edgeZones(Runtime& rt) {
    std::vector<EdgeZone*> zones = rt.allOf<EdgeZone>();
    // Callers rely on slot order: a grade raise takes MinSharpPerEdge from the first zone in this
    // list.
    std::stable_sort(zones.begin(), zones.end(), [](const EdgeZone* a, const EdgeZone* b) { return a->slot() < b->slot(); });
    return zones;
}
}  // namespace forge

}  // namespace ew
