/*
 * Sells metal bars through a basket filled one bar per tap. Each bar item owns its line, a
 * quantity and a subtotal, and copies both into GameState, where the confirm button's step adds
 * the subtotals up into ShopSubtotal. Decisions about gold use the items' own lines instead,
 * because the copies can lag behind within a frame. Paying adds the quantities to the stock and
 * empties the lines; a cancel button empties a single one.
 */
#include "supply/shop_metal.h"

#include "core/game.h"
#include "core/number_text.h"
#include "core/sprites.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double ItemX = 190, ItemW = 340, ItemH = 66, FirstRowY = 172, RowSpacing = 72;
constexpr double CancelX = 418;
constexpr double ConfirmX = 350, ConfirmY = 745;
constexpr double TextX = ItemX - ItemW / 2 + 88;

// Null when no item has this serial or its owner is not a bar item. A serial, unlike a pointer,
// can be looked up after the item has gone.
BarItem* barItemBySerial(Runtime& rt, std::uint64_t serial) {
    for (Object* o : rt.group(supply::ItemGroup))
        if (o->serial() == serial) return dynamic_cast<BarItem*>(o);
    return nullptr;
}

}  // namespace

double basketTotal(Runtime& rt) {
    double total = 0;
    for (Object* o : rt.group(supply::ItemGroup))
        if (auto* item = dynamic_cast<BarItem*>(o)) total += item->GenericSubtotal;
    return total;
}

BarItem::BarItem(Game& game, const shop::BarRow& row, double x, double y)
    : ShopItem(game, std::string(row.control), x, y, ItemW, ItemH), Price(row.price), row_(row) {
    sprite = "barItem_" + std::string(row.metal.code);
}

// A metal without an unlock flag is open from the start.
bool BarItem::locked() const { return row_.metal.unlock && gs().*row_.metal.unlock != 1; }

void BarItem::onCreate() {
    GenericProduct = 0;
    GenericSubtotal = 0;
    onStep();
}

void BarItem::copyToBasket() {
    gs().*row_.selected = GenericProduct;
    gs().*row_.subtotal = GenericSubtotal;
}

void BarItem::onStep() {
    // Look 1 means pressed here, not chosen, so the section's cost comes from basketTotal() and
    // not from selectionTotal().
    CurrentImage = locked() ? 2 : (Pressed == 1 ? 1 : 0);
    copyToBasket();
}

void BarItem::act() {
    GameState& s = gs();
    if (locked()) {
        supply::openRequirement(game(), row_.requirement);
        return;
    }
    // The total counts every bar already added, even in this same frame.
    const double total = basketTotal(rt());
    // At a price of 15 with 50 gold, three taps bring the basket to 45 and the fourth is refused,
    // as 60 is more than 50.
    if (Price + total > s.Gold) return;
    GenericProduct += 1;
    GenericSubtotal += Price;
    copyToBasket();
    s.ShopSubtotal = total + Price;
    bool hasCancel = false;
    // Later taps on the same metal find the button made by the first, so a line gets one cancel
    // button.
    for (Object* o : rt().all("cancelBuyButton"))
        if (static_cast<CancelBuyButton*>(o)->ParentID == serial()) hasCancel = true;
    if (!hasCancel) rt().create<CancelBuyButton>(game(), *this);
}

void BarItem::emptyLine() {
    GenericProduct = 0;
    GenericSubtotal = 0;
    copyToBasket();
    // Summed after the line is zeroed, so it holds what the other metals still cost.
    gs().ShopSubtotal = basketTotal(rt());
}

// Clears the copies in GameState, which would otherwise keep the basket's amounts after the item
// is gone.
void BarItem::removed() {
    gs().*row_.selected = 0;
    gs().*row_.subtotal = 0;
}

void BarItem::onDraw(DrawList& list) {
    list.sprite({sprite, CurrentImage, x, y});
    if (CurrentImage == 2) {
        list.sprite({"lockMark", 0, x + ItemW / 2 - 34, y});
        return;
    }
    const GameState& s = gs();
    const double top = y - ItemH / 2;
    list.text(supply::text(std::string(row_.metal.barLabel), TextX, top + 14, supply::ink, 20, Align::Left));
    // Asks whether one more bar fits on top of the whole basket, this metal's own line included.
    const bool dear = Price + s.ShopSubtotal > s.Gold;
    list.text(marked(supply::text(supply::priceLine(Price), TextX, top + 34, dear ? supply::priceRed : supply::ink, 17,
                                  Align::Left),
                     dear ? Mark::Cross : Mark::None));
    // The number in brackets is the stock already owned.
    list.text(supply::text("Quantity: " + wholeNumber(GenericProduct) + " (" + wholeNumber(s.*row_.metal.bar) + ")",
                           TextX, top + 53, supply::ink, 17, Align::Left));
}

CancelBuyButton::CancelBuyButton(Game& game, BarItem& parent)
    : Button(game, "cancelBuyButton"), ParentID(parent.serial()) {
    sprite = "cancelBuyButton";
    x = CancelX;
    y = parent.y;
    joinGroup(supply::ItemGroup);
}

void CancelBuyButton::onCreate() { fitToSprite(*this); }

void CancelBuyButton::act() {
    if (BarItem* item = barItemBySerial(rt(), ParentID)) item->emptyLine();
    destroy();
}

MetalConfirm::MetalConfirm(Game& game, double x, double y) : ShopConfirm(game, "shopConfirmButton", x, y) {}

void MetalConfirm::onCreate() {
    ShopConfirm::onCreate();
    for (const shop::BarRow& row : shop::barRows()) gs().*row.selected = 0;
}

void MetalConfirm::onStep() {
    GameState& s = gs();
    // Rebuilt from zero on each step, before the base class runs its own.
    s.ShopSubtotal = 0;
    for (const shop::BarRow& row : shop::barRows()) s.ShopSubtotal += s.*row.subtotal;
    ShopConfirm::onStep();
}

void MetalConfirm::act() {
    GameState& s = gs();
    // The items' own lines are the basket as it stands now, whatever the last frame copied.
    const double total = basketTotal(rt());
    // Payment comes before any bar is handed out; if it fails, the basket stays as it was.
    if (!supply::payFromGold(s, total)) return;
    services().sound().play(sfx::ShopBuy);
    auto batch = game().save().batch(s);
    batch.put(&GameState::Gold);
    for (Object* o : rt().group(supply::ItemGroup))
        if (auto* item = dynamic_cast<BarItem*>(o)) {
            // The quantity must be added before emptyLine() sets it to 0.
            s.*item->row().metal.bar += item->GenericProduct;
            item->emptyLine();
        }
    for (const shop::BarRow& row : shop::barRows()) {
        batch.put(row.metal.bar);
        s.*row.selected = 0;
        s.*row.subtotal = 0;
    }
    s.ShopSubtotal = 0;
    // The lines are empty now, so their cancel buttons go too; the next tap on a metal makes a new
    // one.
    rt().removeAll("cancelBuyButton");
}

void buildMetalSection(Game& game, Runtime& rt) {
    int i = 0;
    for (const shop::BarRow& row : shop::barRows()) rt.create<BarItem>(game, row, ItemX, FirstRowY + RowSpacing * i++);
    rt.create<MetalConfirm>(game, ConfirmX, ConfirmY);
}

}  // namespace ew
