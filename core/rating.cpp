/*
 * Prompts for a rating from the anvil screen and carries out the player's answer. A control
 * re-arms a one-second timer and opens the box once all its conditions hold. On OK the button
 * saves the answer, starts the box's closing timer and removes Cancel, then opens the store page a
 * few frames later by its own timer.
 */
#include "core/rating.h"

#include <string>

#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/open_boxes.h"
#include "core/service_settings.h"
#include "core/sprites.h"

namespace ew {

namespace {
constexpr int CheckTimer = 0;
constexpr const char* Lines[] = {"Are you enjoying the game?", "Please consider rating it by", "clicking OK below!"};
}  // namespace

ReviewControl::ReviewControl(Game& game) : GameObject(game, "reviewControl") {}

void ReviewControl::onCreate() { setTimerSeconds(CheckTimer, 1); }

void ReviewControl::onTimer(int slot) {
    // Returning before the timer is set again ends the checks for good, which is how PromptStopped
    // works; a box already open stays.
    if (slot != CheckTimer || PromptStopped == 1) return;
    setTimerSeconds(CheckTimer, 1);
    GameState& s = gs();
    const DateTime now = services().calendar().now();
    s.DaysSinceReview = datetime::daysBetween(s.LastReviewTime, now);
    const bool due = s.CurrentWeaponType.empty() && s.DaysSinceReview >= DaysBetweenPrompts && s.Reviewed == 0 &&
                     s.TutorialStep > 21;
    if (!due || service_settings::storePageFor(services().kind()).empty() || anyBoxOpen(rt())) return;
    // The wait counts from the showing, not the answer, so a cancelled prompt also holds the next
    // one back three days.
    s.LastReviewTime = now;
    game().save().write(s, &GameState::LastReviewTime);
    rt().create<ReviewBox>(game());
}

void stopRatingPrompt(Game& game) {
    for (ReviewControl* control : game.runtime().allOf<ReviewControl>()) control->PromptStopped = 1;
}

ReviewBox::ReviewBox(Game& game) : ConfirmBox(game, "reviewBox") {}

void ReviewBox::onCreate() {
    ConfirmBox::onCreate();
    placeBoxButton<ReviewButton>(game(), box_layout::RightButtonX);
}

void ReviewBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    if (closing()) return;
    drawBoxLines(game(), list, {Lines[0], Lines[1], Lines[2]});
}

void ReviewBox::onTimer(int slot) {
    // Control of the screen returns only here, a second after OK, when the box itself goes.
    if (slot != CloseTimer) return;
    setAllActive(rt(), 1);
    destroy();
}

ReviewButton::ReviewButton(Game& game) : Button(game, "reviewButton") {
    sprite = "reviewButton";
    joinGroup(groups::ClosedByCancel);
    layer = 110;
    onBox = true;
}

void ReviewButton::onCreate() { fitToSprite(*this); }

void ReviewButton::act() {
    // The button lives on until its timer fires, and canAct uses this to refuse a second tap
    // meanwhile.
    chosen_ = true;
    if (auto* box = rt().firstOf<ReviewBox>()) box->startClosing();
    rt().removeAllOf<CancelButton>();
    GameState& s = gs();
    // Tapping OK counts as rated, whatever the player then does on the store page, and it is saved
    // before that page opens.
    s.Reviewed = 1;
    game().save().write(s, &GameState::Reviewed);
    setTimer(OpenPageTimer, OpenPageFrames);
}

void ReviewButton::onTimer(int slot) {
    if (slot != OpenPageTimer) return;
    destroy();
    const std::string_view page = service_settings::storePageFor(services().kind());
    if (!page.empty()) services().ui().openWebPage(std::string(page));
}

void installRating(ScreenContents& contents) {
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<ReviewControl>(g); });
}

}  // namespace ew
