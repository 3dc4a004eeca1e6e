#include "forge/apprentice_control.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/button.h"
#include "core/catalogue.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/reminders.h"
#include "forge/edge_zone.h"
#include "forge/grade_display.h"
#include "forge/weapon_glow.h"

namespace ew {

namespace {
bool hasWeapon(const GameState& s) { return !s.CurrentWeaponType.empty(); }
}  // namespace

void ApprenticeControl::onCreate() { setTimer(WorkTimer, WorkFrames); }

void ApprenticeControl::onStep() {
    // Coming back from the background, the checker replaces itself.
    if (gs().RemakeApprentice == 1) {
        gs().RemakeApprentice = 0;
        destroy();
        rt().create<ApprenticeControl>(game());
    }
}

void ApprenticeControl::onTimer(int slot) {
    if (slot == WorkTimer) work();
    if (slot == GreetTimer) greet();
}

void ApprenticeControl::work() {
    GameState& s = gs();
    const bool belowTop = hasWeapon(s) && s.Grade != "AA";
    if (s.Apprentice > 0 && s.ApprenticeTimeWorked > 0 && belowTop) {
        s.ApprenticeSharp = forge::apprenticeSharpFor(s.ApprenticeTimeWorked, s.Stone, s.Apprentice);
        LocalApprenticeSharp = s.ApprenticeSharp;
        s.ApprenticeTimeWorked = 0;
    }
    // Time away with nothing to work on is dropped.
    if (s.ApprenticeTimeWorked > 0 && !belowTop) {
        s.ApprenticeTimeWorked = 0;
        s.ApprenticeSharp = 0;
    }
    greet();
}

void ApprenticeControl::greet() {
    GameState& s = gs();
    if (BoxShown != 0 || s.Apprentice <= 0 || LocalApprenticeSharp <= 0) return;
    // Boxes close by their groups: one opened over another would take the
    // other's buttons with it, leaving a box that nothing closes.
    if (!rt().group(groups::BoxFrame).empty() || rt().count("tutorialBox") > 0) {
        setTimer(GreetTimer, GreetRetryFrames);
        return;
    }
    setAllActive(rt(), 0);
    openOkAvatarBox(game(), "Hi, I've been hard at work!", "I've added a bit of sharpness",
                    "to the weapon while you were gone.");
    BoxShown = 1;
}

namespace forge {

void requestApprenticeRemake(GameState& s) { s.RemakeApprentice = 1; }

double apprenticeSharpFor(double minutesAway, double stone, double apprentice) {
    return std::floor(minutesAway * stone * apprentice / 5);
}

void applyApprenticeSharp(Game& game, GradeDisplay& grade) {
    GameState& s = game.state();
    Runtime& rt = game.runtime();
    if (grade.ApprenticeWIP != 1 || s.ApprenticeSharp <= 0) return;
    if (!hasWeapon(s)) {
        s.ApprenticeSharp = 0;
        grade.ApprenticeWIP = 0;
        return;
    }
    const std::vector<EdgeZone*> zones = edgeZones(rt);
    const bool ready = !zones.empty() && static_cast<double>(zones.size()) == s.Edges &&
                       std::all_of(zones.begin(), zones.end(), [](const EdgeZone* z) { return z->hasCap(); });
    if (!ready) return;
    if (s.Sharp >= s.AAMin) {
        s.ApprenticeSharp = 0;
        grade.ApprenticeWIP = 0;
        rt.removeAllOf<WeaponGlow>();
        return;
    }
    double overkill = 0;
    for (EdgeZone* z : zones) {
        z->LocalSharp += s.ApprenticeSharp;
        if (z->LocalSharp > z->Max) {
            overkill += z->LocalSharp - z->Max;
            z->LocalSharp = z->Max;
        }
        s.*catalogue::edgeSharpFields[z->slot()] = z->LocalSharp;
    }
    s.Sharp += s.ApprenticeSharp * s.Edges - overkill;
    s.ApprenticeSharp = 0;
    grade.ApprenticeWIP = 0;
    // Every zone full: the next evaluation puts the weapon in the next band
    // and gives the zones their new caps before any is checked against one.
    if (s.Sharp >= s.TotalSharpNextGrade) {
        s.EdgesMaxed = 0;
        grade.UpgradeReady = 0;
        grade.GlowDisplayed = 0;
        for (EdgeZone* z : zones) z->Maxed = 0;
        rt.removeAllOf<WeaponGlow>();
        removeGradeGlow(rt);
    }
    // The time away is paid: the closing time moves in the same write.
    s.CloseTime = game.services().calendar().now();
    auto batch = game.save().batch(s);
    batch.put(&GameState::Sharp);
    for (NumberField f : catalogue::edgeSharpFields) batch.put(f);
    batch.put(&GameState::CloseTime);
}

void keepApprenticeReminder(Game& game) {
    const GameState& s = game.state();
    Notifications& n = game.services().notifications();
    if (s.Apprentice <= 0) return;
    // A weapon at the top grade has nothing left for the apprentice to raise.
    if (hasWeapon(s) && s.Grade == "AA") reminders::cancel(n, reminders::apprentice);
    if (!hasWeapon(s) || s.Grade == "AA") return;
    const int edges = std::clamp(static_cast<int>(s.Edges), 1, static_cast<int>(catalogue::edgeSharpFields.size()));
    double lowest = s.*catalogue::edgeSharpFields[0];
    for (int i = 1; i < edges; ++i) lowest = std::min(lowest, s.*catalogue::edgeSharpFields[i]);
    const double missing = s.TotalSharpNextGrade / edges - lowest;
    const double minutes = missing * 5 / (s.Stone * s.Apprentice) + 2;
    const DateTime at = datetime::addMinutes(game.services().calendar().now(), std::round(minutes));
    // Rescheduled only when the moment moves by a minute or more: each change
    // is a write of the notification store, and this runs every second.
    const std::vector<Notification> pending = n.pending();
    const auto same = std::find_if(pending.begin(), pending.end(), [&](const Notification& p) {
        return p.tag == reminders::apprentice.tag && std::abs(p.at - at) < datetime::addMinutes(0, 1);
    });
    if (same != pending.end()) return;
    reminders::cancel(n, reminders::apprentice);
    reminders::schedule(n, reminders::apprentice, at);
}

}  // namespace forge

}  // namespace ew
