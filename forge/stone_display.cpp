/*
 * Runs the whetstone on the smith screen, the buttons to the docks and back, and the glow that
 * marks a waiting bonus. Requests reach the stone as flags in GameState: StoneDisplay::onStep
 * clears them, retires used-up pools and then has applyBonus work out SharpPerSwipe, which onDraw
 * shows. The buttons follow the same state, BonusQuickButton through DailyBonusReady and
 * BonusToSmith through flags it reads when created.
 */
#include "forge/stone_display.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/open_boxes.h"
#include "core/packed_time.h"
#include "core/rating.h"
#include "forge/forge_common.h"
#include "forge/sharpen_rules.h"

namespace ew {

namespace {
constexpr int UiLayer = 10, GlowLayer = 9;
// Tied to the 90 wide bonusBar sprite and to the 0.9 per percent in onDraw; the three change
// together.
constexpr double BonusBarWidth = 90;
constexpr Colour bonusBlue{60, 120, 240, 255};

}  // namespace

StoneDisplay::StoneDisplay(Game& game, double x_, double y_) : Button(game, "stoneDisplay") {
    joinGroup(groups::SmithWork);
    x = x_;
    y = y_;
    w = 120;
    h = 100;
    layer = UiLayer;
    pressedLook = false;
}

void StoneDisplay::onStep() {
    GameState& s = gs();
    // Any change of stone or pool has the bonus applied afresh below.
    if (s.NewStonePurchased == 1) {
        s.NewStonePurchased = 0;
        BonusApplied = 0;
    }
    // The daily bonus may be claimed once its day has come and the tutorial is done.
    if (s.Time > s.NextBonusTime && s.TutorialStep > 20) {
        // Set again at each step from the time, so nothing is saved for it here. At exactly
        // NextBonusTime the bonus is not ready yet.
        s.DailyBonusReady = 1;
        // Its paragraph waits for any box that is up to close.
        if (s.FirstTimeBonus == 1 && !anyBoxOpen(rt())) {
            openInfoBox(game(), "firstbonus");
            stopRatingPrompt(game());
            // Cleared and saved at once so the paragraph comes up a single time; this also lets
            // the importer's daily card unlock.
            s.FirstTimeBonus = 0;
            game().save().write(s, &GameState::FirstTimeBonus);
        }
    }
    // A used-up pool leaves the total; the bought pool, while it lasts,
    // keeps the daily's share in it.
    if (s.DailyBonusPoints <= 0 && s.DailyBonusActive == 1) {
        s.DailyBonusPoints = 0;
        s.DailyBonusActive = 0;
        if (s.CashBonusActive == 0) s.BonusPointsTotal -= forge::PoolRefill;
        BonusApplied = 0;
        // The next date moves a day on only if it has come and no bonus is ready; a bonus already
        // waiting keeps its date.
        if (s.Time >= s.NextBonusTime && s.DailyBonusReady == 0) s.NextBonusTime = addDayToPackedTime(s.Time);
        game().save().write(s, &GameState::DailyBonusPoints, &GameState::BonusPointsTotal,
                            &GameState::DailyBonusActive, &GameState::NextBonusTime);
    }
    if (s.CashBonusPoints <= 0 && s.CashBonusActive == 1) {
        s.CashBonusPoints = 0;
        s.CashBonusActive = 0;
        s.BonusPointsTotal -= forge::PoolRefill;
        BonusApplied = 0;
        game().save().write(s, &GameState::CashBonusPoints, &GameState::BonusPointsTotal,
                            &GameState::CashBonusActive);
    }
    if (s.DailyBonusButtonPressed == 1 || s.StoneEnhancementJustPurchased == 1) {
        s.DailyBonusButtonPressed = 0;
        s.StoneEnhancementJustPurchased = 0;
        BonusApplied = 0;
    }
    // Last in the step, so several reasons lead to one calculation and it sees retired pools at 0.
    // BonusApplied starts at 0, so a new StoneDisplay works out its numbers at its first step.
    if (BonusApplied == 0) applyBonus();
}

void StoneDisplay::applyBonus() {
    GameState& s = gs();
    // With Stone 3, a daily pool of 5 and a bought pool of 2000, the parts are 5 and 15, together
    // the most a hit may carry, and SharpPerSwipe becomes 23.
    const forge::BonusParts parts = forge::nextHitBonus(s.DailyBonusPoints, s.CashBonusPoints);
    s.SharpDailyBonusTotalUsed = parts.daily;
    s.SharpCashBonusTotalUsed = parts.cash;
    s.SharpPerSwipe = s.Stone + parts.daily + parts.cash;
    BonusApplied = 1;
}

void StoneDisplay::onDraw(DrawList& list) {
    GameState& s = gs();
    const StoneInfo* stone = catalogue::stoneByLevel(static_cast<int>(s.Stone));
    // A level without a catalogue entry shows the first stone; SharpPerSwipe still counts the
    // stored level.
    if (!stone) stone = &catalogue::stones.front();
    list.sprite({"stone", stone->level - 1, x, y, 1, 1, 0, 1, colours::white});
    list.text(forge::centredText(std::string(stone->firstWord), x, y + 52));
    list.text(forge::centredText(std::string(stone->secondWord), x, y + 76));
    list.text(forge::centredText("(" + wholeNumber(s.SharpPerSwipe) + " per swipe)", x, y + 100));
    // Drawing changes state here. If the daily pool ends first, a total of 4000 stays 4000; the
    // bought pool's end takes off 2000, and this clears the 2000 left over.
    if (s.DailyBonusPoints <= 0 && s.CashBonusPoints <= 0) s.BonusPointsTotal = 0;
    if (s.BonusPointsTotal > 1) {
        list.text(forge::centredText("BONUS", x, y + 128, bonusBlue));
        const double p = 100 * (s.DailyBonusPoints + s.CashBonusPoints) / s.BonusPointsTotal;
        // Whatever the stored totals say, the bar stays between empty and full.
        const double length = std::clamp(0.9 * p, 0.0, BonusBarWidth);
        const double barY = y + 152;
        list.sprite({"bonusBarFrame", 0, x, barY, 1, 1, 0, 1, colours::white});
        // The bar is placed by its centre, so the centre shifts to keep the left end at x - 45.
        // With 2000 of 4000 points left the length is 45 and the centre x - 22.5.
        if (length > 0)
            list.sprite({"bonusBar", 0, x - BonusBarWidth / 2 + length / 2, barY, length / BonusBarWidth, 1, 0, 1,
                         colours::white});
    }
}

void StoneDisplay::act() {
    // Raised before the change of screen, because BonusToSmith reads it in onCreate to decide
    // whether it starts enabled.
    gs().StoneTappedToSmithReady = 1;
    rt().gotoScreen("importer");
}

// --- the shortcut to the docks

BonusQuickButton::BonusQuickButton(Game& game, double x_, double y_) : Button(game, "bonusQuickButton") {
    joinGroup(groups::SmithWork);
    joinGroup(groups::SilencedByPage);
    x = x_;
    y = y_;
    w = 120;
    h = 90;
    layer = UiLayer;
    sprite = "bonusQuickButton";
    frame = 2;
}

void BonusQuickButton::onStep() {
    const int ready = gs().DailyBonusReady == 1 ? 1 : 0;
    // The frame is set only when readiness changes, leaving it to the button in between.
    // shownReady_ starts at -1, which matches neither state, so the first step sets it.
    if (ready == shownReady_) return;
    shownReady_ = ready;
    frame = ready ? 0 : 2;
}

bool BonusQuickButton::canAct() { return gs().DailyBonusReady == 1; }

void BonusQuickButton::onPress() {
    if (gs().DailyBonusReady != 1) return;
    Button::onPress();
}

// The look stays with the bonus: while it waits, the next tap leads to the docks again.
void BonusQuickButton::act() { rt().gotoScreen("gemSeller"); }

// --- back from the docks

BonusToSmith::BonusToSmith(Game& game, double x_, double y_) : Button(game, "bonusToSmith") {
    x = x_;
    y = y_;
    w = 170;
    h = 72;
    layer = UiLayer;
    sprite = "bonusToSmith";
}

void BonusToSmith::onCreate() {
    if (gs().BonusToSmithReady == 1 || gs().StoneTappedToSmithReady == 1) enable();
    else frame = 2;
}

void BonusToSmith::enable() {
    enabled_ = true;
    frame = 0;
}

void BonusToSmith::onPress() {
    if (enabled_) Button::onPress();
}

bool BonusToSmith::canAct() { return enabled_; }

void BonusToSmith::act() {
    // Used up by the return, so a later visit to the docks does not count as entered from the
    // stone.
    gs().StoneTappedToSmithReady = 0;
    rt().gotoScreen("smith");
}

DailyGlow::DailyGlow(Game& game, double x_, double y_, int stretch) : GameObject(game, "dailyGlow"), Stretch(stretch) {
    x = x_;
    y = y_;
    layer = GlowLayer;
    sprite = "dailyGlow";
    animationSpeed = 0.2;
}

void DailyGlow::onDraw(DrawList& list) {
    // The 150 by 150 picture becomes 225 by 75 when stretched; any Stretch other than 1 leaves its
    // size alone.
    const double sx = Stretch == 1 ? 1.5 : 1, sy = Stretch == 1 ? 0.5 : 1;
    list.sprite({sprite, pictureFrame(), x, y, sx, sy, 0, opacity, colours::white});
}

namespace forge {
StoneDisplay* stoneDisplay(Runtime& rt) { return rt.firstOf<StoneDisplay>(); }

// These three only raise a flag. It waits in GameState until a StoneDisplay takes its next step,
// so they can be called on a screen that has none.
void requestNewStone(GameState& s) { s.NewStonePurchased = 1; }
void requestDailyBonusApplied(GameState& s) { s.DailyBonusButtonPressed = 1; }
void requestEnhancementApplied(GameState& s) { s.StoneEnhancementJustPurchased = 1; }
}  // namespace forge

}  // namespace ew
