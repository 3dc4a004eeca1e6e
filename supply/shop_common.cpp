/*
 * Holds what the shop sections share: text and payment helpers, the base of their items, the
 * section tabs and the confirm button. Items and confirm button join one group, which a tab
 * empties before it opens another section. GameState::ShopSubtotal carries the selection's total
 * to the confirm button, where 0 means nothing is selected.
 */
#include "supply/shop_common.h"

#include "core/game.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/sprites.h"

namespace ew {

namespace supply {

DrawText text(std::string words, double x, double y, Colour colour, double size, Align align) {
    return textLine(std::move(words), x, y, size, colour, align);
}

std::string priceLine(double price) { return "Price: " + wholeNumber(price) + " G"; }

void openRequirement(Game& game, const Requirement& r) {
    MessageBox& box = openOkBox(game, std::string(r.lines[0]), std::string(r.lines[1]), std::string(r.lines[2]));
    // The renown line is added only when the requirement names an amount above 0.
    if (r.renown > 0) showRenownLine(box, r.renown);
}

bool payFromGold(GameState& s, double total) {
    // An empty selection counts as a failed payment, so callers can stop on false without a check
    // of their own. Gold equal to the total is enough and leaves 0.
    if (total <= 0 || total > s.Gold) return false;
    s.Gold -= total;
    return true;
}

}  // namespace supply

namespace {
constexpr const char* TabKinds[] = {"shop1Button", "shop2Button", "shop3Button"};
constexpr double TabY = 96, TabSpacing = 150;
constexpr double TotalY = 686;
}  // namespace

ShopItem::ShopItem(Game& game, std::string kind, double x_, double y_, double w_, double h_)
    : Button(game, std::move(kind)) {
    x = x_;
    y = y_;
    w = w_;
    h = h_;
    pressedLook = false;
    joinGroup(supply::ItemGroup);
}

// Sections run from 1 to 3; the number picks both the tab's kind and the screen it opens.
ShopTab::ShopTab(Game& game, int section, double x_, double y_)
    : Button(game, TabKinds[section - 1]), section_(section) {
    sprite = kind();
    x = x_;
    y = y_;
    pressedLook = false;
}

void ShopTab::onCreate() {
    fitToSprite(*this);
    // Sets the frame at once, because the next line reads it to put the open section's tab to
    // sleep.
    onStep();
    Active = frame == 1 ? 0 : 1;
}

// The frame marks the open section, whatever a finger did.
void ShopTab::onStep() { frame = canAct() ? 0 : 1; }

// A box closing wakes every object; the open section's tab still leads nowhere.
bool ShopTab::canAct() { return rt().screen() != "shop" + std::to_string(section_); }

void ShopTab::act() {
    for (Object* o : rt().group(supply::ItemGroup)) {
        // Items are told of their removal before they are destroyed. The confirm button is in the
        // group but is no ShopItem, so it is just destroyed.
        if (auto* item = dynamic_cast<ShopItem*>(o)) item->removed();
        o->destroy();
    }
    rt().gotoScreen("shop" + std::to_string(section_));
}

TabsShop::TabsShop(Game& game, int section) : GameObject(game, "tabsShop") {
    sprite = "tabsShop";
    // One frame per section, counted from 0.
    frame = section - 1;
    x = 240;
    y = TabY;
    layer = -1;
}

ShopConfirm::ShopConfirm(Game& game, std::string kind, double x_, double y_) : Button(game, std::move(kind)) {
    sprite = "shopConfirmButton";
    x = x_;
    y = y_;
    frame = 2;
    pressOnlyFromNormal = true;
    joinGroup(supply::ItemGroup);
}

void ShopConfirm::onCreate() {
    fitToSprite(*this);
    // A total left from another section would otherwise light the button with nothing selected
    // here.
    gs().ShopSubtotal = 0;
}

void ShopConfirm::onStep() {
    // Frame 2 is the look without a selection, 0 ready to press, and 1 pressed or asleep. It is
    // worked out anew on each step, so it follows the subtotal without being told.
    if (gs().ShopSubtotal == 0) frame = 2;
    else if (Pressed == 0 && Active == 1) frame = 0;
    else frame = 1;
}

bool ShopConfirm::canAct() { return gs().ShopSubtotal != 0; }

void ShopConfirm::onDraw(DrawList& list) {
    Object::onDraw(list);
    // A dark plate under the red total, so it reads over the counter.
    list.rect({.x = x - 110, .y = TotalY - 20, .w = 220, .h = 40, .fill = {30, 20, 14, 210}, .radius = 10});
    list.text(supply::text("Total: " + wholeNumber(gs().ShopSubtotal), x, TotalY, supply::priceRed, 26));
}

void buildShopTabs(Game& game, Runtime& rt, int section) {
    rt.create<TabsShop>(game, section);
    // Centred on 240, which puts the tabs at 90, 240 and 390.
    for (int i = 1; i <= 3; ++i) rt.create<ShopTab>(game, i, 240 + (i - 2) * TabSpacing, TabY);
}

}  // namespace ew
