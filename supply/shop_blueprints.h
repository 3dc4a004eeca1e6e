#pragma once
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
    int SpadeSelected = 0, WoodAxeSelected = 0, RapierSelected = 0, ArrowheadsSelected = 0, BattleaxeSelected = 0,
        BroadswordSelected = 0, HalberdSelected = 0, GreatswordSelected = 0;
    // The selection mark of a type's plan; null for the knife, always owned.
    int* markOf(const WeaponType& type);

protected:
    void act() override;
};

void buildBlueprintsSection(Game& game, Runtime& rt);

}  // namespace ew
