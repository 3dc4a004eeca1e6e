#pragma once
#include "core/catalogue.h"
#include "supply/shop_common.h"

namespace ew {

// The purpose of the smelt box: its OK loads the furnace.
inline constexpr std::string_view Smelt = "smelt";

// What the furnace screen shows, made again after every change of the load:
// the ore rows while empty, the bellows and the speed-up while smelting, the
// collect control once the finish minute is reached.
class FurnaceControl final : public GameObject {
public:
    explicit FurnaceControl(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;

    double Timer = 0;  // whole minutes x 100 left, worked out at creation

private:
    bool smelting_ = false;
};

// One metal's ore on the empty furnace: a tap asks to smelt all of it.
class OreRow final : public ShopItem {
public:
    OreRow(Game& game, const Metal& metal, double x, double y);
    void onStep() override;
    void onDraw(DrawList& list) override;

protected:
    void act() override;

private:
    bool locked() const;
    const Metal& metal_;
};

// Each tap brings the finish 4 seconds forward.
class Bellows final : public Button {
public:
    Bellows(Game& game, double x, double y);
    void onCreate() override;
    void onDraw(DrawList& list) override;

protected:
    void act() override;
};

// Finishes the load at once for gems.
class SpeedUpButton final : public Button {
public:
    SpeedUpButton(Game& game, double x, double y);
    void onCreate() override;

protected:
    void act() override;
};

// Takes the bars of a finished load; while it is shown there is no way back.
class FurnaceCollectButton final : public Button {
public:
    FurnaceCollectButton(Game& game, double x, double y);
    void onCreate() override;
    void onDraw(DrawList& list) override;

    double CollectableBars = 0;

protected:
    void act() override;
};

// Makes the furnace control anew (and with it the view of the load).
void remakeFurnaceControl(Game& game);
// The smelt box's OK: the chosen ore goes into the furnace.
void loadFurnace(Game& game);
// The gem box's OK for "furnacefinish": the load is done at once.
void finishWithGems(Game& game);

}  // namespace ew
