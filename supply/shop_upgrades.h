#pragma once
#include "supply/shop_common.h"

namespace ew {

// The next level of one upgrade (stone, furnace, apprentice, pick): a tap
// selects or lets go of it, or tells what opens it.
class UpgradeItem final : public ShopItem {
public:
    UpgradeItem(Game& game, const shop::UpgradeRow& row, double x, double y);
    void onCreate() override;
    void onDraw(DrawList& list) override;

    double Price = 0;
    std::string Text1;
    const shop::UpgradeRow& row() const { return row_; }

protected:
    void act() override;

private:
    const Requirement* firstMissing() const;
    const shop::UpgradeRow& row_;
    const shop::UpgradeLevel* offered_ = nullptr;
};

// Buys every selected upgrade.
class UpgradesConfirm final : public ShopConfirm {
public:
    UpgradesConfirm(Game& game, double x, double y);

protected:
    void act() override;
};

void buildUpgradesSection(Game& game, Runtime& rt);

}  // namespace ew
