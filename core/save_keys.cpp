/*
 * Builds one table of save keys at the first request and answers lookups in it. The handwritten
 * rows of single come first, then the rows unrolled from records, then the ledger and best-grade
 * rows made from the catalogue's types and metals. Callers ask by field, by section and key, by
 * group, or by the parts of a record, forged or progress name, and get pointers or references into
 * the table, which last as long as the program. A field, or a section and key, that no row has
 * gives null; the group, record, forged and progress lookups throw std::invalid_argument instead.
 */
#include "core/save_keys.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "core/catalogue.h"

namespace ew::save {

namespace {

// clang-format off
const SaveKey single[] = {
    {.section = "time", .key = "closetime", .field = &GameState::CloseTime, .fromCloud = false},
    {.section = "time", .key = "resettime", .field = &GameState::LastResetTime, .hold = Hold::Moment},
    {.section = "time", .key = "furnacetime", .field = &GameState::FurnaceFinishTime, .hold = Hold::Moment, .aheadMinutes = catalogue::barMinutes[0][6], .group = "furnace"},
    {.section = "time", .key = "nextbonustime", .field = &GameState::NextBonusTime, .hold = Hold::Moment, .aheadMinutes = 24 * 60, .firstStart = FirstStart::NextBonusTime},
    {.section = "time", .key = "lastreviewtime", .field = &GameState::LastReviewTime, .firstStart = FirstStart::LastReviewTime},
    {.section = "weapon", .key = "type", .field = &GameState::CurrentWeaponType, .group = "weapon"},
    {.section = "weapon", .key = "material", .field = &GameState::CurrentWeaponMaterial, .group = "weapon"},
    {.section = "weapon", .key = "matquality", .field = &GameState::CurrentWeaponMaterialQuality, .hold = Hold::Level, .hi = 7, .group = "weapon"},
    {.section = "weapon", .key = "grade", .field = &GameState::Grade, .group = "weapon"},
    {.section = "weapon", .key = "gradequality", .field = &GameState::CurrentWeaponGradeQuality, .hold = Hold::Level, .hi = 8, .group = "weapon"},
    {.section = "weapon", .key = "mass", .field = &GameState::Mass, .hold = Hold::Count, .group = "weapon"},
    {.section = "weapon", .key = "stone", .field = &GameState::Stone, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 9},
    {.section = "weapon", .key = "dailybonuspoints", .field = &GameState::DailyBonusPoints, .hold = Hold::Amount},
    // 1 for a new player, 0 once the stone display finds both pools empty: neither draws a bar.
    {.section = "weapon", .key = "bonuspointstotal", .field = &GameState::BonusPointsTotal, .newPlayer = 1, .hold = Hold::Amount},
    {.section = "weapon", .key = "dailybonusactive", .field = &GameState::DailyBonusActive, .hold = Hold::Flag},
    {.section = "weapon", .key = "cashbonuspoints", .field = &GameState::CashBonusPoints, .hold = Hold::Amount},
    {.section = "weapon", .key = "cashbonusactive", .field = &GameState::CashBonusActive, .hold = Hold::Flag},
    {.section = "edges", .key = "edges", .field = &GameState::Edges, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 8, .group = "edges"},
    {.section = "edges", .key = "sharp", .field = &GameState::Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e1sharp", .field = &GameState::Edge1Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e2sharp", .field = &GameState::Edge2Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e3sharp", .field = &GameState::Edge3Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e4sharp", .field = &GameState::Edge4Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e5sharp", .field = &GameState::Edge5Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e6sharp", .field = &GameState::Edge6Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e7sharp", .field = &GameState::Edge7Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "e8sharp", .field = &GameState::Edge8Sharp, .hold = Hold::Amount, .group = "edges"},
    {.section = "edges", .key = "minsharp", .field = &GameState::MinSharpPerEdge, .hold = Hold::Amount, .group = "edges"},
    {.section = "resources", .key = "gold", .field = &GameState::Gold, .newPlayer = 100, .hold = Hold::Count, .floored = true},
    {.section = "resources", .key = "gems", .field = &GameState::Gems, .newPlayer = 10, .hold = Hold::Count},
    {.section = "resources", .key = "copper", .field = &GameState::CopperBar, .newPlayer = 5, .hold = Hold::Count},
    {.section = "resources", .key = "bronze", .field = &GameState::BronzeBar, .hold = Hold::Count},
    {.section = "resources", .key = "iron", .field = &GameState::IronBar, .hold = Hold::Count},
    {.section = "resources", .key = "steel", .field = &GameState::SteelBar, .hold = Hold::Count},
    {.section = "resources", .key = "darksteel", .field = &GameState::DarksteelBar, .hold = Hold::Count},
    {.section = "resources", .key = "mithril", .field = &GameState::MithrilBar, .hold = Hold::Count},
    {.section = "resources", .key = "starmetal", .field = &GameState::StarmetalBar, .hold = Hold::Count},
    {.section = "resources", .key = "copperore", .field = &GameState::CopperOre, .hold = Hold::Count},
    {.section = "resources", .key = "bronzeore", .field = &GameState::BronzeOre, .hold = Hold::Count},
    {.section = "resources", .key = "ironore", .field = &GameState::IronOre, .hold = Hold::Count},
    {.section = "resources", .key = "steelore", .field = &GameState::SteelOre, .hold = Hold::Count},
    {.section = "resources", .key = "darksteelore", .field = &GameState::DarksteelOre, .hold = Hold::Count},
    {.section = "resources", .key = "mithrilore", .field = &GameState::MithrilOre, .hold = Hold::Count},
    {.section = "resources", .key = "starmetalore", .field = &GameState::StarmetalOre, .hold = Hold::Count},
    {.section = "resources", .key = "furnace", .field = &GameState::Furnace, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 5},
    {.section = "resources", .key = "pick", .field = &GameState::Pick, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 3},
    {.section = "resources", .key = "orefurnacetype", .field = &GameState::OreInFurnaceType, .group = "furnace"},
    {.section = "resources", .key = "orefurnaceamount", .field = &GameState::OreInFurnaceAmount, .hold = Hold::Count, .group = "furnace"},
    {.section = "stats", .key = "renown", .field = &GameState::Renown, .hold = Hold::Count, .floored = true},
    {.section = "market", .key = "reset1", .field = &GameState::ResetClients1, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "market", .key = "reset2", .field = &GameState::ResetClients2, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "market", .key = "reset3", .field = &GameState::ResetClients3, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "market", .key = "reset4", .field = &GameState::ResetClients4, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "market", .key = "reset5", .field = &GameState::ResetClients5, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "market", .key = "reset6", .field = &GameState::ResetClients6, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "unlocks", .key = "spade", .field = &GameState::SpadeUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "woodaxe", .field = &GameState::WoodaxeUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "rapier", .field = &GameState::RapierUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "arrowheads", .field = &GameState::ArrowheadsUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "battleaxe", .field = &GameState::BattleaxeUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "broadsword", .field = &GameState::BroadswordUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "halberd", .field = &GameState::HalberdUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "greatsword", .field = &GameState::GreatswordUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "spadepurchased", .field = &GameState::SpadePurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "woodaxepurchased", .field = &GameState::WoodaxePurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "rapierpurchased", .field = &GameState::RapierPurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "arrowheadspurchased", .field = &GameState::ArrowheadsPurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "battleaxepurchased", .field = &GameState::BattleaxePurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "broadswordpurchased", .field = &GameState::BroadswordPurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "halberdpurchased", .field = &GameState::HalberdPurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "greatswordpurchased", .field = &GameState::GreatswordPurchased, .hold = Hold::Flag},
    {.section = "unlocks", .key = "bronze", .field = &GameState::BronzeUnlocked, .hold = Hold::Flag, .cloudName = "unlockbronze", .counted = true},
    {.section = "unlocks", .key = "iron", .field = &GameState::IronUnlocked, .hold = Hold::Flag, .cloudName = "unlockiron", .counted = true},
    {.section = "unlocks", .key = "steel", .field = &GameState::SteelUnlocked, .hold = Hold::Flag, .cloudName = "unlocksteel", .counted = true},
    {.section = "unlocks", .key = "darksteel", .field = &GameState::DarksteelUnlocked, .hold = Hold::Flag, .cloudName = "unlockdarksteel", .counted = true},
    {.section = "unlocks", .key = "mithril", .field = &GameState::MithrilUnlocked, .hold = Hold::Flag, .cloudName = "unlockmithril", .counted = true},
    {.section = "unlocks", .key = "starmetal", .field = &GameState::StarmetalUnlocked, .hold = Hold::Flag, .cloudName = "unlockstarmetal", .counted = true},
    {.section = "unlocks", .key = "medsand", .field = &GameState::MedSandUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "finsand", .field = &GameState::FinSandUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "rougran", .field = &GameState::RouGranUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "medgran", .field = &GameState::MedGranUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "fingran", .field = &GameState::FinGranUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "roudiam", .field = &GameState::RouDiamUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "meddiam", .field = &GameState::MedDiamUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "findiam", .field = &GameState::FinDiamUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "stone", .field = &GameState::CurrentStoneUnlocked, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 9, .cloudName = "unlockstone"},
    {.section = "unlocks", .key = "furnace2", .field = &GameState::Furnace2Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "furnace3", .field = &GameState::Furnace3Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "furnace4", .field = &GameState::Furnace4Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "furnace5", .field = &GameState::Furnace5Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "furnace", .field = &GameState::CurrentFurnaceUnlocked, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 5, .cloudName = "unlockfurnace"},
    {.section = "unlocks", .key = "citysquare", .field = &GameState::CitySquareUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "huntersguild", .field = &GameState::HuntersGuildUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "militiabarracks", .field = &GameState::MilitiaBarracksUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "dukescourt", .field = &GameState::DukesCourtUnlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "apprentice1", .field = &GameState::Apprentice1Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "apprentice2", .field = &GameState::Apprentice2Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "apprentice3", .field = &GameState::Apprentice3Unlocked, .hold = Hold::Flag, .counted = true},
    {.section = "unlocks", .key = "apprentice", .field = &GameState::CurrentApprenticeUnlocked, .hold = Hold::Level, .hi = 3, .cloudName = "unlockapprentice"},
    // Its bound, the number of counted flags, is set when the table is made.
    {.section = "unlocks", .key = "totalunlocks", .field = &GameState::TotalUnlocks, .hold = Hold::Level, .firstStart = FirstStart::Recounted},
    {.section = "game", .key = "tutorial", .field = &GameState::TutorialStep, .newPlayer = 1, .hold = Hold::Level, .lo = 1, .hi = 22},
    {.section = "game", .key = "apprentice", .field = &GameState::Apprentice, .hold = Hold::Level, .hi = 3},
    {.section = "game", .key = "timesgemspurchased", .field = &GameState::TimesGemsPurchased, .hold = Hold::Count},
    {.section = "game", .key = "minedgem", .field = &GameState::MinedGem, .hold = Hold::Flag},
    {.section = "game", .key = "firsttimeshop", .field = &GameState::FirstTimeShop, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "game", .key = "firsttimemines", .field = &GameState::FirstTimeMines, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "game", .key = "firsttimedocks", .field = &GameState::FirstTimeDocks, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "game", .key = "knifewarningdisplayed", .field = &GameState::KnifeWarningDisplayed, .hold = Hold::Flag},
    {.section = "game", .key = "firsttimebonus", .field = &GameState::FirstTimeBonus, .newPlayer = 1, .hold = Hold::Flag},
    {.section = "game", .key = "reviewed", .field = &GameState::Reviewed, .hold = Hold::Flag},
    {.section = "game", .key = "revivals", .field = &GameState::Revivals, .hold = Hold::Count},
    // The store's token of the last gem pack whose gems were added, written with
    // the gems: a purchase found unconsumed at a start is credited only once.
    {.section = "game", .key = "creditedpurchase", .field = &GameState::CreditedPurchase, .inCloud = false},
    {.section = "game", .key = "justrevived", .field = &GameState::JustRevived, .hold = Hold::Flag, .inCloud = false},
    // The ledger's figures: kept through a revival, never sent to the cloud.
    {.section = "ledger", .key = "sales", .field = &GameState::Sales, .hold = Hold::Count, .inCloud = false, .fromCloud = false},
    {.section = "ledger", .key = "goldearned", .field = &GameState::GoldEarned, .hold = Hold::Amount, .inCloud = false, .fromCloud = false},
    {.section = "ledger", .key = "bestsale", .field = &GameState::BestSale, .hold = Hold::Amount, .inCloud = false, .fromCloud = false},
    // Seconds of play, which the play clock adds to the file at the writes of play.
    {.section = "ledger", .key = "playseconds", .hold = Hold::Count, .inCloud = false, .fromCloud = false, .loaded = false},
    // Read only for the cloud payload, which always says 1; nothing writes it.
    {.section = "game", .key = "resetgame", .cloudAbsent = 1, .fromCloud = false, .loaded = false},
    // The last cloud payload received, serialised again.
    {.section = "Save", .key = "Desc", .inCloud = false, .loaded = false, .text = true},
    // When this save last went up to the cloud (a DateTime), for the settings screen.
    {.section = "Save", .key = "lastcopied", .inCloud = false, .loaded = false},
};

// One entry stands for outer times inner sections that have the same keys: 5 markets by 4 places
// by 3 keys make 60 rows, in sections client1_1 to client5_4. The keys leave out section and
// cloudName, because table() fills them in for each section. Both numbers start at 1. Lowering
// outer or inner makes recordKey throw for the numbers dropped, and the revival asks for markets 1
// to 4 and places 1 to 4.
const RepeatedRecord records[] = {
    // A market's saved clients: market 1 to 5, place 1 to 4, each its wish.
    {.prefix = "client", .outer = 5, .inner = 4,
     .keys = {{.key = "type", .hold = Hold::Level, .lo = 1, .hi = 9, .group = "clients", .loaded = false},
              {.key = "material", .hold = Hold::Level, .lo = 1, .hi = 7, .group = "clients", .loaded = false},
              {.key = "grade", .hold = Hold::Level, .hi = 8, .group = "clients", .loaded = false}}},
};
// clang-format on

struct Table {
    // Lookups hand out pointers to these elements, so the vector may grow only while table() is
    // building it. A later push_back could move the rows and leave those pointers dangling.
    std::vector<SaveKey> keys;
    // The spelt-out names of the records' sections and cloud names; a deque
    // so that the views into it stay valid as it grows.
    std::deque<std::string> names;
};

// Stores a built name in the table and returns a view of it, since a SaveKey only views its names
// and a temporary string would be gone by the end of the statement. The view is taken from the
// stored string, after the move: a short string commonly keeps its characters inside the object,
// so their address changes when it moves.
std::string_view kept(Table& t, std::string name) { return t.names.emplace_back(std::move(name)); }

// A code as one word of a key ("wood axe" is "woodaxe").
std::string codeWord(std::string_view code) {
    // Only spaces are dropped; case and other characters pass unchanged. The rows and the lookups
    // both go through here, so they agree on the spelling, but a change would rename the keys
    // under which existing saves hold their forged counts and best grades. Two codes that differ
    // only in spaces would give the same word.
    std::string word;
    for (char c : code)
        if (c != ' ') word += c;
    return word;
}

// The lambda fills the table at the first call, and later calls return the same constant object.
// Its steps depend on their order: the fixed rows are copied, the counted ones among them give the
// bound of totalunlocks, and only then are the generated rows appended.
const Table& table() {
    static const Table t = [] {
        Table made;
        // A copy, because single is const while the next steps change a bound and append rows.
        made.keys.assign(std::begin(single), std::end(single));
        // The rows above give 33: 8 weapon types from spade to greatsword, 6 metals from bronze to
        // starmetal, 8 from medsand to findiam, 4 furnaces, 4 from citysquare to dukescourt and 3
        // apprentices. The "purchased" flags and the current levels, such as "stone" and
        // "furnace", are not marked and do not count.
        const auto counted = std::count_if(made.keys.begin(), made.keys.end(), [](const SaveKey& k) { return k.counted; });
        // The row of the total is found by its firstStart mark, not by name. One more counted row
        // would make the bound 34 with no other edit; without this step totalunlocks would have no
        // upper bound of its own, as its row gives none.
        for (SaveKey& k : made.keys)
            if (k.firstStart == FirstStart::Recounted) k.hi = static_cast<double>(counted);
        // The inner number runs fastest: client1_1 to client1_4, then client2_1 and so on. keys()
        // and group("clients") return the rows in this order.
        for (const RepeatedRecord& r : records)
            for (int i = 1; i <= r.outer; ++i)
                for (int j = 1; j <= r.inner; ++j) {
                    // Stored once and shared by the three rows of the section. recordKey builds
                    // the same spelling to find them, so the two must change together. The
                    // underscore keeps the numbers apart: without it 1 and 11 would read the same
                    // as 11 and 1.
                    const std::string_view section =
                        kept(made, std::string(r.prefix) + std::to_string(i) + "_" + std::to_string(j));
                    // Taken by value: the entry in records is a pattern used again for the next
                    // section, and each copy gets its own names.
                    for (SaveKey k : r.keys) {
                        k.section = section;
                        // The bare key "type" occurs in all twenty sections, so the section goes
                        // in front to make the cloud name unique among them: client1_1type,
                        // client1_2type.
                        k.cloudName = kept(made, std::string(section) + std::string(k.key));
                        made.keys.push_back(k);
                    }
                }
        // The ledger's weapons forged by type, and the best grade sold of each
        // type and metal; only the file holds them, the ledger reads them there.
        for (const WeaponType& type : catalogue::types) {
            // The code "wood axe" gives the key forgedwoodaxe, the spelling forgedKey looks for.
            // The prefix sets these keys apart from the fixed ones of the same section, such as
            // sales and bestsale. The section matters too: "ledger" is not among those a revival
            // deletes, so the counts last through one.
            SaveKey k{.section = "ledger", .key = kept(made, "forged" + codeWord(type.code)), .hold = Hold::Count,
                      .inCloud = false, .fromCloud = false, .group = "forged", .loaded = false};
            made.keys.push_back(k);
        }
        // One row for each pair, so a type or metal added to the catalogue gets its rows here
        // without an edit. Four types and three metals, say, would make twelve.
        for (const WeaponType& type : catalogue::types)
            for (const Metal& metal : catalogue::metals) {
                // The type comes first, then an underscore, then the metal, as in progressKey;
                // swapping them in one place only would make that lookup throw. Unlike the forged
                // counts, these rows lie in a section that a revival deletes by name, so moving
                // them to another would carry the best grades over into the new run.
                SaveKey k{.section = "progress", .key = kept(made, codeWord(type.code) + "_" + codeWord(metal.code)),
                          .hold = Hold::Level, .hi = catalogue::MaxGradeQuality, .inCloud = false, .fromCloud = false,
                          .group = "progress", .loaded = false};
                made.keys.push_back(k);
            }
        // The views into names hold after the return: the table is either built in place or moved,
        // and a moved deque hands over its storage without relocating the strings.
        return made;
    }();
    return t;
}

// Serves both public keyOf overloads, with F the type of the member pointer. A linear search in
// table order, so if two rows had the same field the first would win.
template <class F>
const SaveKey* keyOfField(F field) {
    // get_if gives null for a row whose field is of another type than F, or that has no field to
    // compare, so the pointers are compared only when their types agree. The row is taken by
    // reference because its address is returned; a copy would leave the caller a dangling pointer.
    for (const SaveKey& k : table().keys)
        if (auto* f = std::get_if<F>(&k.field); f && *f == field) return &k;
    // No row has the field, so it is not persisted. SaveFile::Batch takes this null as nothing to
    // write, or as the absent value when reading.
    return nullptr;
}

}  // namespace

// The span covers the whole table, generated rows included, in the order they were made: fixed
// rows, clients, forged counts, best grades. It stays valid for the rest of the program, since the
// table does not change once built.
std::span<const SaveKey> keys() { return table().keys; }

// For a number: &GameState::Gems gives the row "resources" / "gems". Rows that name no field, such
// as "playseconds" or the clients', cannot be reached this way; keyAt, group or the functions for
// generated names find those.
const SaveKey* keyOf(double GameState::*field) { return keyOfField(field); }

// The same search for a text field. The overload is chosen by the pointer's type, so a number
// field never matches here.
const SaveKey* keyOf(std::string GameState::*field) { return keyOfField(field); }

// Compares the names exactly, case included, and returns null when no row has both. The result
// points into the table and is not the caller's to delete.
const SaveKey* keyAt(std::string_view section, std::string_view key) {
    // The key alone would not do: "apprentice" is in both "unlocks" and "game", and "furnace" in
    // both "resources" and "unlocks", each for a different field.
    for (const SaveKey& k : table().keys)
        if (k.section == section && k.key == key) return &k;
    return nullptr;
}

// Collects the rows in table order, so "furnace" gives furnacetime, orefurnacetype and
// orefurnaceamount. Fixed and generated rows are treated alike: "clients" gives all 60 client
// rows. The vector belongs to the caller, the rows it points to belong to the table.
std::vector<const SaveKey*> group(std::string_view name) {
    std::vector<const SaveKey*> found;
    for (const SaveKey& k : table().keys)
        if (k.group == name) found.push_back(&k);
    // An empty name is refused even if rows match it, because rows that belong to no group would
    // otherwise come back as one. An unknown name throws as well, so a caller never gets an empty
    // list.
    if (found.empty() || name.empty()) throw std::invalid_argument("no save keys in group \"" + std::string(name) + "\"");
    return found;
}

// Finds the row of one key in one repeated record: "client", 1, 2, "type" gives the row in section
// client1_2. The reference serves for more than the key; the revival takes only its section, to
// delete the whole record.
const SaveKey& recordKey(std::string_view prefix, int outer, int inner, std::string_view key) {
    // Must be spelt as table() spells it when it unrolls the records, or no row is found.
    const std::string section = std::string(prefix) + std::to_string(outer) + "_" + std::to_string(inner);
    // The prefix has to be one from records, so a fixed section whose name happens to fit the
    // pattern is not taken for a record. The numbers need no range check of their own: client6_1
    // has no row, so keyAt returns null and the search ends in the throw.
    for (const RepeatedRecord& r : records)
        if (r.prefix == prefix)
            if (const SaveKey* k = keyAt(section, key)) return *k;
    // Reached for an unknown prefix, a number out of range or a key the record does not have. It
    // throws because a reference cannot stand for nothing, and callers use the result without a
    // test.
    throw std::invalid_argument("no saved record key " + section + " / " + std::string(key));
}

// Takes the type by its catalogue code, spaces and all, and finds the row of its forged count:
// "wood axe" leads to "ledger" / "forgedwoodaxe".
const SaveKey& forgedKey(std::string_view type) {
    // The row alone proves too little: codeWord drops spaces, so a code spelt with other spacing
    // finds the same row. The catalogue must know the type as it was passed.
    if (const SaveKey* k = keyAt("ledger", "forged" + codeWord(type)); k && catalogue::typeByCode(type)) return *k;
    throw std::invalid_argument("no weapon type \"" + std::string(type) + "\"");
}

// Finds the row of the best grade for one type in one metal. Both arguments are catalogue codes,
// in the order in which the key joins them.
const SaveKey& progressKey(std::string_view type, std::string_view metal) {
    // Both codes are checked before the key is built, for the same reason as in forgedKey: a code
    // with stray spaces would otherwise pass.
    if (catalogue::typeByCode(type) && catalogue::metalByCode(metal))
        if (const SaveKey* k = keyAt("progress", codeWord(type) + "_" + codeWord(metal))) return *k;
    // The message quotes both codes as they were passed, not the joined key, so stray spaces in
    // them stay visible.
    throw std::invalid_argument("no weapon of \"" + std::string(type) + "\" in \"" + std::string(metal) + "\"");
}

}  // namespace ew::save
