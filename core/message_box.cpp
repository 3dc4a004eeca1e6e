#include "core/message_box.h"

#include <stdexcept>
#include <string_view>

#include "core/game.h"
#include "core/groups.h"
#include "core/info_texts.h"
#include "core/navigation.h"
#include "core/number_text.h"
#include "core/sprites.h"
#include "core/text_size.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

// Box lines stay on one row, made smaller rather than run past the frame.
constexpr double TextSize = 22, LineWidth = 350;
constexpr double FirstLineY = 300, LineSpacing = 40, RenownLineY = 425;
// The larger size's paragraph: as wide as the frame allows, its lines this
// far apart once enlarged, centred between the frame's top and the buttons,
// or higher above a renown line, which then stands lower.
constexpr double ParagraphWidth = 350, ParagraphSpacing = 32;
constexpr double ParagraphY = 358, ParagraphAboveRenownY = 330, LargerRenownLineY = 440;
using box_layout::ButtonY, box_layout::LeftButtonX, box_layout::RightButtonX;
constexpr double InfoTop = 150, InfoTextSize = 20, InfoLineWidth = 380, InfoButtonY = 620;
constexpr double AvatarHeight = 160;
constexpr int BoxLayer = box_layout::Layer, BoxButtonLayer = 110;
// Fires at the timer step of the closing frame, after the release has reached
// everything: the objects behind react from the next frame's touches on.
constexpr int WakeTimer = 0, WakeFrames = 1;

void setLines(GameState& s, const std::string& a, const std::string& b, const std::string& c) {
    s.OKBoxText1 = a;
    s.OKBoxText2 = b;
    s.OKBoxText3 = c;
}

// Narrower than setAllActive: only the Items group stops reacting, though the OK button later
// wakes everything.
void silenceItems(Runtime& rt) {
    rt.forGroup(groups::Items, [](Object& o) { o.Active = 0; });
}

// Opening and closing an information box go through the same two groups, so what was silenced is
// exactly what is woken.
void setInfoGroupActive(Runtime& rt, int active) {
    for (const char* group : {groups::Items, groups::SilencedByPage})
        rt.forGroup(group, [&](Object& o) { o.Active = active; });
}

void removeGroup(Runtime& rt, const char* group) {
    rt.forGroup(group, [](Object& o) { o.destroy(); });
}

// One box shows at a time, so its lines share one group and one size.
DrawText boxText(std::string text, double x, double y) {
    DrawText t = textLine(std::move(text), x, y, TextSize, colours::white, Align::Centre, LineWidth);
    t.fitGroup = "box";
    return t;
}


}  // namespace

void becomeBoxFrame(Object& frame) {
    frame.joinGroup(groups::BoxFrame);
    frame.coversBelow = true;
}

void drawBoxLines(const Game& game, DrawList& list, const BoxRows& rows, bool renownLine) {
    if (text_size::factor(game) == 1) {
        for (int i = 0; i < 3; ++i)
            if (!rows[i].empty()) list.text(boxText(rows[i], box_layout::CentreX, FirstLineY + i * LineSpacing));
        return;
    }
    // Rows next to each other run on; a blank row between two keeps them apart.
    std::string paragraph;
    bool blank = false;
    for (const std::string& row : rows) {
        if (row.empty()) {
            blank = !paragraph.empty();
            continue;
        }
        if (!paragraph.empty()) paragraph += blank ? "\n\n" : " ";
        paragraph += row;
        blank = false;
    }
    DrawText t = textLine(std::move(paragraph), box_layout::CentreX, renownLine ? ParagraphAboveRenownY : ParagraphY,
                          TextSize, colours::white);
    t.lineWidth = ParagraphWidth;
    t.lineSpacing = ParagraphSpacing / text_size::Step;
    list.text(t);
}

namespace {

MessageBox& makeBox(Game& game, const char* kind, std::initializer_list<const char*> closedBy) {
    MessageBox& box = game.runtime().create<MessageBox>(game, kind);
    becomeBoxFrame(box);
    for (const char* group : closedBy) box.joinGroup(group);
    return box;
}

// Openers call this before they change anything, so an unknown purpose throws with no lines
// written and nothing silenced. An empty purpose passes.
void checkPurpose(Game& game, BoxPurpose purpose) {
    if (!purpose.empty() && !game.boxes().hasPurpose(purpose))
        throw std::invalid_argument("no OK step for box purpose \"" + std::string(purpose) + "\"");
}

}  // namespace

ConfirmBox::ConfirmBox(Game& game, std::string kind) : GameObject(game, std::move(kind)) {
    sprite = this->kind();
    x = box_layout::CentreX;
    y = box_layout::CentreY;
    layer = BoxLayer;
    becomeBoxFrame(*this);
    joinGroup(groups::ClosedByCancel);
    services().sound().play(sfx::BoxOpen);
}

void ConfirmBox::onCreate() {
    fitToSprite(*this);
    // Silencing comes before the Cancel button is made; the other way round, the box's own button
    // would be silenced too.
    setAllActive(rt(), 0);
    placeBoxButton<CancelButton>(game(), LeftButtonX);
}

void ConfirmBox::onScreenEnd() {
    if (boxesDiscarded(rt())) forgetOpenBox(game());
}

void forgetOpenBox(Game& game) {
    GameState& s = game.state();
    s.GemUseAmount = 0;
    s.GemUse = "";
    setLines(s, "", "", "");
    for (const BoxRules::Effect& cleanup : game.boxes().cancelCleanups()) cleanup(game);
}

bool boxesDiscarded(const Runtime& rt) { return !rt.restarting() && !rt.isKept(rt.screen()); }

MessageBox::MessageBox(Game& game, std::string kind) : GameObject(game, std::move(kind)) {
    sprite = this->kind();
    x = CentreX;
    y = CentreY;
    layer = BoxLayer;
}

void MessageBox::onCreate() {
    fitToSprite(*this);
    // The box with the apprentice's picture is the apprentice speaking.
    services().sound().play(kind() == "okAvatarBox" ? sfx::ApprenticeHello : sfx::BoxOpen);
}

void MessageBox::onDraw(DrawList& list) {
    const GameState& s = gs();
    if (kind() == "okAvatarBox") list.sprite({"apprenticePortrait", 0, x, y - h / 2 - AvatarHeight / 2});
    list.sprite({sprite, 0, x, y});
    drawBoxLines(game(), list, {s.OKBoxText1, s.OKBoxText2, s.OKBoxText3}, ShowRenown == 1);
    if (ShowRenown == 1) {
        const double y = text_size::factor(game()) == 1 ? RenownLineY : LargerRenownLineY;
        const std::string number = wholeNumber(Renown);
        // Icon and number centred together; a digit is about half the text size wide.
        const double half = (32 + 6 + number.size() * TextSize * 0.55) / 2;
        list.sprite({"iconRenown", 0, x - half + 16, y});
        DrawText t = boxText(number, x - half + 38, y);
        t.align = Align::Left;
        t.lineWidth = 0;
        list.text(t);
    }
}

void MessageBox::onScreenEnd() {
    if (boxesDiscarded(rt())) forgetOpenBox(game());
}

InfoBox::InfoBox(Game& game) : GameObject(game, "infoBox") {
    sprite = "infoBox";
    becomeBoxFrame(*this);
    joinGroup(groups::ClosedByInfoOk);
    x = MessageBox::CentreX;
    y = MessageBox::CentreY;
    layer = BoxLayer;
}

void InfoBox::onCreate() {
    fitToSprite(*this);
    services().sound().play(sfx::BoxOpen);
}

void InfoBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    DrawText t;
    // Looked up at each draw, so Reason may be set after the box has been created.
    t.text = std::string(infoParagraph(Reason, gs().NextRoomInfo));
    t.x = x;
    t.y = InfoTop;
    t.size = InfoTextSize;
    t.colour = colours::white;
    t.align = Align::Centre;
    t.lineWidth = InfoLineWidth;
    list.text(t);
}

void InfoBox::onScreenEnd() {
    if (forRoom) gs().NextRoomInfo = 0;
}

// The purpose is copied into a string of the button's own, since BoxPurpose is only a view. The
// button joins ClosedByCancel but not ClosedByOk: it must outlive its own removal of the box until
// the wake timer fires.
OkButton::OkButton(Game& game, BoxPurpose purpose) : Button(game, "okButton"), purpose_(purpose) {
    sprite = "okButton";
    joinGroup(groups::ClosedByCancel);
    layer = BoxButtonLayer;
    onBox = true;
}

void OkButton::onCreate() { fitToSprite(*this); }

void OkButton::act() {
    GameState& s = gs();
    const std::string& screen = rt().screen();
    // The opener's own step, on its own screen only (enter the mine, smelt).
    if (const BoxRules::Effect* step = game().boxes().okStep(purpose_, screen)) {
        const BoxRules::Effect run = *step;
        run(game());
    }
    setLines(s, "", "", "");
    removeGroup(rt(), groups::ClosedByOk);
    // On the anvil nothing waits for the timer: the weapon answers at once,
    // unless another box is still up over it.
    if (screen == "smith" && rt().group(groups::BoxFrame).empty()) setAllActive(rt(), 1);
    closing_ = true;
    setTimer(WakeTimer, WakeFrames);
}

void OkButton::wakeEverything() {
    // A box opened since then silenced the screen itself; its own buttons wake it.
    if (!rt().group(groups::BoxFrame).empty()) return;
    setAllActive(rt(), 1);
}

void OkButton::onTimer(int slot) {
    if (slot != WakeTimer) return;
    wakeEverything();
    destroy();
}

// The OK that leaves the screen goes with it before its timer runs; the
// objects that outlive the screen must not stay silenced.
void OkButton::onScreenEnd() {
    // A button that was never used has closing_ false and wakes nothing.
    if (closing_) setAllActive(rt(), 1);
}

CancelButton::CancelButton(Game& game) : Button(game, "cancelButton") {
    sprite = "cancelButton";
    // Cancel disappears with either kind of OK. It is not in ClosedByCancel, so its own act has to
    // destroy it explicitly.
    joinGroup(groups::ClosedByOk);
    joinGroup(groups::ClosedByGemOk);
    layer = BoxButtonLayer;
    onBox = true;
}

void CancelButton::onCreate() { fitToSprite(*this); }

void CancelButton::act() {
    forgetOpenBox(game());
    setAllActive(rt(), 1);
    removeGroup(rt(), groups::ClosedByCancel);
    for (Object* o : rt().objects())
        if (auto* owner = dynamic_cast<BoxOwner*>(o)) owner->boxCancelled();
    destroy();
}

GemOkButton::GemOkButton(Game& game) : Button(game, "gemOkButton") {
    sprite = "gemOkButton";
    joinGroup(groups::ClosedByCancel);
    layer = BoxButtonLayer;
    onBox = true;
}

void GemOkButton::onCreate() { fitToSprite(*this); }

void GemOkButton::act() {
    GameState& s = gs();
    const BoxRules::Effect* found = game().boxes().gemUse(s.GemUse);
    if (!found) return;
    const BoxRules::Effect effect = *found;
    {
        // The gems paid and what they buy reach the file together: the
        // effect's writes join this one.
        auto paid = game().save().batch(s);
        s.Gems -= s.GemUseAmount;
        paid.put(&GameState::Gems);
        effect(game());
    }
    s.GemUseAmount = 0;
    s.GemUse = "";
    setLines(s, "", "", "");
    setAllActive(rt(), 1);
    removeGroup(rt(), groups::ClosedByGemOk);
    destroy();
}

OkInfoButton::OkInfoButton(Game& game) : Button(game, "okInfoButton") {
    sprite = "okInfoButton";
    layer = BoxButtonLayer;
    onBox = true;
    // Lets act run for a release whose press began elsewhere; act itself then decides how much of
    // its work such a release may do.
    actWithoutPress = true;
}

void OkInfoButton::onCreate() { fitToSprite(*this); }

void OkInfoButton::act() {
    GameState& s = gs();
    // The way on is taken even by a release whose press began elsewhere.
    const std::string_view next = infoDestination(s.NextRoomInfo);
    if (!next.empty()) {
        rt().gotoScreen(std::string(next));
        s.NextRoomInfo = 0;
    }
    // Only a press that began here closes the box.
    if (Pressed != 1) return;
    removeGroup(rt(), groups::ClosedByInfoOk);
    setInfoGroupActive(rt(), 1);
    destroy();
}

// A notice with one centred OK. It silences only the items, and a gem OK removes its frame as
// well.
MessageBox& openOkBox(Game& game, const std::string& line1, const std::string& line2, const std::string& line3,
                      BoxPurpose purpose) {
    checkPurpose(game, purpose);
    setLines(game.state(), line1, line2, line3);
    silenceItems(game.runtime());
    MessageBox& box = makeBox(game, "okBox", {groups::ClosedByOk, groups::ClosedByGemOk});
    placeBoxButton<OkButton>(game, MessageBox::CentreX, purpose);
    return box;
}

// A question: the whole screen is silenced until OK on the right or Cancel on the left is used.
MessageBox& openOkCancelBox(Game& game, const std::string& line1, const std::string& line2,
                            const std::string& line3, BoxPurpose purpose) {
    checkPurpose(game, purpose);
    setLines(game.state(), line1, line2, line3);
    setAllActive(game.runtime(), 0);
    MessageBox& box = makeBox(game, "okCancelBox", {groups::ClosedByOk, groups::ClosedByCancel});
    placeBoxButton<OkButton>(game, RightButtonX, purpose);
    placeBoxButton<CancelButton>(game, LeftButtonX);
    return box;
}

// Carries an empty purpose, as this opener offers its caller no OK step.
MessageBox& openOkAvatarBox(Game& game, const std::string& line1, const std::string& line2,
                            const std::string& line3) {
    setLines(game.state(), line1, line2, line3);
    silenceItems(game.runtime());
    MessageBox& box = makeBox(game, "okAvatarBox", {groups::ClosedByOk});
    placeBoxButton<OkButton>(game, MessageBox::CentreX, BoxPurpose{});
    return box;
}

MessageBox& openGemUseBox(Game& game, const std::string& line1, const std::string& line2,
                          const std::string& line3, std::string_view gemUse, double gemUseAmount) {
    if (!game.boxes().gemUse(gemUse))
        throw std::invalid_argument("no gem use \"" + std::string(gemUse) + "\" installed");
    GameState& s = game.state();
    setLines(s, line1, line2, line3);
    s.GemUse = std::string(gemUse);
    s.GemUseAmount = gemUseAmount;
    setAllActive(game.runtime(), 0);
    MessageBox& box = makeBox(game, "gemUseBox", {groups::ClosedByCancel, groups::ClosedByGemOk});
    placeBoxButton<GemOkButton>(game, RightButtonX);
    placeBoxButton<CancelButton>(game, LeftButtonX);
    return box;
}

InfoBox& openInfoBox(Game& game, const std::string& reason) {
    setInfoGroupActive(game.runtime(), 0);
    InfoBox& box = game.runtime().create<InfoBox>(game);
    box.Reason = reason;
    placeInfoOk(game);
    return box;
}

void placeInfoOk(Game& game) {
    Runtime& rt = game.runtime();
    setInfoGroupActive(rt, 0);
    OkInfoButton& ok = rt.create<OkInfoButton>(game);
    ok.x = MessageBox::CentreX;
    ok.y = InfoButtonY;
}

// Has no effect on an object that is not a MessageBox. The values are read at the next draw, so
// this can follow the opener.
void showRenownLine(GameObject& okBox, double renown) {
    if (auto* box = dynamic_cast<MessageBox*>(&okBox)) {
        box->ShowRenown = 1;
        box->Renown = renown;
    }
}

}  // namespace ew
