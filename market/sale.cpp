/*
 * Carries a sale from the tap on a client to the payment. openBuyConfirm puts the price in
 * SellTotal and opens the confirmation, whose two buttons either drop the deal or call sale::sell.
 * The price and the matched wishes travel in the game state, not in the box, so both have to be
 * cleared when the deal ends. sell uses them first, then pays, empties the anvil, saves and moves
 * on to an announcement or the market selection.
 */
#include "market/sale.h"

#include "core/game.h"
#include "core/ledger.h"
#include "core/groups.h"
#include "core/leaderboard.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/reminders.h"
#include "core/sprites.h"
#include "core/catalogue.h"
#include "forge/weapon_slot.h"
#include "market/announcements.h"
#include "market/client.h"
#include "market/markets.h"
#include "market/unlock_rules.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

constexpr int BoxLayer = 100, ButtonLayer = 110;

void clearMatched(GameState& s) {
    s.TypeMatched = 0;
    s.MaterialMatched = 0;
    s.GradeMatched = 0;
}

void closeConfirm(Runtime& rt) {
    if (auto* box = rt.firstOf<BuyConfirm>()) box->close();
}

// The empty type is what sell and the unlock rules read as no weapon, so a second call of sell
// does nothing. Edges goes back to 1, not 0.
void clearWeapon(GameState& s) {
    s.CurrentWeaponType = "";
    s.CurrentWeaponMaterial = "";
    s.CurrentWeaponMaterialQuality = 0;
    s.CurrentWeaponGradeQuality = 0;
    s.Mass = 0;
    s.Sharp = 0;
    s.MinSharpPerEdge = 0;
    s.Edges = 1;
    s.EdgesMaxed = 0;
    for (NumberField edge : catalogue::edgeSharpFields) s.*edge = 0;
    forge::requestNewWeaponSlot(s);
    forge::requestWeaponRemoval(s);
}

}  // namespace

BuyConfirm::BuyConfirm(Game& game) : GameObject(game, "buyConfirm") {
    becomeBoxFrame(*this);
    services().sound().play(sfx::BoxOpen);
    sprite = "buyConfirm";
    x = box_layout::CentreX;
    y = box_layout::CentreY;
    layer = BoxLayer;
}

void BuyConfirm::onCreate() {
    fitToSprite(*this);
    Runtime& r = rt();
    SellButton& sell = r.create<SellButton>(game(), SellButton::Does::Sell);
    sell.x = box_layout::LeftButtonX;
    sell.y = box_layout::ButtonY;
    SellButton& cancel = r.create<SellButton>(game(), SellButton::Does::Cancel);
    cancel.x = box_layout::RightButtonX;
    cancel.y = box_layout::ButtonY;
    setAllActive(r, 0);
}

void BuyConfirm::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    drawBoxLines(game(), list, {"Is this correct?", "", "Price: " + wholeNumber(gs().SellTotal) + " G"});
}

void BuyConfirm::onScreenEnd() {
    if (!boxesDiscarded(rt())) return;
    gs().SellTotal = 0;
    clearMatched(gs());
}

// SellTotal is lost here, which is why sell copies it beforehand. The matches are left for the
// callers to clear.
void BuyConfirm::close() {
    gs().SellTotal = 0;
    rt().removeAllOf<SellButton>();
    destroy();
}

SellButton::SellButton(Game& game, Does does)
    : Button(game, does == Does::Sell ? "sellButtonSell" : "sellButtonCancel"), does_(does) {
    sprite = kind();
    layer = ButtonLayer;
    onBox = true;
    pressedLook = false;
}

void SellButton::onCreate() { fitToSprite(*this); }

void SellButton::act() {
    if (does_ == Does::Sell) {
        sale::sell(game());
        return;
    }
    // The weapon stays on the anvil, so after a cancel it can still be sold.
    setAllActive(rt(), 1);
    closeConfirm(rt());
    clearMatched(gs());
}

void openBuyConfirm(Game& game, double price) {
    game.state().SellTotal = price;
    game.runtime().create<BuyConfirm>(game);
}

void sale::sell(Game& game) {
    GameState& s = game.state();
    Runtime& rt = game.runtime();
    if (s.CurrentWeaponType.empty()) return;
    const double price = s.SellTotal;

    // Comes before the payment and clearWeapon, because the rules read the weapon from the state
    // and add the price to Gold and Renown themselves. With 700 Renown and a price of 150 they see
    // 850; after the payment they would see 1000 and bring the apprentice too early.
    unlocks::checkAtSale(game, {rt.screen(), s.TypeMatched == 1 && s.MaterialMatched == 1 && s.GradeMatched == 1,
                                price});
    // Copied out because clearWeapon blanks both fields before the ledger counts the sale.
    const std::string type = s.CurrentWeaponType, metal = s.CurrentWeaponMaterial;
    const ledger::Sold sold{type, metal, static_cast<int>(s.CurrentWeaponGradeQuality), price};
    s.Gold += price;
    game.services().sound().play(sfx::Sale);
    s.Renown += price;
    clearWeapon(s);
    setAllActive(rt, 1);
    closeConfirm(rt);
    {
        // The block ends the batch before any announcement opens or the screen changes.
        auto batch = game.save().batch(s);
        for (auto field : {&GameState::CurrentWeaponType, &GameState::CurrentWeaponMaterial}) batch.put(field);
        for (auto field : {&GameState::CurrentWeaponMaterialQuality, &GameState::CurrentWeaponGradeQuality,
                           &GameState::Mass, &GameState::Sharp, &GameState::Edges, &GameState::MinSharpPerEdge,
                           &GameState::Gold, &GameState::Renown})
            batch.put(field);
        for (NumberField edge : catalogue::edgeSharpFields) batch.put(edge);
        ledger::countSale(game, batch, sold);
        markets::requestAllRenewals(s, batch);
    }
    clearMatched(s);
    // checkAtSale raised this count. At 0 no announcement is looked for; if there is a count but
    // nothing can be shown, it returns to 0 and the market selection opens.
    if (s.UnlockDisplayAmount == 0 || !unlocks::showFirstPending(game)) {
        s.UnlockDisplayAmount = 0;
        rt.gotoScreen("market");
    }
    postRenown(game);
    reminders::cancel(game.services().notifications(), reminders::apprentice);
}

}  // namespace ew
