// The key table: every key named once, groups and repeated records found by
// name, and a misspelt group or record refused rather than read as nothing.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/save_keys.h"
#include "market/markets.h"

namespace ew {
namespace {

TEST(SaveKeys, NoTwoKeysShareAPlaceInTheFileOrANameInTheCloud) {
    std::set<std::pair<std::string, std::string>> places;
    std::set<std::string> cloudNames;
    for (const SaveKey& k : save::keys()) {
        // The pair is what must be unique, since the same key name, such as type, stands in
        // several sections. emplace gives false for a pair already there, so the message names the
        // later of the two entries.
        EXPECT_TRUE(places.emplace(std::string(k.section), std::string(k.key)).second)
            << k.section << " / " << k.key;
        if (k.inCloud) {
            EXPECT_TRUE(cloudNames.emplace(std::string(k.cloudKey())).second) << k.cloudKey();
        }
    }
}

TEST(SaveKeys, EveryFieldKeyIsFoundByItsFieldAndItsPlace) {
    for (const SaveKey& k : save::keys()) {
        // The addresses are compared, so a lookup has to give back the table's own entry; an equal
        // copy of it would fail. Of two entries sharing a place, at least one would fail here too.
        EXPECT_EQ(save::keyAt(k.section, k.key), &k) << k.section << " / " << k.key;
        // The field is a variant: a key bound to neither a number nor a text of the state is
        // checked by its place alone.
        if (auto* f = std::get_if<double GameState::*>(&k.field)) {
            EXPECT_EQ(save::keyOf(*f), &k) << k.key;
        }
        if (auto* f = std::get_if<std::string GameState::*>(&k.field)) {
            EXPECT_EQ(save::keyOf(*f), &k) << k.key;
        }
    }
}

TEST(SaveKeys, CloudNamesDefaultToTheKey) {
    EXPECT_EQ(save::keyOf(&GameState::Gold)->cloudKey(), "gold");
    EXPECT_EQ(save::keyOf(&GameState::BronzeUnlocked)->cloudKey(), "unlockbronze");
    EXPECT_FALSE(save::keyOf(&GameState::JustRevived)->inCloud);
}

TEST(SaveKeys, TheClientRecordSpellsOutEveryPlaceOfEveryMarket) {
    for (int market = 1; market <= markets::Count; ++market)
        for (int place = 1; place <= markets::Slots; ++place)
            for (const char* key : {"type", "material", "grade"}) {
                const SaveKey& k = save::recordKey("client", market, place, key);
                // Market 2, place 3 gives the section client2_3 and, for type, the cloud name
                // client2_3type.
                const std::string section = "client" + std::to_string(market) + "_" + std::to_string(place);
                EXPECT_EQ(k.section, section);
                EXPECT_EQ(k.key, key);
                EXPECT_EQ(k.cloudKey(), section + key);
                EXPECT_EQ(k.group, "clients");
                EXPECT_FALSE(k.loaded);
            }
    // Market 6 and place 5 lie past the last ones, and 0 lies below the first, as both count from
    // 1. The last two rows have good numbers but an unknown key or prefix.
    const struct {
        const char* prefix;
        int outer, inner;
        const char* key;
    } missing[] = {{"client", 6, 1, "type"}, {"client", 1, 5, "type"}, {"client", 0, 1, "type"},
                   {"client", 1, 1, "wish"}, {"market", 1, 1, "type"}};
    for (const auto& m : missing)
        EXPECT_THROW(save::recordKey(m.prefix, m.outer, m.inner, m.key), std::invalid_argument)
            << m.prefix << m.outer << "_" << m.inner << " / " << m.key;
}

TEST(SaveKeys, GroupsHoldTheirKeysAndAMisspeltGroupIsRefused) {
    std::set<std::string> weapon;
    for (const SaveKey* k : save::group("weapon")) weapon.insert(std::string(k->key));
    EXPECT_EQ(weapon, (std::set<std::string>{"type", "material", "matquality", "grade", "gradequality", "mass"}));
    for (const SaveKey* k : save::group("edges")) EXPECT_EQ(k->section, "edges");
    // The loop above would pass on an empty group, so the size is checked as well; a key added to
    // the edges changes this number.
    EXPECT_EQ(save::group("edges").size(), 11u);
    for (const char* name : {"", "wepon", "Edges"}) EXPECT_THROW(save::group(name), std::invalid_argument) << name;
}

}  // namespace
}  // namespace ew
