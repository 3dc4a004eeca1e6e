#pragma once
#include <array>
#include <span>
#include <string_view>

#include "core/catalogue.h"

namespace ew {

// What a locked item says when tapped: three lines and, for the renown
// requirements, the renown picture with the number (0: none).
struct Requirement {
    std::array<std::string_view, 3> lines;
    double renown = 0;
};

namespace shop {

// The Metal section: one row per metal, in catalogue order. The unlock flag
// and the label come from the catalogue's metal.
struct BarRow {
    const Metal& metal;
    std::string_view control;
    double price;
    NumberField selected;  // CopperBarsSelected ...
    NumberField subtotal;  // ShopCopperBarSubtotal ...
    Requirement requirement;  // unused for copper, always open
};
std::span<const BarRow> barRows();

// One level on offer in the Upgrades section: what an item shows while its
// upgrade stands at `from`.
struct UpgradeLevel {
    int from;
    int offered;
    std::string_view label;
    double price;
    NumberField unlock;  // null: never locked (the pick)
};
// An unlock flag and the box shown while it is 0.
struct Lock {
    NumberField flag;
    Requirement requirement;
};
struct UpgradeRow {
    std::string_view control;
    std::string_view word;  // the chosen field's word while selected
    NumberField level;      // Stone, Furnace, Apprentice, Pick
    TextField chosen;       // StoneTypeChosen ...
    NumberField offerLevel; // CurrentStoneUnlocked ...; null for the pick
    std::span<const UpgradeLevel> levels;
    std::string_view maxedLabel;
    std::array<std::string_view, 3> description;
    std::span<const Lock> locks;  // in the order the first missing one is told
};
std::span<const UpgradeRow> upgradeRows();
// The level an item offers at the upgrade's current level; null when maxed.
const UpgradeLevel* offeredLevel(const UpgradeRow& row, double current);

// The Blueprints section: one plan per weapon type, in catalogue order.
struct PlanRow {
    const WeaponType& type;
    std::string_view control;
    std::string_view label;
    double price;
    Requirement requirement;  // unused for the knife, always bought
};
std::span<const PlanRow> planRows();

}  // namespace shop
}  // namespace ew
