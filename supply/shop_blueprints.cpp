/*
 * Sells weapon plans in a grid where several can be chosen and paid for together. A plan's look is
 * its state: a tap moves it between open and chosen, the prices of the chosen ones make the total,
 * and the confirm button turns them into owned blueprints. The button also keeps a mark per type,
 * set and cleared alongside the look. Ownership and locks are read from GameState on each step, so
 * the looks follow changes made elsewhere.
 */
#include "supply/shop_blueprints.h"

#include "core/game.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double ItemW = 146, ItemH = 156;
constexpr double ColumnX[] = {84, 240, 396}, RowY[] = {218, 382, 546};
constexpr double ConfirmX = 350, ConfirmY = 745;
constexpr int Open = 0, Chosen = 1, Locked = 2, Bought = 3;

PlansConfirm* confirmOf(Runtime& rt) { return rt.firstOf<PlansConfirm>(); }

// By type number; the knife (1) has no mark.
constexpr int PlansConfirm::*marks[] = {
    nullptr,
    nullptr,
    &PlansConfirm::SpadeSelected,
    &PlansConfirm::WoodAxeSelected,
    &PlansConfirm::RapierSelected,
    &PlansConfirm::ArrowheadsSelected,
    &PlansConfirm::BroadswordSelected,
    &PlansConfirm::BattleaxeSelected,
    &PlansConfirm::HalberdSelected,
    &PlansConfirm::GreatswordSelected,
};

// Does nothing when there is no confirm button or the type has no mark.
void mark(PlansConfirm* confirm, const WeaponType& type, int value) {
    if (!confirm) return;
    if (int* m = confirm->markOf(type)) *m = value;
}

}  // namespace

PlanItem::PlanItem(Game& game, const shop::PlanRow& row, double x, double y)
    : ShopItem(game, std::string(row.control), x, y, ItemW, ItemH), Price(row.price), row_(row) {
    sprite = kind();
}

void PlanItem::onCreate() {
    CurrentImage = row_.type.blueprint ? Open : Bought;
    takeLook();
}

// The order decides: ownership is tested last and wins over a lock. A chosen plan that is neither
// locked nor owned keeps its look, so the selection survives the step.
void PlanItem::takeLook() {
    const WeaponType& t = row_.type;
    if (!t.blueprint) return;
    if (gs().*t.unlock == 0) CurrentImage = Locked;
    else if (CurrentImage == Locked) CurrentImage = Open;
    if (gs().*t.blueprint == 1) CurrentImage = Bought;
}

void PlanItem::onStep() { takeLook(); }

void PlanItem::act() {
    if (!row_.type.blueprint) return;
    GameState& s = gs();
    PlansConfirm* confirm = confirmOf(rt());
    // With 100 gold and 60 already chosen, a plan at 40 is accepted and one at 50 is ignored. The
    // look has to change before the subtotal is taken, since the total counts plans by their look.
    if (CurrentImage == Open && Price + selectionTotal<PlanItem>(rt()) <= s.Gold) {
        mark(confirm, row_.type, 1);
        CurrentImage = Chosen;
        s.ShopSubtotal = selectionTotal<PlanItem>(rt());
    } else if (CurrentImage == Chosen) {
        mark(confirm, row_.type, 0);
        CurrentImage = Open;
        s.ShopSubtotal = selectionTotal<PlanItem>(rt());
    } else if (CurrentImage == Locked) {
        supply::openRequirement(game(), row_.requirement);
    }
}

void PlanItem::onDraw(DrawList& list) {
    list.sprite({sprite, CurrentImage, x, y});
    if (CurrentImage == Locked) list.sprite({"lockMark", 0, x + ItemW / 2 - 26, y - ItemH / 2 + 30});
    if (CurrentImage == Locked || CurrentImage == Bought) return;
    const GameState& s = gs();
    // A chosen plan is already in ShopSubtotal, so testing it too would count its price twice.
    const bool dear = CurrentImage == Open && Price + s.ShopSubtotal > s.Gold;
    list.text(supply::text(std::string(row_.label), x, y + 42, supply::ink, 18));
    list.text(marked(supply::text(supply::priceLine(Price), x, y + 64, dear ? supply::priceRed : supply::ink, 16),
                     dear ? Mark::Cross : Mark::None));
}

PlansConfirm::PlansConfirm(Game& game, double x, double y) : ShopConfirm(game, "shopConfirmButton3", x, y) {}

int* PlansConfirm::markOf(const WeaponType& type) {
    const auto n = static_cast<std::size_t>(type.number);
    // The bounds test also covers a negative number, which the cast turns into a huge one.
    return n < std::size(marks) && marks[n] ? &(this->*marks[n]) : nullptr;
}

void PlansConfirm::onCreate() {
    ShopConfirm::onCreate();
    for (const WeaponType& t : catalogue::types) mark(this, t, 0);
}

void PlansConfirm::act() {
    GameState& s = gs();
    // The total must be read before the loop, which takes plans out of it by changing their look.
    // When the payment fails, nothing is changed.
    if (!supply::payFromGold(s, selectionTotal<PlanItem>(rt()))) return;
    services().sound().play(sfx::ShopBuy);
    auto batch = game().save().batch(s);
    for (Object* o : rt().group(supply::ItemGroup)) {
        auto* plan = dynamic_cast<PlanItem*>(o);
        if (!plan || plan->CurrentImage != Chosen) continue;
        const WeaponType& t = plan->row().type;
        s.*t.blueprint = 1;
        plan->CurrentImage = Bought;
        mark(this, t, 0);
        batch.put(t.blueprint);
    }
    batch.put(&GameState::Gold);
    s.ShopSubtotal = 0;
}

void buildBlueprintsSection(Game& game, Runtime& rt) {
    rt.create<PlansConfirm>(game, ConfirmX, ConfirmY);
    int i = 0;
    for (const shop::PlanRow& row : shop::planRows()) {
        // The fifth plan, i = 4, lands in column 1 and row 1, at 240, 382.
        rt.create<PlanItem>(game, row, ColumnX[i % 3], RowY[i / 3]);
        ++i;
    }
}

}  // namespace ew
