#include "forge/gem_purchase.h"

#include <algorithm>
#include <cstdio>

#include "core/game.h"
#include "platform/sound_events.h"

namespace ew {

GemPurchases::GemPurchases(Game& game) : GameObject(game, "gemPurchases") { persistent = true; }

GemPurchases::~GemPurchases() {
    if (store_) store_->onReply = nullptr;
}

void GemPurchases::onCreate() {
    if (!services().isPhone() || !services().store() || !services().protectedStore()) return;
    store_ = services().store();
    store_->onReply = [this](const StoreReply& r) {
        if (alive()) reply(r);
    };
    finishUnconsumed();
}

void GemPurchases::request(const GemPack& pack) {
    GameState& s = gs();
    if (!store_ || s.PurchaseInProgress == 1) return;
    SystemUi& ui = services().ui();
    switch (store_->status()) {
        case StoreService::Available: {
            const std::string id(pack.id);
            if (s.purchaseMap[id] != 0) {
                ui.alert("Already purchased somehow");
                return;
            }
            s.PurchaseInProgress = 1;
            requested_ = id;
            setTimerSeconds(TimeoutTimer, TimeoutSeconds);
            store_->requestPurchase(id);
            return;
        }
        case StoreService::NotInitialised: ui.alert("Not initialized."); return;
        default: ui.alert("Store not available"); return;
    }
}

// Only the answer to the purchase asked for counts; any other reply credits
// nothing here (a paid one the store still holds is finished at the next start).
void GemPurchases::reply(const StoreReply& r) {
    if (gs().PurchaseInProgress != 1 || requested_.empty() || r.product != requested_) return;
    if (r.type == 2 && r.status == 0)
        if (const GemPack* pack = store_products::pack(r.product)) credit(r, *pack);
    saveRecord();
    game().save().write(gs(), &GameState::Gems);
    end();
}

void GemPurchases::credit(const StoreReply& r, const GemPack& pack) {
    GameState& s = gs();
    const std::string id(pack.id);
    if (s.CreditedPurchase != r.token) {
        s.Gems += pack.gems;
        services().sound().play(sfx::ShopBuy);
        s.CreditedPurchase = r.token;
        game().save().write(s, &GameState::Gems, &GameState::CreditedPurchase);
    }
    s.purchaseMap[id] = 1;
    saveRecord();
    // The store forgets the purchase once consumed: the gems must be on the
    // disk first, or a power cut would take them back. When they cannot be,
    // the store keeps it and the next start finishes it.
    if (!services().ini().makeDurable()) {
        std::fprintf(stderr, "store: the gems of %s are not yet safe on disk; the store keeps the purchase\n",
                     id.c_str());
        return;
    }
    store_->consume(r.token);
    s.purchaseMap[id] = 0;
    saveRecord();
}

void GemPurchases::finishUnconsumed() {
    GameState& s = gs();
    const std::vector<StoreReply> held = store_->unconsumed();
    for (const StoreReply& r : held)
        if (const GemPack* pack = store_products::pack(r.product)) credit(r, *pack);
    // An entry left at 1 whose purchase the store no longer holds was consumed.
    bool changed = false;
    for (const GemPack& pack : store_products::packs()) {
        const std::string id(pack.id);
        const bool stillHeld =
            std::any_of(held.begin(), held.end(), [&](const StoreReply& r) { return r.product == id; });
        if (s.purchaseMap[id] != 0 && !stillHeld) {
            s.purchaseMap[id] = 0;
            changed = true;
        }
    }
    if (changed) saveRecord();
}

void GemPurchases::saveRecord() {
    if (ProtectedStore* storage = services().protectedStore())
        storage->save(std::string(store_products::RecordFile), gs().purchaseMap);
}

// The flag falls at the end of the frame, after the pause watch has run: a
// reply met on the return from the store's own screen keeps the player where
// the purchase was made.
void GemPurchases::end() {
    requested_.clear();
    setTimer(TimeoutTimer, -1);
    ending_ = true;
}

void GemPurchases::onStep() {
    if (!ending_) return;
    ending_ = false;
    gs().PurchaseInProgress = 0;
}

// A reply that never comes ends the purchase with no gems.
void GemPurchases::onTimer(int slot) {
    if (slot != TimeoutTimer || requested_.empty()) return;
    end();
}

}  // namespace ew
