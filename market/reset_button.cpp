/*
 * Runs the button that renews the markets' clients, free once an hour has passed or otherwise for
 * a gem. A timer calls evaluate every second, which compares the game's time with the last renewal
 * and keeps Ready, TimerMinutes and the picture up to date for the other methods. A press only
 * darkens the button; act runs on release. The free path renews at once, while the paid one opens
 * a gem box and the renewal itself follows in paidRenewal.
 */
#include "market/reset_button.h"

#include <cmath>

#include "core/game.h"
#include "core/gem_uses.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/sprites.h"
#include "market/client.h"
#include "market/market_text.h"
#include "market/markets.h"

namespace ew {

namespace {

constexpr double Normal = 0, ReadyFrame = 1, Dimmed = 2;
constexpr double PaidPrice = 1, GemsToOffer = 2;
constexpr double TextSize = 18, TextGap = 6, LineHeight = 21;
constexpr double OneHour = 10000;  // the hour field plus one
constexpr Colour Ink{0, 0, 0, 255};
constexpr Colour Backing{246, 236, 208, 225};

}  // namespace

// Only the hour field is raised, so the sum has to be normalised: 23:30 gives 24:30, which becomes
// 00:30 on the next day.
PackedTime markets::nextFreeRenewal(PackedTime lastReset) { return normalisePackedTime(lastReset + OneHour); }

double markets::minutesUntil(PackedTime now, PackedTime due) {
    // On the game's calendar, which made `due`; whole seconds, so a span of
    // exactly a minute is not read as a hair more.
    const double seconds = packed::secondsOf(due) - packed::secondsOf(now);
    // Rounded up, so 61 seconds read as 2 minutes and the count stays at 1 until the moment
    // itself.
    return std::ceil(seconds / 60);
}

void markets::paidRenewal(Game& game) {
    // The gem box has taken the price and written the gems.
    renewAllNow(game);
    // The price is already gone here: a player who had 2 gems has 1 left, too few for another
    // offer, so the button dims without waiting for evaluate.
    if (game.state().Gems < GemsToOffer)
        for (Object* o : game.runtime().all("resetClientsButton")) o->frame = Dimmed;
}

ResetClientsButton::ResetClientsButton(Game& game, double x_, double y_) : Button(game, "resetClientsButton") {
    sprite = "resetClientsButton";
    x = x_;
    y = y_;
}

void ResetClientsButton::onCreate() {
    fitToSprite(*this);
    setTimer(EvaluateTimer, 1);
}

void ResetClientsButton::onTimer(int slot) {
    if (slot != EvaluateTimer) return;
    evaluate();
    setTimerSeconds(EvaluateTimer, 1);
}

void ResetClientsButton::evaluate() {
    const GameState& s = gs();
    const PackedTime due = markets::nextFreeRenewal(s.LastResetTime);
    if (s.Time >= due) {
        Ready = 1;
        frame = ReadyFrame;
        TimerMinutes = 0;
        return;
    }
    TimerMinutes = markets::minutesUntil(s.Time, due);
    if (s.Gems < GemsToOffer) frame = Dimmed;
}

void ResetClientsButton::showState() {
    if (Ready == 1) frame = ReadyFrame;
    else if (gs().Gems < GemsToOffer) frame = Dimmed;
    else frame = Normal;
}

void ResetClientsButton::onPress() {
    if (Active != 1) return;
    Pressed = 1;
    frame = Dimmed;
}

void ResetClientsButton::onRelease() {
    if (Pressed == 1 && Active == 1) act();
}

// Has to run after onRelease, since act is not reached once Pressed is 0. Where act has cleared
// Pressed itself, the picture it chose stays.
void ResetClientsButton::onReleaseAnywhere() {
    if (Pressed == 1) showState();
    Pressed = 0;
}

void ResetClientsButton::act() {
    GameState& s = gs();
    if (Ready == 1) {
        markets::renewAllNow(game());
        frame = Normal;
        Pressed = 0;
        Ready = 0;
        return;
    }
    // The price is 1 but the offer needs 2 in hand, so a player with a single gem gets no box.
    if (s.Gems < GemsToOffer) return;
    openGemUseBox(game(), "Reset all market clients", "for " + wholeNumber(PaidPrice) + " Gems?", "",
                  gem_uses::ClientReset, PaidPrice);
    frame = Normal;
    Pressed = 0;
}

void ResetClientsButton::onDraw(DrawList& list) {
    Object::onDraw(list);
    std::string first = "Reset available now", second;
    if (TimerMinutes >= 1) {
        first = "Reset available in: ";
        second = wholeNumber(TimerMinutes) + (TimerMinutes > 1 ? " minutes" : " minute");
    }
    const int lines = second.empty() ? 1 : 2;
    // Laid out upwards from 6 above the button's top edge: two lines make a panel 2 * 21 + 6 = 48
    // high, with the rows' middles 13.5 and 34.5 below its top.
    const double bottom = y - h / 2 - TextGap;
    const double top = bottom - lines * LineHeight - 6;
    DrawRect backing;
    backing.x = x - 110;
    backing.y = top;
    backing.w = 220;
    backing.h = bottom - top;
    backing.radius = 8;
    backing.fill = Backing;
    list.rect(backing);
    const std::string* texts[] = {&first, &second};
    for (int i = 0; i < lines; ++i) {
        DrawText t = markets::text(*texts[i], x, top + 3 + LineHeight * (i + 0.5), TextSize, Ink);
        t.font = "bold";
        list.text(t);
    }
}

}  // namespace ew
