#pragma once
#include <array>

#include "supply/shop_common.h"

namespace ew {

// One weapon type's plan: a tap selects or lets go of it, or tells what
// unlocks the type. The knife's plan is always owned.
class PlanItem final : public ShopItem {
public:
    PlanItem(Game& game, const shop::PlanRow& row, double x, double y);
    void onCreate() override;
    void onStep() override;
    void onDraw(DrawList& list) override;

    double Price;
    const shop::PlanRow& row() const { return row_; }

protected:
    void act() override;

private:
    void takeLook();
    const shop::PlanRow& row_;
};

// Buys every selected plan; it holds the selection marks, one per type.
class PlansConfirm final : public ShopConfirm {
public:
    PlansConfirm(Game& game, double x, double y);
    void onCreate() override;
    // By type number 1..9; the knife's stays 0.
    std::array<int, 10> Selected{};

protected:
    void act() override;
};

void buildBlueprintsSection(Game& game, Runtime& rt);

}  // namespace ew
