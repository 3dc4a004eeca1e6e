#include "core/revival.h"

#include <array>
#include <string>

#include "core/game.h"
#include "core/groups.h"
#include "core/ledger.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/page_box.h"
#include "core/program_restart.h"
#include "core/save_keys.h"
#include "core/sprites.h"

namespace ew {

namespace {

// What a revival deletes: everything of the old run but the fifth market's
// clients, which its lost renewal flag makes anew anyway, and the last cloud
// payload.
// The ledger's best grades ("progress") go with the run; its totals ("ledger") stay.
constexpr std::array<const char*, 9> DeletedSections{"game",  "time",   "weapon",  "resources", "edges",
                                                      "stats", "market", "unlocks", "progress"};
// Gives the 16 sections client1_1 to client4_4.
constexpr int MarketsCleared = 4, SlotsPerMarket = 4;

// What it writes back, besides the revival count, the tutorial and the
// welcome-back flag.
constexpr std::array<double GameState::*, 12> Kept{
    &GameState::Reviewed,       &GameState::TimesGemsPurchased, &GameState::FirstTimeBonus,
    &GameState::FirstTimeShop,  &GameState::FirstTimeMines,     &GameState::FirstTimeDocks,
    &GameState::MinedGem,       &GameState::KnifeWarningDisplayed, &GameState::LastReviewTime,
    &GameState::NextBonusTime,  &GameState::Renown,             &GameState::Gems};

// The highest step the key table allows for the tutorial; the rating prompt, which wants a step
// above 21, can come again.
constexpr double TutorialDone = 22;
constexpr double WelcomeY = 500;

constexpr const char* WelcomeText =
    "Welcome back, master smith! The whole town remembers your name. Take this gem to help you "
    "start anew. Word of your skill has spread: from now on every client will pay a little extra "
    "for your work.";

}  // namespace

ReviveButton::ReviveButton(Game& game, Step step) : Button(game, "reviveButton"), step_(step) {
    sprite = "reviveButton";
    joinGroup(groups::ClosedByCancel);
    layer = 110;
    onBox = true;
}

void ReviveButton::onCreate() { fitToSprite(*this); }

void ReviveButton::act() {
    Runtime& r = rt();
    if (step_ == Step::Confirmation) {
        // When no copy could be kept, revive() returns false and the button can be pressed again.
        used_ = revive(game());
        return;
    }
    // The medal box goes with its buttons; the confirmation takes its place.
    used_ = true;
    // This button is in the group too and goes with the rest.
    r.forGroup(groups::ClosedByCancel, [](Object& o) { o.destroy(); });
    r.removeAllOf<CancelButton>();
    r.create<ReviveConfirmBox>(game());
}

ReviveConfirmBox::ReviveConfirmBox(Game& game) : ConfirmBox(game, "reviveConfirmBox") {}

void ReviveConfirmBox::onCreate() {
    ConfirmBox::onCreate();
    placeBoxButton<ReviveButton>(game(), box_layout::RightButtonX, ReviveButton::Step::Confirmation);
}

void ReviveConfirmBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    drawBoxLines(game(), list, {"", "Are you sure you want to revive?", ""});
}

bool revive(Game& game) {
    if (!keepSaveBackup(game, "revival")) return false;
    GameState& s = game.state();
    {
        SaveFile::Batch b = game.save().batch(s);
        ledger::savePlayTime(game, b);
        for (const char* section : DeletedSections) b.deleteSection(section);
        for (int m = 1; m <= MarketsCleared; ++m)
            for (int slot = 1; slot <= SlotsPerMarket; ++slot)
                b.deleteSection(save::recordKey("client", m, slot, "type").section);
        s.Revivals += 1;
        s.TutorialStep = TutorialDone;
        s.JustRevived = 1;
        b.put(&GameState::Revivals).put(&GameState::TutorialStep);
        for (double GameState::*field : Kept) b.put(field);
        b.put(&GameState::JustRevived);
    }
    restartProgram(game);
    return true;
}

WelcomeBack::WelcomeBack(Game& game) : GameObject(game, "welcomeBack") {}

void WelcomeBack::onStep() {
    if (checked_) return;
    checked_ = true;
    if (gs().JustRevived != 1) return;
    // The OK button is made after this call, so the call does not put it to sleep.
    setAllActive(rt(), 0);
    gs().TutorialText = WelcomeText;
    // Higher than a tutorial page: the bottom row of buttons stays clear.
    TutorialBox& page = openPage(game(), true, TutorialBox::DefaultX, WelcomeY);
    page.DrawMayor = 1;
    page.DrawGem = 1;
    JustRevivedOkButton& ok = rt().create<JustRevivedOkButton>(game());
    // Sets the button 12 inside the board's right edge: with the page at 240 the edge is at 420
    // and the button ends at 408.
    ok.x = page.x + TutorialBox::ThinHalfWidth - ok.w / 2 - 12;
    ok.y = page.y + page.h / 2 - ok.h / 2 - 12;
}

JustRevivedOkButton::JustRevivedOkButton(Game& game) : Button(game, "justRevivedOKButton") {
    sprite = "justRevivedOKButton";
    layer = 91;
    onBox = true;
}

void JustRevivedOkButton::onCreate() { fitToSprite(*this); }

void JustRevivedOkButton::act() {
    used_ = true;
    closePage(game());
    GameState& s = gs();
    s.JustRevived = 0;
    s.Gems += 1;
    // One write for both: a kill can leave the gem given and the flag cleared, or neither.
    game().save().write(s, &GameState::JustRevived, &GameState::Gems);
    setTimer(WakeTimer, 1);
}

void JustRevivedOkButton::onTimer(int slot) {
    if (slot != WakeTimer) return;
    setAllActive(rt(), 1);
    destroy();
}

ReviveDisplay::ReviveDisplay(Game& game, double x_, double y_) : GameObject(game, "reviveDisplay") {
    x = x_;
    y = y_;
    layer = 20;
}

void ReviveDisplay::onDraw(DrawList& list) {
    const double revivals = gs().Revivals;
    if (revivals < 1) return;
    DrawText t;
    t.text = wholeNumber(revivals);
    t.x = x;
    t.y = y;
    t.size = 26;
    t.colour = {255, 220, 40, 255};
    t.align = Align::Centre;
    t.valign = VAlign::Middle;
    t.font = "bold";
    list.text(t);
}

void installRevival(ScreenContents& contents) {
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<WelcomeBack>(g); });
}

}  // namespace ew
