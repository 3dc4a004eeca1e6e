#include "supply/supply.h"

#include <string>

#include "platform/sprite_catalogue.h"
#include "core/catalogue.h"
#include "supply/mine_tables.h"
#include "supply/shop_tables.h"

namespace ew {

namespace {

const NamedSprite pictures[] = {
    // the shop: tabs (0 other section, 1 open), the strip (one frame per open section)
    {"shop1Button", {2, 148, 56}},
    {"shop2Button", {2, 148, 56}},
    {"shop3Button", {2, 148, 56}},
    {"tabsShop", {3, 480, 72}},
    {"shopConfirmButton", {3, 200, 72}},
    {"cancelBuyButton", {2, 60, 60}},
    // the upgrades: a card in four looks, and the levels' pictures
    {"upgradeCard", {4, 220, 236}},
    {"furnaceLevel", {5, 180, 180}},
    {"apprenticeUpgrade", {2, 100, 96}},
    {"pick", {3, 110, 96}},
    // the mines: three rocks, each in four stages of cracking
    {"miningRock", {12, 110, 96}},
    {"pickStrike", {6, 90, 90}},
    {"mineGem", {1, 40, 40}},
    {"miningBox", {1, 420, 440}},
    {"mineTimer", {1, 150, 64}},
    // the furnace
    {"oreRow", {3, 420, 68}},
    {"bellows", {2, 220, 130}},
    {"speedUpButton", {3, 200, 72}},
    {"furnaceCollectButton", {2, 320, 120}},
    {"furnaceGlow", {8, 260, 260}},
    {"timerGlow", {8, 320, 80}},
    {"furnaceCoals", {6, 50, 40}},  // the mouth of the first furnace
    {"furnaceAlarm", {8, 76, 76}},
};

}  // namespace

void registerSupplySprites(SpriteCatalogue& sprites) {
    sprites.define(pictures);
    for (const shop::BarRow& row : shop::barRows()) sprites.define("barItem_" + std::string(row.metal.code), {3, 340, 66});
    for (const shop::PlanRow& row : shop::planRows()) sprites.define(std::string(row.control), {4, 146, 156});
    for (const mines::MineRow& m : mines::mineRows()) sprites.define("mineEntrance_" + std::string(m.screen), {3, 300, 84});
    for (const Metal& m : catalogue::metals) {
        sprites.define("ore_" + std::string(m.code), {1, 40, 40});
        sprites.define("barIcon_" + std::string(m.code), {1, 80, 60});
    }
}

}  // namespace ew
