#pragma once
#include "supply/mine_tables.h"
#include "supply/shop_common.h"

namespace ew {

// The purpose of the boxes the mines screen opens: their OK pays and enters.
inline constexpr std::string_view MineEntry = "mineEntry";

// One mine's entrance on the mines screen: open and affordable, a tap asks
// to pay the entry; locked, it tells what opens it; too dear, it ignores taps.
class MineEntrance final : public ShopItem {
public:
    MineEntrance(Game& game, const mines::MineRow& mine, double x, double y);
    void onCreate() override;
    void onPress() override;
    void onReleaseAnywhere() override;
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override;
    void act() override;

private:
    void takeState();
    bool locked() const;
    const mines::MineRow& mine_;
};

void buildMinesScreen(Game& game, Runtime& rt);
// The OK of a box on the mines screen: pays what it asked and goes where it said.
void enterChosenMine(Game& game);

}  // namespace ew
