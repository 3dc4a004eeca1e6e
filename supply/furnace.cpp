/*
 * Runs the furnace screen, from choosing ore to taking the bars. The game state decides what is
 * shown: FurnaceControl::onCreate reads the load and its finish time and builds the ore rows, the
 * smelting view or the collect button. Actions that change the load update GameState first and
 * then call remakeFurnaceControl, so the new view matches. OreRow::act leaves its choice in the
 * OreSelected fields, loadFurnace moves it into the furnace, the bellows or gems bring the finish
 * forward, and collecting empties the furnace again.
 */
#include "supply/furnace.h"

#include <cmath>

#include "core/game.h"
#include "core/gem_uses.h"
#include "core/message_box.h"
#include "core/navigation.h"
#include "core/number_text.h"
#include "core/reminders.h"
#include "core/sprites.h"
#include "supply/furnace_alarm.h"
#include "supply/furnace_time.h"
#include "supply/furnace_tables.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

constexpr double RowX = 240, RowW = 420, RowH = 68, FirstRowY = 150, RowSpacing = 76;
constexpr double FurnaceX = 240, FurnaceY = 245, FurnaceScale = 1.15;
constexpr double MinutesY = 400, BellowsX = 240, BellowsY = 530, BellowsHintY = 622;
constexpr double SpeedUpX = 360, SpeedUpY = 745, CollectX = 240, CollectY = 520;
constexpr double GlowSpeed = 0.2;
constexpr int Dim = 2;

const Metal* loadedMetal(const GameState& s) { return catalogue::metalByCode(s.OreInFurnaceType); }
// Minutes to smelt a load of this metal, read from the player's state through a table of member
// pointers. The table starts at quality 1, hence the - 1; a quality outside it would read past its
// ends.
double barTime(const GameState& s, const Metal& m) {
    return s.*catalogue::barTimeFields[static_cast<std::size_t>(m.quality - 1)];
}

// A glow played once over the furnace or the minutes; a bellows tap while it
// plays starts it again from its third frame.
class FurnaceGlow final : public GameObject {
public:
    FurnaceGlow(Game& game, std::string kind, double x_, double y_) : GameObject(game, kind) {
        sprite = std::move(kind);
        x = x_;
        y = y_;
        animationSpeed = GlowSpeed;
        layer = 15;
    }
    void onAnimationEnd() override { destroy(); }
};

// Looks the glow up by kind, so quick taps reuse the one still playing and do not pile up new
// ones.
void glowOver(Game& game, const char* kind, double x, double y) {
    Runtime& rt = game.runtime();
    if (Object* glow = rt.find(kind)) glow->frame = 2;
    else rt.create<FurnaceGlow>(game, kind, x, y);
}

// The coals in the furnace's mouth, flickering while the load smelts; the
// mouth grows with the furnace's level, and the coals with it.
class Coals final : public GameObject {
public:
    explicit Coals(Game& game) : GameObject(game, "furnaceCoals") {
        // Gives 0 to 4 for levels 1 to 5, and levels outside that range count as the nearest end.
        // Level 3 gives 2, so the scale is 1.15 x 1.24 = 1.426 and the coals sit 1.15 x 130 x 0.12
        // = 17.94 below the furnace's centre.
        const double level = std::clamp(game.state().Furnace, 1.0, 5.0) - 1;
        sprite = "furnaceCoals";
        x = FurnaceX;
        y = FurnaceY + FurnaceScale * (110 + 10 * level) * 0.12;
        scale = FurnaceScale * (1 + 0.12 * level);
        animationSpeed = 0.12;
        layer = 5;
    }
};

}  // namespace

// --- the control

FurnaceControl::FurnaceControl(Game& game) : GameObject(game, "furnaceControl") {}

// Clears what an earlier control built, then builds the view for the present load. The kinds are
// removed whatever the state was before, so a change from rows to bellows or back leaves nothing
// behind.
void FurnaceControl::onCreate() {
    Runtime& r = rt();
    GameState& s = gs();
    for (const char* kind : {"bellows", "speedUpButton", "furnaceCoals"}) r.removeAll(kind);
    for (const furnace::RowInfo& row : furnace::rows()) r.removeAll(std::string(row.control));
    // The newest control stays and older ones go, which is why remaking needs no destroy by the
    // caller.
    for (Object* o : r.all("furnaceControl"))
        if (o != this) o->destroy();
    s.FurnaceFinishTime = normalisePackedTime(s.FurnaceFinishTime);
    Timer = furnace::minutesLeft(s.Time, s.FurnaceFinishTime);
    smelting_ = false;
    if (s.OreInFurnaceType.empty()) {
        int i = 0;
        for (const Metal& m : catalogue::metals) r.create<OreRow>(game(), m, RowX, FirstRowY + RowSpacing * i++);
    } else if (Timer <= 0) {
        // The collect button is not among the kinds removed above, so without this count a remake
        // would put a second one on top.
        if (r.count("furnaceCollectButton") == 0) r.create<FurnaceCollectButton>(game(), CollectX, CollectY);
    } else {
        smelting_ = true;
        r.create<Coals>(game());
        r.create<Bellows>(game(), BellowsX, BellowsY);
        r.create<SpeedUpButton>(game(), SpeedUpX, SpeedUpY);
        // A keeper already running reads the finish time from the state at its next timer, so it
        // follows bellows taps by itself. A second one would schedule and cancel the same
        // reminder.
        if (!r.firstOf<FurnacePushControl>()) r.create<FurnacePushControl>(game(), Timer);
    }
    // The last bellows tap starts a glow just before the remake; it must not play on over a
    // finished load.
    if (Timer <= 0) r.removeAll("furnaceGlow");
}

void FurnaceControl::onDraw(DrawList& list) {
    const GameState& s = gs();
    if (s.OreInFurnaceType.empty()) return;
    list.sprite({"furnaceLevel", static_cast<int>(std::clamp(s.Furnace, 1.0, 5.0)) - 1, FurnaceX, FurnaceY,
                 FurnaceScale, FurnaceScale});
    if (!smelting_) return;
    list.rect({.x = FurnaceX - 150, .y = MinutesY - 24, .w = 300, .h = 48, .fill = {24, 16, 12, 210}, .radius = 12});
    // Timer is minutes x 100, so 1200 reads as 12 minutes.
    list.text(supply::text(wholeNumber(std::floor(Timer / 100)) + " minutes remaining", FurnaceX, MinutesY,
                           supply::ink, 26));
}

void remakeFurnaceControl(Game& game) { game.runtime().create<FurnaceControl>(game); }

// --- an ore row

OreRow::OreRow(Game& game, const Metal& metal, double x, double y)
    : ShopItem(game, std::string(furnace::rowOf(metal).control), x, y, RowW, RowH), metal_(metal) {
    sprite = "oreRow";
}

// A metal without an unlock field is open from the start; otherwise the flag must be exactly 1.
bool OreRow::locked() const { return metal_.unlock && gs().*metal_.unlock != 1; }

void OreRow::onStep() { CurrentImage = locked() || gs().*metal_.ore <= 0 ? Dim : (Pressed == 1 ? 1 : 0); }

void OreRow::act() {
    GameState& s = gs();
    // Asked before the ore count, so a locked row with no ore still tells what opens it.
    if (locked()) {
        supply::openRequirement(game(), furnace::rowOf(metal_).requirement);
        return;
    }
    if (s.*metal_.ore <= 0) return;
    // The choice is only noted here. The ore itself stays with the player until loadFurnace runs,
    // so leaving the box by Cancel costs nothing.
    s.OreSelectedTotal = s.*metal_.ore;
    s.OreSelectedType = std::string(metal_.code);
    openOkCancelBox(game(), std::string(furnace::rowOf(metal_).smeltLine),
                    "It will take " + wholeNumber(barTime(s, metal_)) + " minutes", "", Smelt);
}

void OreRow::onDraw(DrawList& list) {
    const GameState& s = gs();
    // Works the picture out afresh, so it agrees with the ore count and lock read below.
    onStep();
    list.sprite({sprite, CurrentImage, x, y});
    const Colour tint = CurrentImage == Dim ? Colour{120, 120, 120, 255} : colours::white;
    list.sprite({"ore_" + std::string(metal_.code), 0, x - RowW / 2 + 40, y, 1.2, 1.2, 0, 1, tint});
    const double textX = x - RowW / 2 + 80;
    if (locked()) {
        list.sprite({"lockMark", 0, x + RowW / 2 - 34, y});
        return;
    }
    const std::string name = std::string(metal_.oreName) + ": " + wholeNumber(s.*metal_.ore);
    const std::string time = wholeNumber(barTime(s, metal_)) + " Minutes";
    const Colour ink = CurrentImage == Dim ? supply::dimInk : supply::ink;
    list.text(supply::text(name, textX, y - 12, ink, 20, Align::Left));
    list.text(supply::text(time, textX, y + 14, CurrentImage == Dim ? supply::dimInk : Colour{255, 200, 120, 255}, 17,
                           Align::Left));
}

void loadFurnace(Game& game) {
    GameState& s = game.state();
    const Metal* metal = catalogue::metalByCode(s.OreSelectedType);
    // Clearing the selection further down makes a repeated call stop here, so it cannot overwrite
    // the load with an empty one.
    if (!metal || s.OreSelectedTotal <= 0) return;
    s.OreInFurnaceType = s.OreSelectedType;
    s.OreInFurnaceAmount = s.OreSelectedTotal;
    s.OreSelectedTotal = 0;
    s.OreSelectedType = "";
    auto batch = game.save().batch(s);
    batch.put(&GameState::OreInFurnaceType).put(&GameState::OreInFurnaceAmount);
    // Packed time keeps seconds in its last two digits, so minutes are added x 100. Adding 20
    // minutes at 10:50:00 gives 107000, a minutes field of 70, which is why the sum goes through
    // normalisePackedTime before it is put in the batch.
    s.FurnaceFinishTime = s.Time + barTime(s, *metal) * 100;
    s.*metal->ore = 0;
    batch.put(metal->ore);
    s.FurnaceFinishTime = normalisePackedTime(s.FurnaceFinishTime);
    batch.put(&GameState::FurnaceFinishTime);
    remakeFurnaceControl(game);
}

// --- the bellows

Bellows::Bellows(Game& game, double x_, double y_) : Button(game, "bellows") {
    sprite = "bellows";
    x = x_;
    y = y_;
}

void Bellows::onCreate() { fitToSprite(*this); }

void Bellows::act() {
    GameState& s = gs();
    glowOver(game(), "furnaceGlow", FurnaceX, FurnaceY);
    glowOver(game(), "timerGlow", FurnaceX, MinutesY);
    services().sound().play(sfx::Bellows);
    s.FurnaceFinishTime = furnace::bellowsTap(s.FurnaceFinishTime);
    s.FurnaceTimer = furnace::timeLeft(s.Time, s.FurnaceFinishTime);
    // The tap can carry the finish past the present, which makes timeLeft negative; a finished
    // load holds 0 instead.
    if (!s.OreInFurnaceType.empty() && s.FurnaceTimer <= 0) s.FurnaceTimer = 0;
    remakeFurnaceControl(game());
    game().save().write(s, &GameState::FurnaceFinishTime);
    // The sound goes by seconds, the view by whole minutes. At 10:20:10 with the finish at
    // 10:20:50 the collect button is due already, while FurnaceTimer is still 40 and no sound
    // plays.
    if (!s.OreInFurnaceType.empty() && s.FurnaceTimer <= 0) services().sound().play(sfx::SmeltDone);
}

void Bellows::onDraw(DrawList& list) {
    Object::onDraw(list);
    list.text(supply::text("Tap bellows to reduce furnace time.", x, BellowsHintY, supply::ink, 20));
}

// --- finishing with gems

SpeedUpButton::SpeedUpButton(Game& game, double x_, double y_) : Button(game, "speedUpButton") {
    sprite = "speedUpButton";
    x = x_;
    y = y_;
}

void SpeedUpButton::onCreate() { fitToSprite(*this); }

void SpeedUpButton::act() {
    GameState& s = gs();
    // The view is made only on events: a load done since then shows its bars, for nothing.
    if (furnace::minutesLeft(s.Time, s.FurnaceFinishTime) <= 0) {
        remakeFurnaceControl(game());
        return;
    }
    s.FurnaceTimer = furnace::timeLeft(s.Time, s.FurnaceFinishTime);
    const double price = furnace::gemPrice(s.FurnaceTimer);
    // Too few gems and the tap does nothing. Enough gems only open the box; nothing is spent here.
    if (s.Gems < price) return;
    openGemUseBox(game(), "Finish furnace production", "for " + wholeNumber(price) + " Gems?", "",
                  gem_uses::FurnaceFinish, price);
}

// A finish of 0 lies before any real time, so minutesLeft gives 0 and the remade control offers
// the bars. The ore type and amount stay, since collecting needs them. No gems are taken in this
// function.
void finishWithGems(Game& game) {
    GameState& s = game.state();
    s.FurnaceFinishTime = 0;
    s.FurnaceTimer = 0;
    game.save().write(s, &GameState::FurnaceFinishTime);
    if (!s.OreInFurnaceType.empty() && game.runtime().screen() == "furnace") remakeFurnaceControl(game);
    if (!s.OreInFurnaceType.empty()) game.services().sound().play(sfx::SmeltDone);
}

// --- collecting

FurnaceCollectButton::FurnaceCollectButton(Game& game, double x_, double y_) : Button(game, "furnaceCollectButton") {
    sprite = "furnaceCollectButton";
    x = x_;
    y = y_;
}

void FurnaceCollectButton::onCreate() {
    fitToSprite(*this);
    // The way back returns in act, through makeBackButton, once the bars are taken.
    rt().removeAllOf<BackButton>();
    CollectableBars = gs().OreInFurnaceAmount;
}

void FurnaceCollectButton::onDraw(DrawList& list) {
    Object::onDraw(list);
    const Metal* metal = loadedMetal(gs());
    if (!metal) return;
    list.sprite({"barIcon_" + std::string(metal->code), 0, x - w / 2 + 60, y});
    list.text(supply::text(std::string(furnace::rowOf(*metal).collectLabel) + wholeNumber(CollectableBars),
                           x + 40, y, supply::ink, 24));
}

void FurnaceCollectButton::act() {
    GameState& s = gs();
    const Metal* metal = loadedMetal(s);
    auto batch = game().save().batch(s);
    // Without a known metal no bars are added, but the load is still cleared, so the furnace
    // becomes empty either way. The amount has to be added before it is zeroed below.
    if (metal) {
        s.*metal->bar += s.OreInFurnaceAmount;
        batch.put(metal->bar);
    }
    s.OreInFurnaceAmount = 0;
    s.OreInFurnaceType = "";
    s.FurnaceFinishTime = 0;
    batch.put(&GameState::OreInFurnaceType).put(&GameState::OreInFurnaceAmount).put(&GameState::FurnaceFinishTime);
    // The keeper looks only every five seconds, so the reminder is cancelled here at once.
    reminders::cancel(services().notifications(), reminders::furnace);
    services().sound().play(sfx::SmeltCollect);
    makeBackButton(game());
    remakeFurnaceControl(game());
    // FurnaceControl does not remove this kind, so the button has to remove itself.
    destroy();
}

}  // namespace ew
