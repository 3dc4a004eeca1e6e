#pragma once
#include "supply/shop_common.h"

namespace ew {

// One metal's bars in the Metal section: a tap adds a bar to the basket, or
// tells what opens a locked metal.
class BarItem final : public ShopItem {
public:
    BarItem(Game& game, const shop::BarRow& row, double x, double y);
    void onCreate() override;
    void onStep() override;
    void onDraw(DrawList& list) override;
    void removed() override;

    double Price;
    double GenericProduct = 0;
    double GenericSubtotal = 0;

    // Empties this metal's line of the basket.
    void emptyLine();
    const shop::BarRow& row() const { return row_; }

protected:
    void act() override;

private:
    bool locked() const;
    void copyToBasket();
    const shop::BarRow& row_;
};

// Empties the line of the bar item it belongs to.
class CancelBuyButton final : public Button {
public:
    CancelBuyButton(Game& game, BarItem& parent);
    void onCreate() override;
    std::uint64_t ParentID;

protected:
    void act() override;
};

// Pays the whole basket.
class MetalConfirm final : public ShopConfirm {
public:
    MetalConfirm(Game& game, double x, double y);
    void onCreate() override;
    void onStep() override;

protected:
    void act() override;
};

void buildMetalSection(Game& game, Runtime& rt);

// The basket total: the sum of the seven subtotals, as the items hold them now.
double basketTotal(Runtime& rt);

}  // namespace ew
