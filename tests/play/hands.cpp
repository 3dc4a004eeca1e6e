/*
 * Turns a player's intentions into named taps, drags and waits sent through Player, and checks the
 * game state after each against what the screens promised. An action that cannot be had now
 * returns false or 0, while a game that answers wrongly goes to Player::fail. The code after such
 * a call relies on it not returning, since it uses the pointers just tested. Values to be
 * compared, such as gold, gems or bars, are read before the tap that changes them. Forging,
 * sharpening and selling share the one weapon on the anvil, so they run in that order; the other
 * actions walk to their own screens.
 */
#include "tests/play/hands.h"

#include <algorithm>

#include "forge/edge_zone.h"
#include "forge/grade_display.h"
#include "forge/tutorial_steps.h"
#include "market/client.h"
#include "market/markets.h"
#include "market/reset_button.h"
#include "supply/mine_tables.h"
#include "supply/shop_tables.h"

namespace ew::play {

namespace {

// Type numbers start at 1 and the table follows their order: 1 gives knifeChoose, 9 gives
// greatswordChoose. A number outside 1 to 9 would read beyond the table.
std::string chooseButton(const WeaponType& t) {
    static const char* kinds[] = {"knifeChoose",      "spadeChoose",      "woodAxeChoose",
                                  "rapierChoose",     "arrowheadsChoose", "broadswordChoose",
                                  "battleaxeChoose",  "halberdChoose",    "greatswordChoose"};
    return kinds[t.number - 1];
}

std::string metalChooseButton(const Metal& m) { return std::string(m.code) + "BarButtonChoose"; }

}  // namespace

// Each round looks up the step the game is on, checks its screen, does what the step waits for and
// demands that the number has changed 1.5 seconds later. The guard of 200 rounds ends a tutorial
// that goes in circles.
void Hands::followTutorial() {
    p_.seconds(1);
    for (int guard = 0; guard < 200 && !p_.tutorialOver(); ++guard) {
        const int number = static_cast<int>(p_.gs().TutorialStep);
        const tutorial::Step* step = nullptr;
        for (const tutorial::Step& s : tutorial::steps())
            if (s.number == number) step = &s;
        if (!step) p_.fail("no page for tutorial step " + std::to_string(number));
        if (p_.screen() != step->screen) p_.fail("tutorial step " + std::to_string(number) + " shown on " +
                                                 p_.screen() + ", not " + std::string(step->screen));
        switch (step->advance) {
            case tutorial::Advance::Next: p_.tap("nextButton"); break;
            case tutorial::Advance::Hook: p_.tap(std::string(step->hooked)); break;
            // No button ends this step: strokes go on until the game itself changes the step
            // number, 60 at most.
            case tutorial::Advance::UpgradeReady:
                for (int i = 0; i < 60 && p_.gs().TutorialStep == number; ++i) stroke();
                break;
            case tutorial::Advance::ReleasedOnce: p_.tap("gradeDisplay"); break;
        }
        p_.seconds(1.5);
        if (p_.gs().TutorialStep == number) p_.fail("tutorial step " + std::to_string(number) + " did not move on");
    }
    if (!p_.tutorialOver()) p_.fail("the tutorial never ended");
    p_.closeBoxes();
}

// Needs an empty anvil. Every refusal leaves the game on the smith screen, and success returns
// only when the edges can be hit.
bool Hands::forge(const WeaponType& type, const Metal& metal) {
    p_.goTo("smith");
    if (!p_.gs().CurrentWeaponType.empty()) return false;
    p_.tap("newWeaponButton");
    p_.closeBoxes();
    if (p_.screen() != "type") p_.fail("the new-weapon button did not lead to the types");
    p_.tap(chooseButton(type));
    p_.tap("confirmButton");
    p_.closeBoxes();
    // Still not on the material screen after confirming means the type was refused, which is an
    // answer and not a failure.
    if (p_.screen() != "material") {
        p_.goTo("smith");
        return false;
    }
    p_.tap(metalChooseButton(metal));
    p_.tap("confirmButton");
    p_.closeBoxes();
    // The change back to the smith takes some frames, and the edges may come later than the
    // screen, so both are awaited. The weapon type then tells whether the metal was accepted.
    for (int i = 0; i < 300 && (p_.screen() != "smith" || !p_.has("edge")); ++i) p_.frames(1);
    if (p_.gs().CurrentWeaponType != type.code) {
        p_.goTo("smith");
        return false;
    }
    waitForZones();
    return true;
}

// The test comes before the frame, so no time passes when the edges are already ready. With no
// zones at all `ready` stays true, which is why an edge must be present too.
void Hands::waitForZones() {
    for (int i = 0; i < 200; ++i) {
        bool ready = true;
        for (EdgeZone* z : p_.rt().allOf<EdgeZone>()) ready = ready && z->Ready == 1 && z->Cooldown == 0;
        if (ready && p_.has("edge")) return;
        p_.frames(1);
    }
    p_.fail("the edges never became ready for a hit");
}

// One drag over all edges, counted as one tap. With three edges it presses 0, moves over 1 and 2
// and releases on 2; with one edge it presses and releases 0. It ends only when the next stroke is
// possible.
void Hands::stroke() {
    const std::size_t zones = p_.rt().count("edge");
    if (zones == 0) p_.fail("no edge to sharpen");
    ++p_.counters.taps;
    p_.send("press edge 0");
    for (std::size_t z = 1; z < zones; ++z) p_.send("move edge " + std::to_string(z));
    p_.send("release edge " + std::to_string(zones - 1));
    waitForZones();
}

// Each pass either raises the grade, when the display offers it, or makes one stroke towards the
// next raise. Boxes are closed first, so that one opened by the last pass is not in the way. A
// weapon already at the grade gets no stroke.
void Hands::sharpenTo(int grade) {
    p_.goTo("smith");
    for (int guard = 0; guard < 20000 && p_.gs().CurrentWeaponGradeQuality < grade; ++guard) {
        p_.closeBoxes();
        GradeDisplay* display = p_.rt().firstOf<GradeDisplay>();
        if (!display) p_.fail("no grade display over a weapon");
        if (display->UpgradeReady == 1) {
            const double before = p_.gs().CurrentWeaponGradeQuality;
            p_.tap("gradeDisplay");
            p_.frames(2);
            p_.closeBoxes();
            waitForZones();
            // A raise must add exactly one: from grade 3 the tap has to give 4.
            if (p_.gs().CurrentWeaponGradeQuality != before + 1) p_.fail("a tap on the glowing grade did not raise it");
            continue;
        }
        stroke();
    }
    if (p_.gs().CurrentWeaponGradeQuality < grade) p_.fail("the weapon never reached its grade");
}

// An unknown screen counts as closed, and a market without an unlock field is open from the start.
bool Hands::marketOpen(const std::string& screen) {
    const MarketInfo* m = markets::byScreen(screen);
    return m && (!m->unlock || p_.gs().*m->unlock == 1);
}

// Sells the weapon on the anvil to one client and returns the price. An empty market gives 0 and
// leaves the weapon unsold.
double Hands::sellIn(const std::string& market, const std::function<bool(const Client&)>& wanted) {
    p_.goTo(market);
    p_.frames(2);
    std::vector<Object*> clients = p_.rt().all("client");
    if (clients.empty()) return 0;
    std::size_t best = 0;
    bool found = false;
    // The first client that `wanted` accepts is final, even if others pay more. Until one is found
    // the highest Total leads, and a tie keeps the earlier client: 50, 80, 80 picks index 1.
    for (std::size_t i = 0; i < clients.size(); ++i) {
        auto* c = dynamic_cast<Client*>(clients[i]);
        auto* b = dynamic_cast<Client*>(clients[best]);
        if (wanted && wanted(*c) && !found) {
            best = i;
            found = true;
        } else if (!found && c->Total > b->Total) {
            best = i;
        }
    }
    const double price = dynamic_cast<Client*>(clients[best])->Total;
    const double gold = p_.gs().Gold;
    p_.tap("client", best);
    if (!p_.has("sellButtonSell")) p_.fail("a tap on a client opened no sale box");
    p_.tap("sellButtonSell");
    ++p_.counters.sales;
    // Gold is compared before the boxes are closed, so the check covers the sale alone. It must
    // have risen by exactly the Total shown.
    if (p_.gs().Gold != gold + price) p_.fail("the sale paid " + std::to_string(p_.gs().Gold - gold) + ", not the " +
                                              std::to_string(price) + " shown");
    if (!p_.gs().CurrentWeaponType.empty()) p_.fail("the weapon stayed on the anvil after its sale");
    p_.closeBoxes();
    p_.frames(2);
    if (p_.screen() != "market") p_.fail("after the sale and its boxes the game stayed on " + p_.screen());
    return price;
}

// Walks through the open markets and leaves the game on the last one visited, not the best; sellIn
// goes to its market itself. With no clients anywhere the answer is ruralCommons, and starting
// from -1 lets even a price of 0 count.
std::string Hands::bestMarket() {
    std::string best = "ruralCommons";
    double top = -1;
    for (const MarketInfo& m : markets::all) {
        if (!marketOpen(std::string(m.screen))) continue;
        p_.goTo(std::string(m.screen));
        p_.frames(2);
        for (Object* o : p_.rt().all("client"))
            if (auto* c = dynamic_cast<Client*>(o); c->Total > top) {
                top = c->Total;
                best = std::string(m.screen);
            }
    }
    return best;
}

// The tests before goTo mean that a refusal leaves the game on its present screen; buyUpgrade and
// buyPlan do the same.
bool Hands::buyBars(const Metal& metal, int count) {
    for (const shop::BarRow& row : shop::barRows()) {
        if (&row.metal != &metal && row.metal.quality != metal.quality) continue;
        // The whole order must be affordable, not just the first bar: 3 bars at a price of 10 need
        // 30 gold.
        if (p_.gs().Gold < row.price * count || count <= 0) return false;
        if (metal.unlock && p_.gs().*metal.unlock != 1) return false;
        p_.goTo("shop1");
        const double before = p_.gs().*metal.bar;
        // Each tap adds one bar to the order, and a single confirmation then pays for all of them.
        for (int i = 0; i < count; ++i) p_.tap(std::string(row.control));
        p_.tap("shopConfirmButton");
        p_.closeBoxes();
        p_.note("bought " + std::to_string(count) + " " + std::string(metal.barLabel) + (count > 1 ? "s" : ""));
        if (p_.gs().*metal.bar != before + count)
            p_.fail("bought " + std::to_string(count) + " " + std::string(metal.barLabel) + "s and hold " +
                    std::to_string(p_.gs().*metal.bar - before) + " more");
        return true;
    }
    return false;
}

bool Hands::buyUpgrade(const std::string& control) {
    for (const shop::UpgradeRow& row : shop::upgradeRows()) {
        if (row.control != control) continue;
        // The level on offer follows from the one owned; null means there is none to buy. After
        // the purchase the row's level must equal level->offered.
        const shop::UpgradeLevel* level = shop::offeredLevel(row, p_.gs().*row.level);
        if (!level || p_.gs().Gold < level->price) return false;
        // Some rows also depend on a second field, which must have reached the number of the
        // offered level.
        if (row.offerLevel && p_.gs().*row.offerLevel < level->offered) return false;
        p_.goTo("shop2");
        const double before = p_.gs().*row.level;
        p_.tap(control);
        p_.closeBoxes();
        p_.tap("shopConfirmButton2");
        p_.closeBoxes();
        p_.note("bought " + std::string(level->label));
        if (p_.gs().*row.level != level->offered)
            p_.fail("bought " + std::string(level->label) + " and the level went from " + std::to_string(before) +
                    " to " + std::to_string(p_.gs().*row.level));
        return true;
    }
    return false;
}

// Refuses a type that has no blueprint field, a plan already owned, a type not yet unlocked and a
// price above the gold in hand.
bool Hands::buyPlan(const WeaponType& type) {
    for (const shop::PlanRow& row : shop::planRows()) {
        if (row.type.number != type.number) continue;
        if (!type.blueprint || p_.gs().*type.blueprint == 1) return false;
        if (p_.gs().*type.unlock != 1 || p_.gs().Gold < row.price) return false;
        p_.goTo("shop3");
        p_.tap(std::string(row.control));
        p_.closeBoxes();
        p_.tap("shopConfirmButton3");
        p_.closeBoxes();
        p_.note("bought the " + std::string(row.label) + " plan");
        if (p_.gs().*type.blueprint != 1) p_.fail("the " + std::string(row.label) + " plan was paid and not owned");
        return true;
    }
    return false;
}

// Pays the entry, breaks the rocks, waits for the closing box and ends on the mines screen.
bool Hands::mine(const std::string& mineScreen) {
    const mines::MineRow* row = mines::mineByScreen(mineScreen);
    if (!row || p_.gs().Gold < row->cost) return false;
    if (row->unlock && p_.gs().*row->unlock != 1) return false;
    p_.goTo("mines");
    const double gold = p_.gs().Gold;
    p_.tap(std::string(row->entrance));
    if (p_.has("okButton")) p_.tap("okButton");
    p_.frames(2);
    if (p_.screen() != mineScreen) p_.fail("paid the way into " + mineScreen + " and stand on " + p_.screen());
    if (p_.gs().Gold != gold - row->cost) p_.fail("the entry to " + mineScreen + " cost the wrong amount");
    // A box can also open inside the mine; it is closed before the rocks are touched.
    if (p_.has("okButton")) p_.tap("okButton");
    p_.frames(2);
    // Tapping goes on while a rock is left, 400 times at most. The closing box comes in its own
    // time, so up to 1200 frames are then allowed for it.
    for (int i = 0; i < 400 && p_.has("miningRock"); ++i) p_.tap("miningRock");
    for (int i = 0; i < 1200 && !p_.has("okMiningBoxButton"); ++i) p_.frames(1);
    if (!p_.has("okMiningBoxButton")) p_.fail("the claim in " + mineScreen + " never ended");
    p_.note("mined in " + std::string(row->name));
    p_.tap("okMiningBoxButton");
    p_.frames(3);
    p_.closeBoxes();
    if (p_.screen() != "mines") p_.fail("the end of the claim in " + mineScreen + " left the game on " + p_.screen());
    return true;
}

// Handles one metal at a time, since each load must be collected before the next can go in. Metals
// without ore or still locked are passed over.
void Hands::smeltAll() {
    for (const Metal& m : catalogue::metals) {
        if (p_.gs().*m.ore <= 0) continue;
        if (m.unlock && p_.gs().*m.unlock != 1) continue;
        p_.goTo("furnace");
        const double ore = p_.gs().*m.ore, bars = p_.gs().*m.bar;
        p_.tap(std::string(m.code) + "OreFurnace");
        if (p_.has("okButton")) p_.tap("okButton");
        p_.frames(2);
        // The furnace must take all the ore of the metal at once; the bar count at the end relies
        // on it.
        if (p_.gs().OreInFurnaceAmount != ore) p_.fail("the furnace took " + std::to_string(p_.gs().OreInFurnaceAmount) +
                                                       " of " + std::to_string(ore) + " " + std::string(m.oreName));
        // One load takes the furnace's minutes for its metal, whatever its size.
        const double minutes = catalogue::barMinutes[static_cast<int>(p_.gs().Furnace) - 1][m.quality - 1];
        p_.note("smelted " + std::to_string(static_cast<int>(ore)) + " " + std::string(m.oreName));
        p_.awayFor(minutes + 1, "the furnace smelts " + std::string(m.oreName));
        p_.goTo("furnace");
        p_.frames(2);
        // If the extra minute was not enough, up to six more waits of 5 minutes follow, half an
        // hour in all, before the load counts as stuck.
        for (int tries = 0; tries < 6 && !p_.has("furnaceCollectButton"); ++tries) {
            p_.awayFor(5, "the furnace is not done yet");
            p_.goTo("furnace");
            p_.frames(2);
        }
        if (!p_.has("furnaceCollectButton")) p_.fail("the furnace never finished its load");
        p_.tap("furnaceCollectButton");
        p_.closeBoxes();
        // One ore gives one bar: 12 ore added to 3 bars must make 15.
        if (p_.gs().*m.bar != bars + ore)
            p_.fail("collected " + std::to_string(p_.gs().*m.bar - bars) + " bars from " + std::to_string(ore) + " ore");
    }
}

bool Hands::takeDailyBonus() {
    if (p_.gs().NextBonusTime > p_.gs().Time) return false;
    p_.goTo("importer");
    const double points = p_.gs().DailyBonusPoints;
    p_.tap("stoneEnhanceDaily");
    p_.closeBoxes();
    // Growth of the points is the proof that the bonus was taken; without it the answer is false,
    // not a failure.
    if (p_.gs().DailyBonusPoints <= points) return false;
    p_.note("took the daily bonus");
    return true;
}

// The button is read in ruralCommons. Whether the renewal is free has to be noted before the tap,
// because it decides if a gem box must follow.
bool Hands::renewClients(bool pay) {
    p_.goTo("ruralCommons");
    p_.frames(2);
    auto* button = p_.rt().firstOf<ResetClientsButton>();
    if (!button) p_.fail("the market shows no reset button");
    const bool free = button->Ready == 1;
    // A paid renewal costs 1 gem but is tried only with 2 or more, so one gem is always left.
    if (!free && (!pay || p_.gs().Gems < 2)) return false;
    const double gems = p_.gs().Gems;
    p_.tap("resetClientsButton");
    p_.frames(2);
    if (!free) {
        if (!p_.has("gemOkButton")) p_.fail("a paid renewal opened no gem box");
        p_.tap("gemOkButton");
        p_.frames(2);
        if (p_.gs().Gems != gems - 1) p_.fail("a paid renewal took " + std::to_string(gems - p_.gs().Gems) + " gems");
    }
    p_.closeBoxes();
    p_.note(free ? "renewed the clients free" : "renewed the clients for a gem");
    return true;
}

// The price is exactly 1 gem for 2000 points: a pool of 500 must read 2500 afterwards.
bool Hands::buyEnhancement() {
    if (p_.gs().Gems < 1) return false;
    p_.goTo("importer");
    const double gems = p_.gs().Gems, pool = p_.gs().CashBonusPoints;
    p_.tap("stoneEnhanceBuy");
    p_.frames(2);
    if (!p_.has("gemOkButton")) p_.fail("the stone enhancement opened no gem box");
    p_.tap("gemOkButton");
    p_.frames(2);
    p_.closeBoxes();
    if (p_.gs().Gems != gems - 1 || p_.gs().CashBonusPoints != pool + 2000)
        p_.fail("a stone enhancement took " + std::to_string(gems - p_.gs().Gems) + " gems for " +
                std::to_string(p_.gs().CashBonusPoints - pool) + " points");
    p_.note("bought a stone enhancement");
    return true;
}

}  // namespace ew::play
