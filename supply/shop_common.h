#pragma once
#include <string>

#include "core/button.h"
#include "core/groups.h"
#include "platform/runtime.h"
#include "supply/shop_tables.h"

namespace ew {

namespace supply {

inline constexpr const char* ItemGroup = groups::Items;
inline constexpr double TextSize = 20;
inline constexpr Colour ink{250, 240, 220, 255};
inline constexpr Colour priceRed{255, 96, 80, 255};
inline constexpr Colour dimInk{190, 180, 166, 255};

// A line of the supply screens' text; centred unless told otherwise.
DrawText text(std::string words, double x, double y, Colour colour = ink, double size = TextSize,
              Align align = Align::Centre);
// "Price: 15 G"
std::string priceLine(double price);

// The OK box with the requirement's lines and, when it names one, the renown line.
void openRequirement(Game& game, const Requirement& requirement);

// Paying a selection: the total is taken from Gold only when it is all there,
// so no total, however it was reached, takes Gold below 0.
bool payFromGold(GameState& s, double total);

}  // namespace supply

// An item control of the shop, the mines or the furnace: one of the group a
// box silences, drawing its own look (0 open, 1 selected, 2 locked, 3 bought or maxed).
class ShopItem : public Button {
public:
    ShopItem(Game& game, std::string kind, double x, double y, double w, double h);
    int CurrentImage = 0;
    // Called just before a section tab removes the item.
    virtual void removed() {}
};

// The prices of the items of one kind that are selected (look 1): what a
// section's selection costs as it stands now, in this very frame too.
template <class Item>
double selectionTotal(Runtime& rt) {
    double total = 0;
    for (Object* o : rt.group(supply::ItemGroup))
        if (auto* item = dynamic_cast<Item*>(o); item && item->CurrentImage == 1) total += item->Price;
    return total;
}

// One of the three section tabs on every shop screen.
class ShopTab final : public Button {
public:
    ShopTab(Game& game, int section, double x, double y);
    void onCreate() override;
    void onStep() override;

protected:
    bool canAct() override;
    void act() override;

private:
    int section_;  // 1 metal, 2 upgrades, 3 blueprints
};

// The tab strip behind the tabs, marking the open section.
class TabsShop final : public GameObject {
public:
    TabsShop(Game& game, int section);
};

// The confirm of a section: disabled while nothing is chosen, pressed only
// from its ready look, and the running total above it in red.
class ShopConfirm : public Button {
public:
    ShopConfirm(Game& game, std::string kind, double x, double y);
    void onCreate() override;
    void onStep() override;
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override;
};

// The tabs and the strip of a shop screen, section 1 to 3.
void buildShopTabs(Game& game, Runtime& rt, int section);

}  // namespace ew
