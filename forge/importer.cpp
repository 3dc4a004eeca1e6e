/*
 * Puts two stone enhancement cards on the importer's pier, one for a gem and one free and daily,
 * and words the countdown to the next free one. The paid card leads to the gem box, while the
 * daily card follows GameState at every step: it counts down while DailyBonusReady is 0, unlocks
 * itself when the bonus may be claimed, and locks again after the claim. StoneDisplay::onStep
 * works on the same fields and clears FirstTimeBonus; until that is 0 the daily card stays locked.
 */
#include "forge/importer.h"

#include <cmath>

#include "core/game.h"
#include "core/gem_uses.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "forge/bonus.h"
#include "forge/forge_common.h"
#include "forge/stone_display.h"

namespace ew {

namespace {
constexpr int ItemLayer = 10;
constexpr double ItemW = 440, ItemH = 190;
// Offsets from the card's x and y. Words centred at x + 60 and at most 296 wide reach from x - 88
// to x + 208, short of the card's right edge at x + 220.
constexpr double TextX = 60, TitleDy = -58, StatusDy = -26, FirstLineDy = 12, LineStep = 22;
constexpr double EnhancePrice = 1;
// The words, centred right of the picture, keep inside the card.
constexpr double CardTextWidth = 296;
constexpr double ItemX = 240, BuyY = 250, DailyY = 470;
constexpr int DailyEnabled = 0, DailyWaiting = 1;
constexpr Colour readyGreen{90, 220, 110, 255};

DrawText itemText(std::string text, double x, double y, Colour colour = forge::textColour, double size = 18) {
    DrawText t = forge::centredText(std::move(text), x, y, colour);
    t.size = size;
    t.fit = true;
    t.lineWidth = CardTextWidth;
    return t;
}

// Both enhancements are cards of one size on the importer's pier.
void placeCard(Object& card, double x, double y) {
    card.x = x;
    card.y = y;
    card.w = ItemW;
    card.h = ItemH;
    card.layer = ItemLayer;
    // The picture goes by the object's kind, so a card of a new kind needs a sprite defined under
    // that same name.
    card.sprite = card.kind();
}

// The 2000 is plain text and does not follow forge::PoolRefill; a change of the refill has to be
// made here too.
void drawDescription(DrawList& list, double x, double y, const char* last) {
    const char* lines[] = {"Gain 2000 temporary", "bonus sharpening", last};
    for (int i = 0; i < 3; ++i) list.text(itemText(lines[i], x + TextX, y + FirstLineDy + i * LineStep));
}

}  // namespace

std::string forge::dailyCountdown(PackedTime next, const GameState& s) {
    if (s.Time > next) return "";
    // Minute to minute on the game's calendar, as the bonus time was made.
    const double left = packed::wholeMinutesBetween(s.Time, next);
    // 125 minutes left give 2 hours and 5 minutes, shown as "2 hours remaining"; 60 to 119 give
    // "Over 1 hour remaining". With 0 minutes left, when both moments are equal, the line still
    // reads "1 minute remaining".
    const double hours = std::floor(left / 60), minutes = left - hours * 60;
    if (hours > 1) return wholeNumber(hours) + " hours remaining";
    if (hours == 1) return "Over 1 hour remaining";
    if (hours == 0) return minutes >= 2 ? wholeNumber(minutes) + " minutes remaining" : "1 minute remaining";
    return "";
}

// --- for a gem

StoneEnhanceBuy::StoneEnhanceBuy(Game& game, double x_, double y_) : Button(game, "stoneEnhanceBuy") {
    placeCard(*this, x_, y_);
}

void StoneEnhanceBuy::onDraw(DrawList& list) {
    Object::onDraw(list);
    const bool tooDear = EnhancePrice > gs().Gems && Pressed != 1;
    list.text(itemText("Stone Enhancement", x + TextX, y + TitleDy, forge::textColour, 24));
    list.text(marked(itemText("Price: " + wholeNumber(EnhancePrice) + " Gem", x + TextX, y + StatusDy,
                              tooDear ? forge::priceRed : forge::textColour, 20),
                     tooDear ? Mark::Cross : Mark::None));
    drawDescription(list, x, y, "to your Stone.");
}

bool StoneEnhanceBuy::canAct() { return gs().Gems >= EnhancePrice; }

void StoneEnhanceBuy::act() {
    openGemUseBox(game(), "Buy temporary Stone Enhancement", "for " + wholeNumber(EnhancePrice) + " Gems?", "",
                  gem_uses::StoneEnhance, EnhancePrice);
}

// --- daily

StoneEnhanceDaily::StoneEnhanceDaily(Game& game, double x_, double y_) : Button(game, "stoneEnhanceDaily") {
    placeCard(*this, x_, y_);
    pressedLook = false;
    frame = DailyWaiting;
}

void StoneEnhanceDaily::onCreate() {
    if (gs().DailyBonusReady == 1 && gs().FirstTimeBonus == 0) enable();
}

void StoneEnhanceDaily::enable() {
    // onStep calls this at every step while the bonus is ready, so without this return each step
    // would add another glow.
    if (enabled_) return;
    enabled_ = true;
    frame = DailyEnabled;
    // Over the card's picture, which would hide a glow behind it.
    rt().create<DailyGlow>(game(), x - ItemW / 2 + 64, y, 0).layer = ItemLayer + 1;
}

void StoneEnhanceDaily::onStep() {
    GameState& s = gs();
    if (s.DailyBonusReady == 0) {
        status_ = forge::dailyCountdown(s.NextBonusTime, s);
        if (s.Time > s.NextBonusTime && s.TutorialStep > 20) s.DailyBonusReady = 1;
    }
    // Not an else of the block above: a bonus that becomes ready there unlocks the card in the
    // same step.
    if (s.DailyBonusReady == 1 && s.FirstTimeBonus == 0) {
        status_ = "Ready!";
        enable();
    }
}

// The button takes presses only while a bonus may be claimed; its look stays
// its own (0 claimable, 1 waiting).
void StoneEnhanceDaily::onPress() {
    if (enabled_) Button::onPress();
}

// Its pictures are not the pressed and normal looks of a button.
void StoneEnhanceDaily::onRelease() {
    if (Pressed == 1 && Active == 1 && canAct()) act();
    Pressed = 0;
}

void StoneEnhanceDaily::onReleaseAnywhere() { Pressed = 0; }

// enabled_ alone is not enough, since DailyBonusReady is shared state and may have changed since
// the card was unlocked.
bool StoneEnhanceDaily::canAct() { return enabled_ && gs().DailyBonusReady == 1; }

void StoneEnhanceDaily::act() {
    forge::claimDailyBonus(game());
    enabled_ = false;
    frame = DailyWaiting;
}

void StoneEnhanceDaily::onDraw(DrawList& list) {
    Object::onDraw(list);
    list.text(itemText("Stone Enhancement", x + TextX, y + TitleDy, forge::textColour, 24));
    if (!status_.empty())
        list.text(itemText(status_, x + TextX, y + StatusDy, status_ == "Ready!" ? readyGreen : forge::textColour, 20));
    drawDescription(list, x, y, "to your Stone daily.");
}

void forge::buildImporter(Game& g, Runtime& rt) {
    rt.create<StoneEnhanceBuy>(g, ItemX, BuyY);
    rt.create<StoneEnhanceDaily>(g, ItemX, DailyY);
}

}  // namespace ew
