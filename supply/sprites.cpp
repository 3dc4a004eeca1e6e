#include "supply/supply.h"

#include <string>

#include "platform/sprite_catalogue.h"
#include "supply/shop_tables.h"

namespace ew {

namespace {

struct Picture {
    const char* name;
    SpriteInfo info;
};

const Picture pictures[] = {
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
};

}  // namespace

void registerSupplySprites(SpriteCatalogue& sprites) {
    for (const Picture& p : pictures) sprites.define(p.name, p.info);
    for (const shop::BarRow& row : shop::barRows()) sprites.define("barItem_" + std::string(row.metal.code), {3, 340, 66});
    for (const shop::PlanRow& row : shop::planRows()) sprites.define(std::string(row.control), {4, 146, 156});
}

}  // namespace ew
