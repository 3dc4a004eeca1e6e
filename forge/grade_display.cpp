#include "forge/grade_display.h"

#include <array>

#include "core/catalogue.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/startup.h"
#include "forge/apprentice_control.h"
#include "forge/edge_zone.h"
#include "forge/weapon_glow.h"
#include "forge/weapon_slot.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double GlowStartSpeed = 0.25, GlowSpeedLo = 0.2, GlowSpeedHi = 0.4;
constexpr double FlashSpeed = 0.25, UpgradeFlashSpeed = 0.8;
constexpr int BadgeLayer = 10, GlowLayer = 11, UpgradeFlashLayer = 6;

std::array<double, catalogue::MaxGradeQuality + 1> minima(const GameState& s) {
    std::array<double, catalogue::MaxGradeQuality + 1> m{};
    for (const GradeInfo& g : catalogue::grades) m[g.quality] = g.minimum ? s.*g.minimum : 0;
    return m;
}
}  // namespace

GradeDisplay::GradeDisplay(Game& game, double x_, double y_) : Button(game, "gradeDisplay") {
    joinGroup(groups::SmithWork);
    joinGroup(groups::SilencedByPage);
    x = x_;
    y = y_;
    w = 100;
    h = 100;
    layer = BadgeLayer;
    pressedLook = false;
}

void GradeDisplay::onCreate() {
    computeMinima();
    setTimerSeconds(SecondTimer, 1);
}

void GradeDisplay::computeMinima() {
    GameState& s = gs();
    minimaEdges_ = s.Edges;
    minimaQuality_ = s.CurrentWeaponMaterialQuality;
    s.HitsPerEdge = catalogue::hitsPerEdge(s.CurrentWeaponMaterialQuality);
    for (const GradeInfo& g : catalogue::grades)
        if (g.minimum) s.*g.minimum = catalogue::gradeMinimum(g.quality, s.Edges, s.HitsPerEdge);
}

void GradeDisplay::onTimer(int slot) {
    if (slot != SecondTimer) return;
    computeMinima();
    ShowGrade = 1;
    saveEverySecond();
    forge::keepApprenticeReminder(game());
    setTimerSeconds(SecondTimer, 1);
}

void GradeDisplay::onScreenEnd() {
    // The moment of leaving stays the last tick's: on a return from the
    // background the anvil ends after the time away, which would hide it.
    if (!rt().restarting()) saveEverySecond(false);
}

// The zones are checked here, after the caps are set, never before: a zone
// checked against a stale cap would offer a raise that is not due.
void GradeDisplay::onStep() {
    GameState& s = gs();
    if (s.UpdateGradeMinima == 1) {
        setTimerSeconds(SecondTimer, 1);
        s.UpdateGradeMinima = 0;
    }
    // A new weapon takes its own minima as soon as its edges are known: for a
    // second the caps would otherwise be the last weapon's (or the empty
    // anvil's), and the apprentice's work waiting for the new zones would be
    // cut to them.
    if (s.Edges != minimaEdges_ || s.CurrentWeaponMaterialQuality != minimaQuality_) computeMinima();
    evaluate();
    zonesCheckNow_ = !zonesCheckNow_;
    if (zonesCheckNow_)
        for (EdgeZone* z : forge::edgeZones(rt())) z->checkMaxed();
    // Last, so the zones meet their new caps at the next evaluation.
    forge::applyApprenticeSharp(game(), *this);
}

void GradeDisplay::evaluate() {
    GameState& s = gs();
    // The apprentice's work, while the badge shows, holds back the offer of a raise.
    if (s.ApprenticeSharp > 0 && ShowGrade == 1) ApprenticeWIP = 1;
    const bool allMaxed = s.EdgesMaxed == s.Edges;
    if (allMaxed && GlowDisplayed == 0 && s.Grade != "AA" && ApprenticeWIP == 0) {
        UpgradeReady = 1;
        rt().create<GradeGlow>(game(), x, y);
        GlowDisplayed = 1;
    }
    if (!allMaxed) UpgradeReady = 0;
    // While a raise waits the grade stays where it is; otherwise it follows
    // the band Sharp is in, and the zones take the next band's caps.
    const auto m = minima(s);
    int band = 0;
    for (int k = 1; k <= catalogue::MaxGradeQuality; ++k)
        if (s.Sharp >= m[k]) band = k;
    if (band == 0 || UpgradeReady == 0) {
        const GradeInfo& g = *catalogue::gradeByQuality(band);
        s.Grade = std::string(g.letter);
        s.CurrentWeaponGradeQuality = band;
        CurrentGradeSharp = m[band];
        NextGradeSharp = m[std::min(band + 1, catalogue::MaxGradeQuality)];
        s.TotalSharpNextGrade = NextGradeSharp;
        s.SharpNeeded = NextGradeSharp - CurrentGradeSharp;
        const double cap = s.Edges > 0 ? s.TotalSharpNextGrade / s.Edges : s.TotalSharpNextGrade;
        for (EdgeZone* z : forge::edgeZones(rt())) z->setCap(cap);
        if (band == catalogue::MaxGradeQuality) rt().removeAllOf<WeaponGlow>();
    }
    if (s.Grade == "AA") ApprenticeWIP = 0;
}

void GradeDisplay::onDraw(DrawList& list) {
    if (gs().CurrentWeaponType.empty() || ShowGrade != 1) return;
    list.sprite({"gradeBadge", static_cast<int>(gs().CurrentWeaponGradeQuality), x, y, 1, 1, 0, 1, colours::white});
}

void GradeDisplay::act() {
    GameState& s = gs();
    // The grade before this tap's raise shows in the next evaluation.
    const std::string shownGrade = s.Grade;
    if (UpgradeReady == 1) raise();
    ReleasedOnce = 1;
    if (shownGrade == "B" && s.CurrentWeaponType == "knife" && s.Renown < 500 && s.KnifeWarningDisplayed == 0) {
        s.KnifeWarningDisplayed = 1;
        openInfoBox(game(), "knifewarning");
        services().sound().play(sfx::KnifeWarning);
        game().save().write(s, &GameState::KnifeWarningDisplayed);
    }
}

void GradeDisplay::raise() {
    GameState& s = gs();
    const std::vector<EdgeZone*> zones = forge::edgeZones(rt());
    if (!zones.empty()) s.MinSharpPerEdge = zones.front()->LocalSharp;
    s.EdgesMaxed = 0;
    UpgradeReady = 0;
    GlowDisplayed = 0;
    for (EdgeZone* z : zones) z->Maxed = 0;
    rt().removeAllOf<WeaponGlow>();
    forge::removeGradeGlow(rt());
    const WeaponBody* body = forge::weaponBody(rt());
    rt().create<UpgradeFlash>(game(), body ? body->x : shapes::AnvilX, body ? body->y : shapes::AnvilY);
    services().sound().play(sfx::GradeRaise);
    auto batch = game().save().batch(s);
    batch.put(&GameState::Sharp);
    for (NumberField f : catalogue::edgeSharpFields) batch.put(f);
    batch.put(&GameState::MinSharpPerEdge).put(&GameState::Grade).put(&GameState::CurrentWeaponGradeQuality);
}

void GradeDisplay::saveEverySecond(bool movesCloseTime) {
    GameState& s = gs();
    if (movesCloseTime && !closeTimeWaitsForApprentice(s)) s.CloseTime = services().calendar().now();
    auto batch = game().save().batch(s);
    batch.put(&GameState::Sharp).put(&GameState::Edges);
    for (NumberField f : catalogue::edgeSharpFields) batch.put(f);
    batch.put(&GameState::Renown)
        .put(&GameState::Grade)
        .put(&GameState::CurrentWeaponGradeQuality)
        .put(&GameState::DailyBonusPoints)
        .put(&GameState::DailyBonusActive)
        .put(&GameState::CashBonusPoints)
        .put(&GameState::CashBonusActive)
        .put(&GameState::BonusPointsTotal)
        .put(&GameState::CloseTime);
}

GradeGlow::GradeGlow(Game& game, double x_, double y_) : GameObject(game, "gradeGlow") {
    x = x_;
    y = y_;
    layer = GlowLayer;
}

void GradeGlow::onCreate() {
    rt().create<GradeFlash>(game(), x, y);
    services().sound().play(sfx::GradeReady);
    setTimer(PictureTimer, 1);
}

void GradeGlow::onTimer(int slot) {
    if (slot != PictureTimer) return;
    sprite = "gradeGlow_" + gs().Grade;
    animationSpeed = GlowStartSpeed;
}

void GradeGlow::onAnimationEnd() { animationSpeed = services().random().real(GlowSpeedLo, GlowSpeedHi); }

GradeFlash::GradeFlash(Game& game, double x_, double y_) : GameObject(game, "gradeFlash") {
    x = x_;
    y = y_;
    layer = GlowLayer;
    sprite = "gradeFlash";
    animationSpeed = FlashSpeed;
}

UpgradeFlash::UpgradeFlash(Game& game, double x_, double y_) : GameObject(game, "upgradeFlash") {
    x = x_;
    y = y_;
    layer = UpgradeFlashLayer;
    sprite = "upgradeFlash";
    animationSpeed = UpgradeFlashSpeed;
}

namespace forge {
GradeDisplay* gradeDisplay(Runtime& rt) { return rt.firstOf<GradeDisplay>(); }

void requestGradeMinima(GameState& s) { s.UpdateGradeMinima = 1; }

void removeGradeGlow(Runtime& rt) {
    rt.removeAll("gradeGlow");
    rt.removeAll("gradeFlash");
}
}  // namespace forge

}  // namespace ew
