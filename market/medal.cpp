#include "market/medal.h"

#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/revival.h"
#include "core/sprites.h"
#include "market/market_text.h"
#include "market/unlock_rules.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

constexpr double BaseCost = 2000;
constexpr double GlowSpeed = 0.25;  // one picture frame every four game frames
constexpr double DisplayDx = 40, DisplayDy = -34, DisplaySize = 18;
constexpr double BoxTop = 150, ParagraphSize = 20, ParagraphWidth = 360, LineSize = 22;
constexpr double UnlocksY = 470, BonusY = 510, CostY = 560, ButtonsY = 625;
constexpr double ValueX = 70, GoldScale = 0.75;
constexpr int MedalLayer = 10, BoxLayer = 100;
constexpr Colour Red{235, 50, 40, 255}, Yellow{255, 255, 0, 255};
// The count on the medal's dark tag, lighter so that it reads there.
constexpr Colour TagRed{255, 92, 80, 255};

int remaining(const GameState& s) { return static_cast<int>(unlocks::total() - s.TotalUnlocks); }

// A white label ending where its value in colour begins, a little right of
// the middle so that the short values sit under the long labels' end.
void pair(DrawList& list, const std::string& label, const std::string& value, Colour colour, double x, double y) {
    list.text(markets::text(label, x + ValueX, y, LineSize, colours::white, Align::Right));
    list.text(markets::text(value, x + ValueX, y, LineSize, colour, Align::Left));
}

// Near enough the width of the cost line in the box's font, to find the gap
// its five spaces leave for the gold picture: "Cost:" about 2.55 em, a space
// 0.32 em, a digit 0.64 em, " Gold" about 2.6 em.
double costWidth(const std::string& number) { return LineSize * (2.55 + 5 * 0.32 + number.size() * 0.64 + 2.6); }

}  // namespace

const char* const medal::EmptyText =
    "This medal is the mark of a true master smith. Once you have unlocked everything there is to unlock, it "
    "lets you revive: the game starts over from the very beginning, but with a 10% bonus to the gold and "
    "renown you earn. Revive again and again, and your blacksmith will sell for many times the normal value "
    "and become the most renowned in the land.";

const char* const medal::ReadyText =
    "Congratulations, you have unlocked every item! Would you like to revive? The game starts over from the "
    "beginning, with a bonus of 10% more gold and renown for every sale, so that you can beat the game faster "
    "and climb the leaderboards.";

double medal::revivalCost(double revivals) { return BaseCost * (1 + revivals / 10); }

Medal::Medal(Game& game, double x_, double y_) : Button(game, "medal") {
    sprite = "medal";
    x = x_;
    y = y_;
    layer = MedalLayer;
    joinGroup(groups::SilencedByPage);
    joinGroup(groups::SmithWork);
}

void Medal::onCreate() {
    fitToSprite(*this);
    rt().create<MedalGlow>(game(), *this);
    rt().create<UnlocksDisplay>(game(), *this);
    rt().create<ReviveDisplay>(game(), x, y);
    onStep();
}

void Medal::onStep() {
    const double look = gs().Revivals < 1 ? 0 : 1;
    if (Pressed != 1) frame = look;
}

void Medal::act() {
    const GameState& s = gs();
    const bool ready = s.TotalUnlocks >= unlocks::total() && s.Gold >= medal::revivalCost(s.Revivals);
    rt().create<OkMedalBox>(game(), ready ? "readymedal" : "emptymedal");
}

MedalGlow::MedalGlow(Game& game, const Medal& medal) : GameObject(game, "medalGlow") {
    sprite = "medalGlow";
    x = medal.x;
    y = medal.y;
    layer = MedalLayer - 1;
    animationSpeed = GlowSpeed;
}

void MedalGlow::onDraw(DrawList& list) {
    if (gs().TotalUnlocks >= unlocks::total()) Object::onDraw(list);
}

UnlocksDisplay::UnlocksDisplay(Game& game, const Medal& medal) : GameObject(game, "unlocksDisplay") {
    x = medal.x + DisplayDx;
    y = medal.y + DisplayDy;
    layer = MedalLayer + 1;
}

void UnlocksDisplay::onDraw(DrawList& list) {
    // A dark tag behind the number, so the red reads on the brick.
    DrawRect tag;
    tag.x = x - 18;
    tag.y = y - 13;
    tag.w = 36;
    tag.h = 26;
    tag.radius = 13;
    tag.fill = {20, 14, 12, 200};
    list.rect(tag);
    DrawText t = markets::text(wholeNumber(remaining(gs())), x, y, DisplaySize, TagRed, Align::Centre);
    t.font = "bold";
    list.text(t);
}

OkMedalBox::OkMedalBox(Game& game, std::string reason) : GameObject(game, "okMedalBox"), Reason(std::move(reason)) {
    sprite = "okMedalBox";
    x = box_layout::CentreX;
    y = box_layout::CentreY;
    layer = BoxLayer;
    becomeBoxFrame(*this);
    services().sound().play(sfx::BoxOpen);
    joinGroup(groups::ClosedByInfoOk);
    joinGroup(groups::ClosedByCancel);
}

void OkMedalBox::onCreate() {
    fitToSprite(*this);
    // The anvil's controls sleep under it, as under an information box.
    for (const char* group : {groups::Items, groups::SilencedByPage}) rt().forGroup(group, [](Object& o) { o.Active = 0; });
    setTimer(ButtonsTimer, 1);
}

void OkMedalBox::onTimer(int slot) {
    if (slot != ButtonsTimer) return;
    Runtime& r = rt();
    if (Reason == "readymedal") {
        CancelButton& cancel = r.create<CancelButton>(game());
        cancel.x = box_layout::LeftButtonX;
        cancel.y = ButtonsY;
        ReviveButton& revive = r.create<ReviveButton>(game());
        revive.x = box_layout::RightButtonX;
        revive.y = ButtonsY;
        return;
    }
    OkInfoButton& ok = r.create<OkInfoButton>(game());
    ok.x = x;
    ok.y = ButtonsY;
}

void OkMedalBox::onDraw(DrawList& list) {
    const GameState& s = gs();
    list.sprite({sprite, 0, x, y});
    DrawText text = markets::text(Reason == "readymedal" ? medal::ReadyText : medal::EmptyText, x, BoxTop, ParagraphSize,
                            colours::white, Align::Centre);
    text.valign = VAlign::Top;
    text.lineWidth = ParagraphWidth;
    list.text(text);
    pair(list, "Unlocks Remaining: ", wholeNumber(remaining(s)), Red, x, UnlocksY);
    pair(list, "Current Revival Bonus: ", "+" + wholeNumber(s.Revivals * 10) + "%", Yellow, x, BonusY);
    const std::string number = wholeNumber(medal::revivalCost(s.Revivals));
    list.text(markets::text("Cost:     " + number + " Gold", x, CostY, LineSize, colours::white, Align::Centre));
    // Drawn a little smaller than the icon's 32, to sit in the gap without touching the words.
    list.sprite({"iconGold", 0, x - costWidth(number) / 2 + LineSize * (2.55 + 0.8), CostY, GoldScale, GoldScale});
}

}  // namespace ew
