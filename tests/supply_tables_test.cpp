// The supply's tables against the unlock rules they read: every lock of the
// shop, the mines and the furnace is one of the rules, and what a requirement
// box tells leads to that rule being met.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "market/unlock_rules.h"
#include "supply/furnace_tables.h"
#include "supply/mine_tables.h"
#include "supply/shop_tables.h"

namespace ew {
namespace {

std::vector<NumberField> everyLock() {
    std::vector<NumberField> flags;
    for (const shop::BarRow& r : shop::barRows())
        if (r.metal.unlock) flags.push_back(r.metal.unlock);
    for (const shop::UpgradeRow& r : shop::upgradeRows()) {
        for (const shop::UpgradeLevel& l : r.levels)
            if (l.unlock) flags.push_back(l.unlock);
        for (const shop::Lock& l : r.locks) flags.push_back(l.flag);
    }
    for (const shop::PlanRow& r : shop::planRows())
        if (r.type.unlock) flags.push_back(r.type.unlock);
    for (const mines::MineRow& m : mines::mineRows())
        if (m.unlock) flags.push_back(m.unlock);
    for (const furnace::RowInfo& r : furnace::rows())
        if (r.metal.unlock) flags.push_back(r.metal.unlock);
    return flags;
}

TEST(SupplyTables, EveryLockIsOneOfTheUnlockRules) {
    for (NumberField flag : everyLock()) EXPECT_NE(unlocks::ruleFor(flag), nullptr);
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A player who follows the third furnace's box sells one of the weapons its
// rule takes, at the market its rule names.
TEST(SupplyTables, TheThirdFurnaceTellsTheWeaponsItsRuleTakes) {
    const shop::UpgradeRow& furnaceRow = shop::upgradeRows()[1];
    const Requirement* told = nullptr;
    for (const shop::Lock& l : furnaceRow.locks)
        if (l.flag == &GameState::Furnace3Unlocked) told = &l.requirement;
    ASSERT_NE(told, nullptr);
    const std::string text = lower(std::string(told->lines[0]) + " " + std::string(told->lines[1]) + " " +
                                   std::string(told->lines[2]));
    const UnlockRule& rule = *unlocks::ruleFor(&GameState::Furnace3Unlocked);
    for (std::string_view type : rule.when.types)
        if (!type.empty()) {
            EXPECT_NE(text.find(lower(type)), std::string::npos) << type;
        }
    EXPECT_EQ(text.find("broadsword"), std::string::npos);
    EXPECT_NE(text.find("hunters guild"), std::string::npos);
}

}  // namespace
}  // namespace ew
