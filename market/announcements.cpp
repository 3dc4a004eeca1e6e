/*
 * Shows unlock announcements one at a time, each a box with an OK button. The pending flags named
 * by unlocks::rules() are the queue, taken in the order of the rules, and UnlockDisplayAmount
 * counts the dismissals still to come. openUnlockBox fills the shared OKBoxText lines and puts the
 * screen to sleep; the button's act() wakes it, then opens the apprentice's page or the next box,
 * or changes screen.
 */
#include "market/announcements.h"

#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/page_box.h"
#include "core/sprites.h"
#include "market/markets.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

constexpr double PortraitHeight = 160, PageY = 470;
constexpr int BoxLayer = 100, ButtonLayer = 110;

void setLines(GameState& s, const BoxLines& lines) {
    s.OKBoxText1 = std::string(lines[0]);
    s.OKBoxText2 = std::string(lines[1]);
    s.OKBoxText3 = std::string(lines[2]);
}

// Everything silenced but the one button that is to be used.
void silenceAllBut(Runtime& rt, const Object& keep) {
    for (Object* o : rt.objects())
        if (o != &keep) o->Active = 0;
}

// The first waiting announcement after the box just dismissed, with its
// chained wording; false when none waits.
bool showNextPending(Game& game) {
    for (const UnlockRule& rule : unlocks::rules()) {
        // The null test must come first: a rule without a pending member has no flag to read.
        if (!rule.pending || game.state().*rule.pending != 1) continue;
        // The first chained line decides for all three: when it is empty, the sale wording is used
        // whole.
        openUnlockBox(game, rule, rule.chainedLines[0].empty() ? rule.saleLines : rule.chainedLines);
        return true;
    }
    return false;
}

// The apprentice above his explanation page, as above his box.
class PagePortrait final : public GameObject {
public:
    PagePortrait(Game& game, const TutorialBox& page) : GameObject(game, "apprenticeOnPage") {
        sprite = "apprenticePortrait";
        x = page.x;
        // Puts the portrait's foot 8 pixels below the page's top edge: with the top at 300 its
        // centre is at 228 and its foot at 308.
        y = page.y - page.h / 2 - PortraitHeight / 2 + 8;
        layer = page.layer;
    }
};

UnlockOkButton& placeOk(Game& game, double y) {
    UnlockOkButton& ok = game.runtime().create<UnlockOkButton>(game);
    ok.x = box_layout::CentreX;
    ok.y = y;
    return ok;
}

}  // namespace

const char* const unlocks::ApprenticePage =
    "I'll be a great help to you! While you are away from the smithy I'll keep working on the weapon on your "
    "anvil, so it gains quality over time even when you are not here. The more time passes, the more I get "
    "done. You'll find upgrades for me in the shop in town, so that I can work faster.";

UnlockBox::UnlockBox(Game& game) : GameObject(game, "unlockBox") {
    becomeBoxFrame(*this);
    sprite = "unlockBox";
    x = box_layout::CentreX;
    y = box_layout::CentreY;
    layer = BoxLayer;
}

void UnlockBox::onCreate() { fitToSprite(*this); }

void UnlockBox::onDraw(DrawList& list) {
    if (ShowApprentice == 1) list.sprite({"apprenticePortrait", 0, x, y - h / 2 - PortraitHeight / 2 + 8});
    list.sprite({sprite, 0, x, y});
    const GameState& s = gs();
    drawBoxLines(game(), list, {s.OKBoxText1, s.OKBoxText2, s.OKBoxText3});
}

UnlockOkButton::UnlockOkButton(Game& game) : Button(game, "unlockOkButton") {
    sprite = "unlockOkButton";
    layer = ButtonLayer;
    onBox = true;
}

void UnlockOkButton::onCreate() { fitToSprite(*this); }

void UnlockOkButton::act() {
    Game& g = game();
    GameState& s = gs();
    Runtime& r = rt();
    // Set before any change of screen, so that onScreenEnd does not take this button for one left
    // untapped and recount.
    dismissed_ = true;
    s.UnlockDisplayAmount -= 1;
    // All clearing and waking comes before anything new opens. Done later, it would wipe the next
    // box's lines, wake what that box silenced and remove the box itself.
    setLines(s, {"", "", ""});
    setAllActive(r, 1);
    r.removeAll("unlockBox");
    r.removeAll("apprenticeOnPage");
    closePage(g);
    destroy();
    // The flag is cleared first, so the page's own OK goes on to the queue instead of opening the
    // page again. Returning here leaves the queue and the change of screen to that second tap.
    if (s.ShowExtraApprenticeText == 1) {
        s.ShowExtraApprenticeText = 0;
        TutorialBox& page = openPage(g, false, box_layout::CentreX, PageY);
        s.TutorialText = unlocks::ApprenticePage;
        r.create<PagePortrait>(g, page);
        UnlockOkButton& ok = placeOk(g, page.y + page.h / 2 - 48);
        silenceAllBut(r, ok);
        return;
    }
    // With nothing left to show, nothing is left to count.
    if (!showNextPending(g)) s.UnlockDisplayAmount = 0;
    if (s.UnlockDisplayAmount <= 0) {
        s.UnlockDisplayAmount = 0;
        if (markets::isMarketScreen(r.screen())) r.gotoScreen("market");
    }
    if (r.screen() == "shallowMine") r.gotoScreen("mines");
}

// Runs its body when the screen ends with the box still up. The count is taken afresh from the
// flags, and the apprentice's page is dropped so that it cannot follow some later box.
void UnlockOkButton::onScreenEnd() {
    if (dismissed_) return;
    GameState& s = gs();
    s.ShowExtraApprenticeText = 0;
    s.UnlockDisplayAmount = unlocks::pendingCount(s);
    setLines(s, {"", "", ""});
}

void openUnlockBox(Game& game, const UnlockRule& rule, const BoxLines& lines) {
    GameState& s = game.state();
    Runtime& rt = game.runtime();
    setLines(s, lines);
    UnlockBox& box = rt.create<UnlockBox>(game);
    game.services().sound().play(sfx::Unlock);
    // Cleared on opening, not on OK: showNextPending scans from the first rule each time and would
    // otherwise find this one again.
    if (rule.pending) s.*rule.pending = 0;
    if (rule.apprentice) box.ShowApprentice = 1;
    if (rule.apprenticeJoins) {
        s.ShowExtraApprenticeText = 1;
        // The explanation page has an OK of its own that also takes one off. From 1 the count goes
        // to 2, back to 1 at the box and to 0 at the page.
        s.UnlockDisplayAmount += 1;
    }
    // A page's Next button stays usable under the box.
    for (Object* o : rt.objects())
        if (!dynamic_cast<NextButton*>(o)) o->Active = 0;
    // Made after the loop, or it would be put to sleep with the rest and could not be tapped.
    placeOk(game, box_layout::ButtonY);
}

// Starts a run of boxes, so it uses the sale wording even where a rule has chained lines. Returns
// false, with nothing opened, when no flag is set.
bool unlocks::showFirstPending(Game& game) {
    for (const UnlockRule& rule : rules()) {
        if (!rule.pending || game.state().*rule.pending != 1) continue;
        openUnlockBox(game, rule, rule.saleLines);
        return true;
    }
    return false;
}

}  // namespace ew
