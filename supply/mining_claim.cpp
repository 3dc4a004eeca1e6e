/*
 * Runs one timed mining claim on a mine screen, from the intro box to the result box. The
 * controller and the countdown hold no link to each other and meet in GameState: MiningStart asks
 * for the rocks, and MiningTimer is -1 with no claim running, above 0 while rocks can be mined and
 * 0 once the claim is over. Placing the rocks sets the timer to 15, MineTimer then counts it down,
 * and the controller's step sees the 0 and opens the result. A tapped rock calls the controller,
 * which rolls, counts and saves the find.
 */
#include "supply/mining_claim.h"

#include <cmath>
#include <string>

#include "core/catalogue.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/sprites.h"
#include "market/unlock_rules.h"
#include "supply/mining_rolls.h"
#include "supply/shop_common.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

// All three can be 0 because the timers belong to different objects: the controller, the countdown
// and the OK button.
constexpr int KillSlot = 0, TickSlot = 0, WakeSlot = 0;
constexpr double TimerX = 240, TimerY = 104;
constexpr int RockPictures = 3, CrackStages = 4;
constexpr double RiseStart = 20, OreRise = 3, GemRise = 5, RiseScale = 1.5;
constexpr double BoxX = 240, BoxY = 400, BoxTop = 230, LineSpacing = 50;
// The closing line and the OK stand inside the board's frame, under the fourth line at most.
constexpr double SmeltLineDy = 108, OkDy = 164;

// Quality 1 is the first entry, so quality must be at least 1. The 0 of a tap without ore would
// wrap to a huge index, which is why tapped() tests for it first.
const Metal& metalOf(int quality) { return catalogue::metals[static_cast<std::size_t>(quality - 1)]; }

class OneShot final : public GameObject {
public:
    OneShot(Game& game, std::string picture, double x_, double y_, double speed, double turn)
        : GameObject(game, picture) {
        sprite = std::move(picture);
        x = x_;
        y = y_;
        animationSpeed = speed;
        angle = turn;
        layer = 20;
    }
    void onAnimationEnd() override { destroy(); }
};

}  // namespace

// --- the controller

namespace {
// In metal quality order.
constexpr double MiningController::*claimCounts[] = {
    &MiningController::CopperOreMined, &MiningController::BronzeOreMined,    &MiningController::IronOreMined,
    &MiningController::SteelOreMined,  &MiningController::DarksteelOreMined, &MiningController::MithrilOreMined,
    &MiningController::StarmetalOreMined,
};
}  // namespace

double& MiningController::oreMined(const Metal& metal) {
    return this->*claimCounts[static_cast<std::size_t>(metal.quality - 1)];
}
double MiningController::oreMined(const Metal& metal) const {
    return this->*claimCounts[static_cast<std::size_t>(metal.quality - 1)];
}

MiningController::MiningController(Game& game, const mines::MineRow& mine)
    : GameObject(game, "miningController"), mine_(mine) {}

void MiningController::onCreate() {
    GameState& s = gs();
    s.MiningStart = 0;
    // -1 and not 0: a 0 here would make onStep() end the claim before it began.
    s.MiningTimer = -1;
    s.OreMined = 0;
    s.MiningFreebies = 0;
    RocksToMine = 4;
    for (const Metal& m : catalogue::metals) oreMined(m) = 0;
    GemsMined = 0;
    openOkBox(game(), "For this mining claim you'll have 15", "seconds to grab as much ore as possible.",
              "Tap the rocks to mine them.", ClaimIntro);
}

void MiningController::placeRocks() {
    Random& random = services().random();
    const mines::RockPlacement placement;
    for (const mines::Centre& c : mines::placeRocks(random, placement, mine_.walls)) {
        const int picture = static_cast<int>(random.integer(0, RockPictures - 1));
        rt().create<MiningRock>(game(), *this, c.x, c.y, picture);
        // Four placed rocks bring this to 0, which keeps onStep() from placing a second set.
        --RocksToMine;
    }
    rocksStood_ = true;
}

void MiningController::onStep() {
    GameState& s = gs();
    if (s.MiningStart == 1 && RocksToMine > 0) {
        placeRocks();
        s.MiningTimer = 15;
        s.MiningStart = 0;
    }
    // Before the rocks are placed their count is 0 as well, hence the test of rocksStood_.
    // KillTimer lets the half-second delay be set once and not again on the steps that follow.
    if (rocksStood_ && KillTimer == 0 && s.MiningTimer > 0 && rt().count("miningRock") == 0) {
        KillTimer = 1;
        setTimerSeconds(KillSlot, 0.5);
    }
    // MiningTimer stays 0 until the result's OK, so BoxCreated is what stops a second result box
    // on the next step.
    if (s.MiningTimer == 0 && BoxCreated == 0) endClaim();
}

void MiningController::onTimer(int slot) {
    if (slot == KillSlot && gs().MiningTimer > 0) gs().MiningTimer = 0;
}

void MiningController::tapped(Object& rock) {
    GameState& s = gs();
    Random& random = services().random();
    const double tx = rt().touchX(), ty = rt().touchY();
    rt().create<OneShot>(game(), "pickStrike", tx, ty, 0.5, 0);
    services().sound().play(sfx::RockHit);
    rt().create<OneShot>(game(), "spark", tx, ty, 0.5, double(random.integer(0, 359)));
    auto& r = static_cast<MiningRock&>(rock);
    r.HP -= 1;
    // With fewer than four rocks standing and no ore so far, ore becomes sure. This is set before
    // the roll, so the same tap already gains from it.
    if (rt().count("miningRock") < 4 && s.OreMined <= 0) s.MiningFreebies = 3;
    const mines::TapYield y = mines::rollTap(random, mine_, s.Pick, s.MinedGem == 1, s.MiningFreebies > 0);
    // Each find is saved the moment it is made: a claim cut short keeps it.
    if (y.oreQuality > 0) {
        const Metal& m = metalOf(y.oreQuality);
        s.*m.ore += 1;
        oreMined(m) += 1;
        s.OreMined += 1;
        game().save().write(s, m.ore);
        rt().create<FadeOre>(game(), "ore_" + std::string(m.code), rock.x, rock.y - RiseStart, false);
        services().sound().play(sfx::OreFound);
    }
    if (y.gem) {
        s.Gems += 1;
        GemsMined += 1;
        s.MinedGem = 1;
        game().save().write(s, &GameState::Gems, &GameState::MinedGem);
        rt().create<FadeOre>(game(), "mineGem", rock.x, rock.y - RiseStart, true);
        services().sound().play(sfx::GemFound);
    }
    if (r.HP <= 0) {
        rock.destroy();
        services().sound().play(sfx::RockBreak);
    }
}

// The result box copies the controller's own counts, so clearing OreMined afterwards does not
// empty it. BoxCreated must be set here, as the timer is still 0.
void MiningController::endClaim() {
    GameState& s = gs();
    BoxCreated = 1;
    rt().removeAll("miningRock");
    rt().forGroup(groups::Items, [](Object& o) { o.Active = 0; });
    rt().create<MiningBox>(game(), *this);
    auto batch = game().save().batch(s);
    for (const Metal& m : catalogue::metals) batch.put(m.ore);
    batch.put(&GameState::Gems).put(&GameState::MinedGem);
    s.MiningFreebies = 0;
    s.OreMined = 0;
}

void startClaim(Game& game) { game.state().MiningStart = 1; }

// --- a rock

MiningRock::MiningRock(Game& game, MiningController& controller, double x_, double y_, int picture)
    : GameObject(game, "miningRock"), controller_(controller), picture_(picture) {
    x = x_;
    y = y_;
    sprite = "miningRock";
    HP = startHP = double(game.services().random().integer(6, 12));
    joinGroup(groups::Items);
}

void MiningRock::onCreate() { fitToSprite(*this); }

void MiningRock::onPress() {
    // The HP test keeps a rock that is already broken from yielding again.
    if (Active != 1 || HP <= 0) return;
    controller_.tapped(*this);
}

void MiningRock::onDraw(DrawList& list) {
    // The more taps it has taken, the deeper its cracks.
    const int stage = std::clamp(static_cast<int>((1 - HP / startHP) * CrackStages), 0, CrackStages - 1);
    // Frames run picture by picture, four crack stages to each: picture 2 at stage 3 is frame 2 *
    // 4 + 3 = 11. A rock with 6 of its 12 HP left shows stage 2.
    list.sprite({sprite, picture_ * CrackStages + stage, x, y});
}

// --- the countdown

MineTimer::MineTimer(Game& game) : GameObject(game, "mineTimer") {
    x = TimerX;
    y = TimerY;
    layer = 30;
}

void MineTimer::onStep() {
    // Ticking begins once the controller has set the 15 seconds. started_ keeps it from being
    // armed again on later steps.
    if (started_ || gs().MiningTimer <= 0) return;
    started_ = true;
    setTimerSeconds(TickSlot, 1);
}

// From 15, eleven ticks a second apart reach 4. The twelfth takes 40 tenths to 30 and, as that is
// below 40, straight on to 29; then 29 ticks of a tenth reach 0, about 14.9 seconds after the
// first was armed. At 0 no further tick is set.
void MineTimer::onTimer(int slot) {
    if (slot != TickSlot) return;
    GameState& s = gs();
    long long tenths = std::llround(s.MiningTimer * 10);
    if (tenths <= 0) return;
    double next = 0;
    if (tenths >= 40) {
        tenths -= 10;
        next = 1;
    }
    if (tenths > 0 && tenths < 40) {
        tenths -= 1;
        next = 0.1;
    }
    s.MiningTimer = double(tenths) / 10;
    if (tenths > 0) setTimerSeconds(TickSlot, next);
}

void MineTimer::onDraw(DrawList& list) {
    const double t = gs().MiningTimer;
    // Hidden while no claim runs; at 0 it is still drawn, as 0.0 in red.
    if (t < 0) return;
    list.sprite({"mineTimer", 0, x, y});
    const long long tenths = std::llround(t * 10);
    const std::string shown = tenths >= 40 ? std::to_string(tenths / 10)
                                           : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    list.text(supply::text(shown, x + 14, y, t > 0 ? colours::white : supply::priceRed, 34));
}

// --- rising finds

FadeOre::FadeOre(Game& game, std::string picture, double x_, double y_, bool gem)
    : GameObject(game, "fadeOre"), rise_(gem ? GemRise : OreRise) {
    sprite = std::move(picture);
    x = x_;
    y = y_;
    scale = RiseScale;
    layer = 25;
}

void FadeOre::onStep() {
    y -= rise_;
    // Squaring alone would leave an opacity of 1 at 1 for good; the factor starts the fall. From 1
    // it is still about 0.9 after ten steps, 0.04 after fifteen, and passes CutOff on the
    // sixteenth.
    opacity = opacity * opacity * 0.9999;
    if (opacity <= CutOff) destroy();
}

// --- the result

MiningBox::MiningBox(Game& game, const MiningController& claim)
    : GameObject(game, "miningBox"), mine_(claim.mine()), gems_(claim.GemsMined) {
    for (const Metal& m : catalogue::metals) ore_[static_cast<std::size_t>(m.quality)] = claim.oreMined(m);
    sprite = "miningBox";
    x = BoxX;
    y = BoxY;
    layer = 100;
    becomeBoxFrame(*this);
    services().sound().play(sfx::BoxOpen);
    joinGroup(groups::ClosedByOk);
}

void MiningBox::onCreate() {
    fitToSprite(*this);
    rt().create<OkMiningBoxButton>(game());
}

void MiningBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    list.text(supply::text("You mined:", x, BoxTop, colours::white, 26));
    double lineY = BoxTop + LineSpacing;
    auto line = [&](const std::string& picture, const std::string& words) {
        list.sprite({picture, 0, x - 130, lineY});
        list.text(supply::text(words, x - 100, lineY, colours::white, 22, Align::Left));
        lineY += LineSpacing;
    };
    // The mine's listed metals get a line even with a count of 0, while gems need at least one
    // find. Lines start at 230 + 50 = 280.
    for (int q : mine_.shown) {
        const Metal& m = metalOf(q);
        line("ore_" + std::string(m.code), wholeNumber(ore_[static_cast<std::size_t>(q)]) + " " + std::string(m.oreName));
    }
    if (gems_ > 0) line("mineGem", wholeNumber(gems_) + " Gems");
    list.text(supply::text("You can smelt ore at the furnace", x, BoxY + SmeltLineDy, colours::white, 19));
}

OkMiningBoxButton::OkMiningBoxButton(Game& game) : Button(game, "okMiningBoxButton") {
    sprite = "okButton";
    x = BoxX;
    y = BoxY + OkDy;
    layer = 110;
    onBox = true;
}

void OkMiningBoxButton::onCreate() { fitToSprite(*this); }

// The -1 keeps the controller from seeing a finished claim and hides the countdown. This button is
// of another kind than the box, so it outlives the box and can run the wake timer.
void OkMiningBoxButton::act() {
    GameState& s = gs();
    s.MiningStart = 0;
    s.MiningTimer = -1;
    s.OKBoxText1 = s.OKBoxText2 = s.OKBoxText3 = "";
    rt().removeAll("miningBox");
    // The first claim in the Shallow Mine ends with the second furnace's
    // announcement, which silences the screen and leads on itself: nothing
    // here may wake the controls under it.
    if (rt().screen() == "shallowMine" && s.Furnace2Unlocked == 0) {
        unlocks::grantSecondFurnace(game());
        destroy();
        return;
    }
    // From here canAct() is false, so a second tap cannot run this again before the screen
    // changes.
    closing_ = true;
    setTimer(WakeSlot, 1);
}

void OkMiningBoxButton::onTimer(int slot) {
    if (slot != WakeSlot) return;
    setAllActive(rt(), 1);
    rt().gotoScreen("mines");
    destroy();
}

// --- the screen

void buildMineScreen(Game& game, Runtime& rt, const mines::MineRow& mine) {
    rt.create<MineTimer>(game);
    rt.create<MiningController>(game, mine);
}

}  // namespace ew
