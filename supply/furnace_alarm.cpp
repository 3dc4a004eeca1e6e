#include "supply/furnace_alarm.h"

#include <cmath>

#include "core/game.h"
#include "core/groups.h"
#include "core/reminders.h"
#include "core/sprites.h"
#include "supply/furnace_time.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr int KeepSlot = 0, CheckSlot = 0;
constexpr double KeepSeconds = 5, AlarmSpeed = 0.3;
}  // namespace

// --- the notification keeper

FurnacePushControl::FurnacePushControl(Game& game, double timer)
    : GameObject(game, "furnacePushControl"), timer_(timer) {}

void FurnacePushControl::onCreate() {
    const DateTime now = services().calendar().now();
    reminders::schedule(services().notifications(), reminders::furnace,
                        datetime::addMinutes(now, std::floor(timer_ / 100)));
    setTimerSeconds(KeepSlot, KeepSeconds);
}

void FurnacePushControl::onTimer(int slot) {
    if (slot != KeepSlot) return;
    const GameState& s = gs();
    Notifications& n = services().notifications();
    reminders::cancel(n, reminders::furnace);
    const double minutes = furnace::minutesLeft(s.Time, s.FurnaceFinishTime) / 100;
    // Its work is done: gone, so that the next load starts a keeper of its own.
    if (s.OreInFurnaceType.empty() || minutes <= 0) {
        destroy();
        return;
    }
    reminders::schedule(n, reminders::furnace, datetime::addMinutes(services().calendar().now(), minutes));
    setTimerSeconds(KeepSlot, KeepSeconds);
}

// --- the alarm

FurnaceAlarm::FurnaceAlarm(Game& game, double x_, double y_) : Button(game, "furnaceAlarm") {
    sprite = "furnaceAlarm";
    x = x_;
    y = y_;
    pressedLook = false;
    animationSpeed = AlarmSpeed;
    visible = false;
    joinGroup(groups::SilencedByPage);
}

void FurnaceAlarm::onCreate() { setTimer(CheckSlot, 1); }

void FurnaceAlarm::check() {
    GameState& s = gs();
    if (s.FurnaceFinishTime >= s.Time) {
        s.FurnaceFinishTime = normalisePackedTime(s.FurnaceFinishTime);
        s.FurnaceTimer = furnace::timeLeft(s.Time, s.FurnaceFinishTime);
    } else {
        s.FurnaceTimer = 0;
    }
    const bool was = shown_;
    shown_ = !s.OreInFurnaceType.empty() && s.FurnaceTimer <= 0;
    // The bell rings as the bars become ready under the player's eyes, not
    // each time a screen (or the kept anvil, after a while away) shows the alarm.
    const std::uint64_t now = rt().frameCount();
    if (shown_ && !was && lastCheck_ != 0 && now - lastCheck_ <= 2 * Runtime::FramesPerSecond)
        services().sound().play(sfx::SmeltDone);
    lastCheck_ = now;
    visible = shown_;
    // Hidden, it takes no touches at all.
    if (shown_) fitToSprite(*this);
    else w = h = 0;
}

void FurnaceAlarm::onTimer(int slot) {
    if (slot != CheckSlot) return;
    check();
    setTimerSeconds(CheckSlot, 1);
}

void FurnaceAlarm::onDraw(DrawList& list) {
    list.sprite({sprite, pictureFrame(), x, y});
}

void FurnaceAlarm::act() { rt().gotoScreen("furnace"); }

}  // namespace ew
