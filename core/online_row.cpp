/*
 * Builds the linking part of the settings page and runs its buttons. Nothing is built when the
 * services have no online account, and the panel's constructor relies on that check, since it uses
 * the account at once. Link and Unlink go straight to the account, while the two code buttons go
 * through the panel, which notes what it awaits and takes the answer later from the clipboard or
 * paste-box handlers. The panel compares the account's linked state on each step with the one it
 * was built for, and a difference rebuilds the page with the other set of buttons.
 */
#include "core/online_row.h"

#include "core/board_palette.h"
#include "core/cloud_save.h"
#include "core/game.h"
#include "core/leaderboard.h"
#include "core/settings_rows.h"
#include "core/sprites.h"

namespace ew {

namespace {

using namespace settings_layout;
using namespace board_palette;

// Offsets down from the row's top: with top at 100 the first buttons sit at y 232. SecondButtonsDy
// and NameDy nearly coincide, which works because one belongs to the unlinked form and the other
// to the linked one. NoteDy must stay inside OnlineRowHeight.
constexpr double HeadingDy = 28, CodeDy = 58, CodeLineGap = 26, FirstButtonsDy = 132, SecondButtonsDy = 200,
                 CopyLineDy = 180, NameDy = 202, LoadDy = 260, StatusDy = 314, NoteDy = 332;
// The code's first four groups on one line, the other three under them.
constexpr std::size_t CodeFirstLine = 20;
constexpr double LeftX = 140, RightX = 340;

// The enum's value is the index here, so the names must keep the order of OnlineButton::Does.
const char* spriteOf(OnlineButton::Does does) {
    static constexpr const char* Sprites[] = {"linkButton", "useCodeButton", "copyCodeButton", "unlinkButton"};
    return Sprites[static_cast<int>(does)];
}

// Looked up afresh for each answer or tap, because the panel may have gone since the request was
// made; null then.
OnlinePanel* shownPanel(Runtime& rt) { return rt.firstOf<OnlinePanel>(); }

DrawText line(std::string text, double y, double size, Colour colour, const char* font = "sans") {
    return DrawText{std::move(text), 240, y, size, colour, Align::Centre, VAlign::Middle, BoardW - 40, font};
}

}  // namespace

void buildOnlineRow(Game& game, Runtime& rt, double top) {
    OnlineAccount* account = game.services().online();
    if (!account) return;
    // The export row's answers still reach it; the panel takes only those it asked for.
    Clipboard& clipboard = game.services().clipboard();
    // The capture copies the present handler before the assignment replaces it, so answers the
    // panel did not ask for can be passed on.
    clipboard.onPut = [&rt, before = clipboard.onPut](Clipboard::Put put) {
        OnlinePanel* panel = shownPanel(rt);
        if (panel && panel->awaitingClipboard()) panel->copied(put);
        else if (before) before(put);
    };
    clipboard.onText = [&rt, before = clipboard.onText](const std::optional<std::string>& text) {
        OnlinePanel* panel = shownPanel(rt);
        if (panel && panel->awaitingClipboard()) panel->fromClipboard(text);
        else if (before) before(text);
    };
    // The page has no clipboard to read: its paste box brings the code.
    PlayerFiles& files = game.services().playerFiles();
    files.onBrought = [&rt, before = files.onBrought](const std::string& text) {
        OnlinePanel* panel = shownPanel(rt);
        if (panel && panel->awaitingClipboard()) panel->fromClipboard(text);
        else if (before) before(text);
    };
    rt.create<OnlinePanel>(game, top);
    if (account->linked()) {
        rt.create<OnlineButton>(game, OnlineButton::Does::CopyCode, LeftX, top + FirstButtonsDy);
        rt.create<OnlineButton>(game, OnlineButton::Does::Unlink, RightX, top + FirstButtonsDy);
        rt.create<CloudCopyLine>(game, 240, top + CopyLineDy);
        rt.create<LoadButton>(game, 240, top + LoadDy);
    } else {
        rt.create<OnlineButton>(game, OnlineButton::Does::Link, 240, top + FirstButtonsDy);
        rt.create<OnlineButton>(game, OnlineButton::Does::UseCode, 240, top + SecondButtonsDy);
    }
}

OnlinePanel::OnlinePanel(Game& game, double top)
    : GameObject(game, "onlinePanel"), top_(top), linked_(game.services().online()->linked()) {
    layer = 1;
}

// linked_ is set only in the constructor and stands for the buttons now on the page, so a change
// is met by rebuilding the page, not by altering this panel.
void OnlinePanel::onStep() {
    // A link made or undone changes what the panel offers.
    if (services().online()->linked() == linked_) return;
    // A forge just linked shows on the leaderboard at once, not at its next sale.
    if (!linked_) postRenown(game());
    if (SettingsPager* pager = rt().firstOf<SettingsPager>()) pager->rebuildPage();
}

void OnlinePanel::onDraw(DrawList& list) {
    const OnlineAccount& account = *services().online();
    list.rect({BoardX, top_, BoardW, OnlineRowHeight, Board, BoardLow, Rim, 3, 18});
    list.text(line("Cloud Save", top_ + HeadingDy, 26, Ember, "title"));
    if (account.linked()) {
        const std::string code = account.code();
        list.text(line(code.substr(0, CodeFirstLine), top_ + CodeDy, 24, Parchment, "title"));
        // A code of 20 characters or fewer stays on one line; without the test, substr would throw
        // for one shorter than 20.
        if (code.size() > CodeFirstLine)
            list.text(line(code.substr(CodeFirstLine), top_ + CodeDy + CodeLineGap, 24, Parchment, "title"));
        list.text(line("Leaderboard name: " + account.name(), top_ + NameDy, 17, Parchment));
    } else {
        list.text(line("Link this forge to play it on another device", top_ + CodeDy, 17, Parchment));
    }
    list.text(line(account.statusLine(), top_ + StatusDy, 15, Parchment));
    if (!note_.empty()) list.text(line(note_, top_ + NoteDy, 15, Ember));
}

void OnlinePanel::askForCode() {
    // Set before the request goes out: an answer arriving within the call itself would otherwise
    // find nothing awaited and be dropped.
    awaiting_ = Awaiting::Code;
    if (services().playerFiles().canAsk()) services().playerFiles().ask();
    else services().clipboard().get();
}

void OnlinePanel::copyCode() {
    awaiting_ = Awaiting::Copy;
    services().clipboard().put(services().online()->code());
}

void OnlinePanel::fromClipboard(const std::optional<std::string>& text) {
    if (awaiting_ != Awaiting::Code) return;
    awaiting_ = Awaiting::Nothing;
    // No text and a code the account refuses get the same note; a code it accepts clears any
    // earlier one.
    if (!text || !services().online()->useCode(*text)) note_ = "Copy the other device's code first, then tap again.";
    else note_.clear();
}

void OnlinePanel::copied(Clipboard::Put put) {
    if (awaiting_ != Awaiting::Copy) return;
    awaiting_ = Awaiting::Nothing;
    note_ = put == Clipboard::Put::Copied ? "The code is on the clipboard." : "Copy the code by hand.";
}

OnlineButton::OnlineButton(Game& game, Does does, double x_, double y_)
    : Button(game, spriteOf(does)), does_(does) {
    sprite = spriteOf(does);
    x = x_;
    y = y_;
    layer = 10;
}

void OnlineButton::onCreate() { fitToSprite(*this); }

void OnlineButton::act() {
    OnlineAccount* account = services().online();
    OnlinePanel* panel = shownPanel(rt());
    if (!account || !panel) return;
    // No case touches the page: after Link or Unlink the panel's onStep sees the changed state and
    // rebuilds.
    switch (does_) {
        case Does::Link: account->linkNew(); break;
        case Does::UseCode: panel->askForCode(); break;
        case Does::CopyCode: panel->copyCode(); break;
        case Does::Unlink: account->unlink(); break;
    }
}

}  // namespace ew
