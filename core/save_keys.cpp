#include "core/save_keys.h"

#include <algorithm>
#include <array>

namespace ew::save {

namespace {

// section, key, field, new player, new player text, hold, lo, hi, cloud key,
// counted unlock, floored on load, first-start rule
const SaveKey table[] = {
    {"time", "closetime", &GameState::CloseTime, 0, "", Hold::Any, 0, 0, "closetime", false, false, FirstStart::Default},
    {"time", "resettime", &GameState::LastResetTime, 0, "", Hold::Any, 0, 0, "resettime", false, false, FirstStart::Default},
    {"time", "furnacetime", &GameState::FurnaceFinishTime, 0, "", Hold::Any, 0, 0, "furnacetime", false, false, FirstStart::Default},
    {"time", "nextbonustime", &GameState::NextBonusTime, 0, "", Hold::Any, 0, 0, "nextbonustime", false, false, FirstStart::NextBonusTime},
    {"time", "lastreviewtime", &GameState::LastReviewTime, 0, "", Hold::Any, 0, 0, "lastreviewtime", false, false, FirstStart::LastReviewTime},
    {"weapon", "type", &GameState::CurrentWeaponType, 0, "", Hold::Any, 0, 0, "type", false, false, FirstStart::Default},
    {"weapon", "material", &GameState::CurrentWeaponMaterial, 0, "", Hold::Any, 0, 0, "material", false, false, FirstStart::Default},
    {"weapon", "matquality", &GameState::CurrentWeaponMaterialQuality, 0, "", Hold::Level, 0, 7, "matquality", false, false, FirstStart::Default},
    {"weapon", "grade", &GameState::Grade, 0, "", Hold::Any, 0, 0, "grade", false, false, FirstStart::Default},
    {"weapon", "gradequality", &GameState::CurrentWeaponGradeQuality, 0, "", Hold::Level, 0, 8, "gradequality", false, false, FirstStart::Default},
    {"weapon", "mass", &GameState::Mass, 0, "", Hold::Any, 0, 0, "mass", false, false, FirstStart::Default},
    {"weapon", "stone", &GameState::Stone, 1, "", Hold::Level, 1, 9, "stone", false, false, FirstStart::Default},
    {"weapon", "dailybonuspoints", &GameState::DailyBonusPoints, 0, "", Hold::Any, 0, 0, "dailybonuspoints", false, false, FirstStart::Default},
    {"weapon", "bonuspointstotal", &GameState::BonusPointsTotal, 1, "", Hold::Any, 0, 0, "bonuspointstotal", false, false, FirstStart::Default},
    {"weapon", "dailybonusactive", &GameState::DailyBonusActive, 0, "", Hold::Flag, 0, 0, "dailybonusactive", false, false, FirstStart::Default},
    {"weapon", "cashbonuspoints", &GameState::CashBonusPoints, 0, "", Hold::Any, 0, 0, "cashbonuspoints", false, false, FirstStart::Default},
    {"weapon", "cashbonusactive", &GameState::CashBonusActive, 0, "", Hold::Flag, 0, 0, "cashbonusactive", false, false, FirstStart::Default},
    {"edges", "edges", &GameState::Edges, 1, "", Hold::Level, 1, 8, "edges", false, false, FirstStart::Default},
    {"edges", "sharp", &GameState::Sharp, 0, "", Hold::Any, 0, 0, "sharp", false, false, FirstStart::Default},
    {"edges", "e1sharp", &GameState::Edge1Sharp, 0, "", Hold::Any, 0, 0, "e1sharp", false, false, FirstStart::Default},
    {"edges", "e2sharp", &GameState::Edge2Sharp, 0, "", Hold::Any, 0, 0, "e2sharp", false, false, FirstStart::Default},
    {"edges", "e3sharp", &GameState::Edge3Sharp, 0, "", Hold::Any, 0, 0, "e3sharp", false, false, FirstStart::Default},
    {"edges", "e4sharp", &GameState::Edge4Sharp, 0, "", Hold::Any, 0, 0, "e4sharp", false, false, FirstStart::Default},
    {"edges", "e5sharp", &GameState::Edge5Sharp, 0, "", Hold::Any, 0, 0, "e5sharp", false, false, FirstStart::Default},
    {"edges", "e6sharp", &GameState::Edge6Sharp, 0, "", Hold::Any, 0, 0, "e6sharp", false, false, FirstStart::Default},
    {"edges", "e7sharp", &GameState::Edge7Sharp, 0, "", Hold::Any, 0, 0, "e7sharp", false, false, FirstStart::Default},
    {"edges", "e8sharp", &GameState::Edge8Sharp, 0, "", Hold::Any, 0, 0, "e8sharp", false, false, FirstStart::Default},
    {"edges", "minsharp", &GameState::MinSharpPerEdge, 0, "", Hold::Any, 0, 0, "minsharp", false, false, FirstStart::Default},
    {"resources", "gold", &GameState::Gold, 100, "", Hold::Any, 0, 0, "gold", false, true, FirstStart::Default},
    {"resources", "gems", &GameState::Gems, 10, "", Hold::Any, 0, 0, "gems", false, false, FirstStart::Default},
    {"resources", "copper", &GameState::CopperBar, 5, "", Hold::Any, 0, 0, "copper", false, false, FirstStart::Default},
    {"resources", "bronze", &GameState::BronzeBar, 0, "", Hold::Any, 0, 0, "bronze", false, false, FirstStart::Default},
    {"resources", "iron", &GameState::IronBar, 0, "", Hold::Any, 0, 0, "iron", false, false, FirstStart::Default},
    {"resources", "steel", &GameState::SteelBar, 0, "", Hold::Any, 0, 0, "steel", false, false, FirstStart::Default},
    {"resources", "darksteel", &GameState::DarksteelBar, 0, "", Hold::Any, 0, 0, "darksteel", false, false, FirstStart::Default},
    {"resources", "mithril", &GameState::MithrilBar, 0, "", Hold::Any, 0, 0, "mithril", false, false, FirstStart::Default},
    {"resources", "starmetal", &GameState::StarmetalBar, 0, "", Hold::Any, 0, 0, "starmetal", false, false, FirstStart::Default},
    {"resources", "copperore", &GameState::CopperOre, 0, "", Hold::Any, 0, 0, "copperore", false, false, FirstStart::Default},
    {"resources", "bronzeore", &GameState::BronzeOre, 0, "", Hold::Any, 0, 0, "bronzeore", false, false, FirstStart::Default},
    {"resources", "ironore", &GameState::IronOre, 0, "", Hold::Any, 0, 0, "ironore", false, false, FirstStart::Default},
    {"resources", "steelore", &GameState::SteelOre, 0, "", Hold::Any, 0, 0, "steelore", false, false, FirstStart::Default},
    {"resources", "darksteelore", &GameState::DarksteelOre, 0, "", Hold::Any, 0, 0, "darksteelore", false, false, FirstStart::Default},
    {"resources", "mithrilore", &GameState::MithrilOre, 0, "", Hold::Any, 0, 0, "mithrilore", false, false, FirstStart::Default},
    {"resources", "starmetalore", &GameState::StarmetalOre, 0, "", Hold::Any, 0, 0, "starmetalore", false, false, FirstStart::Default},
    {"resources", "furnace", &GameState::Furnace, 1, "", Hold::Level, 1, 5, "furnace", false, false, FirstStart::Default},
    {"resources", "pick", &GameState::Pick, 1, "", Hold::Level, 1, 3, "pick", false, false, FirstStart::Default},
    {"resources", "orefurnacetype", &GameState::OreInFurnaceType, 0, "", Hold::Any, 0, 0, "orefurnacetype", false, false, FirstStart::Default},
    {"resources", "orefurnaceamount", &GameState::OreInFurnaceAmount, 0, "", Hold::Any, 0, 0, "orefurnaceamount", false, false, FirstStart::Default},
    {"stats", "renown", &GameState::Renown, 0, "", Hold::Any, 0, 0, "renown", false, true, FirstStart::Default},
    {"market", "reset1", &GameState::ResetClients1, 1, "", Hold::Flag, 0, 0, "reset1", false, false, FirstStart::Default},
    {"market", "reset2", &GameState::ResetClients2, 1, "", Hold::Flag, 0, 0, "reset2", false, false, FirstStart::Default},
    {"market", "reset3", &GameState::ResetClients3, 1, "", Hold::Flag, 0, 0, "reset3", false, false, FirstStart::Default},
    {"market", "reset4", &GameState::ResetClients4, 1, "", Hold::Flag, 0, 0, "reset4", false, false, FirstStart::Default},
    {"market", "reset5", &GameState::ResetClients5, 1, "", Hold::Flag, 0, 0, "reset5", false, false, FirstStart::Default},
    {"market", "reset6", &GameState::ResetClients6, 1, "", Hold::Flag, 0, 0, "reset6", false, false, FirstStart::Default},
    {"unlocks", "spade", &GameState::SpadeUnlocked, 0, "", Hold::Flag, 0, 0, "spade", true, false, FirstStart::Default},
    {"unlocks", "woodaxe", &GameState::WoodaxeUnlocked, 0, "", Hold::Flag, 0, 0, "woodaxe", true, false, FirstStart::Default},
    {"unlocks", "rapier", &GameState::RapierUnlocked, 0, "", Hold::Flag, 0, 0, "rapier", true, false, FirstStart::Default},
    {"unlocks", "arrowheads", &GameState::ArrowheadsUnlocked, 0, "", Hold::Flag, 0, 0, "arrowheads", true, false, FirstStart::Default},
    {"unlocks", "battleaxe", &GameState::BattleaxeUnlocked, 0, "", Hold::Flag, 0, 0, "battleaxe", true, false, FirstStart::Default},
    {"unlocks", "broadsword", &GameState::BroadswordUnlocked, 0, "", Hold::Flag, 0, 0, "broadsword", true, false, FirstStart::Default},
    {"unlocks", "halberd", &GameState::HalberdUnlocked, 0, "", Hold::Flag, 0, 0, "halberd", true, false, FirstStart::Default},
    {"unlocks", "greatsword", &GameState::GreatswordUnlocked, 0, "", Hold::Flag, 0, 0, "greatsword", true, false, FirstStart::Default},
    {"unlocks", "spadepurchased", &GameState::SpadePurchased, 0, "", Hold::Flag, 0, 0, "spadepurchased", false, false, FirstStart::Default},
    {"unlocks", "woodaxepurchased", &GameState::WoodaxePurchased, 0, "", Hold::Flag, 0, 0, "woodaxepurchased", false, false, FirstStart::Default},
    {"unlocks", "rapierpurchased", &GameState::RapierPurchased, 0, "", Hold::Flag, 0, 0, "rapierpurchased", false, false, FirstStart::Default},
    {"unlocks", "arrowheadspurchased", &GameState::ArrowheadsPurchased, 0, "", Hold::Flag, 0, 0, "arrowheadspurchased", false, false, FirstStart::Default},
    {"unlocks", "battleaxepurchased", &GameState::BattleaxePurchased, 0, "", Hold::Flag, 0, 0, "battleaxepurchased", false, false, FirstStart::Default},
    {"unlocks", "broadswordpurchased", &GameState::BroadswordPurchased, 0, "", Hold::Flag, 0, 0, "broadswordpurchased", false, false, FirstStart::Default},
    {"unlocks", "halberdpurchased", &GameState::HalberdPurchased, 0, "", Hold::Flag, 0, 0, "halberdpurchased", false, false, FirstStart::Default},
    {"unlocks", "greatswordpurchased", &GameState::GreatswordPurchased, 0, "", Hold::Flag, 0, 0, "greatswordpurchased", false, false, FirstStart::Default},
    {"unlocks", "bronze", &GameState::BronzeUnlocked, 0, "", Hold::Flag, 0, 0, "unlockbronze", true, false, FirstStart::Default},
    {"unlocks", "iron", &GameState::IronUnlocked, 0, "", Hold::Flag, 0, 0, "unlockiron", true, false, FirstStart::Default},
    {"unlocks", "steel", &GameState::SteelUnlocked, 0, "", Hold::Flag, 0, 0, "unlocksteel", true, false, FirstStart::Default},
    {"unlocks", "darksteel", &GameState::DarksteelUnlocked, 0, "", Hold::Flag, 0, 0, "unlockdarksteel", true, false, FirstStart::Default},
    {"unlocks", "mithril", &GameState::MithrilUnlocked, 0, "", Hold::Flag, 0, 0, "unlockmithril", true, false, FirstStart::Default},
    {"unlocks", "starmetal", &GameState::StarmetalUnlocked, 0, "", Hold::Flag, 0, 0, "unlockstarmetal", true, false, FirstStart::Default},
    {"unlocks", "medsand", &GameState::MedSandUnlocked, 0, "", Hold::Flag, 0, 0, "medsand", true, false, FirstStart::Default},
    {"unlocks", "finsand", &GameState::FinSandUnlocked, 0, "", Hold::Flag, 0, 0, "finsand", true, false, FirstStart::Default},
    {"unlocks", "rougran", &GameState::RouGranUnlocked, 0, "", Hold::Flag, 0, 0, "rougran", true, false, FirstStart::Default},
    {"unlocks", "medgran", &GameState::MedGranUnlocked, 0, "", Hold::Flag, 0, 0, "medgran", true, false, FirstStart::Default},
    {"unlocks", "fingran", &GameState::FinGranUnlocked, 0, "", Hold::Flag, 0, 0, "fingran", true, false, FirstStart::Default},
    {"unlocks", "roudiam", &GameState::RouDiamUnlocked, 0, "", Hold::Flag, 0, 0, "roudiam", true, false, FirstStart::Default},
    {"unlocks", "meddiam", &GameState::MedDiamUnlocked, 0, "", Hold::Flag, 0, 0, "meddiam", true, false, FirstStart::Default},
    {"unlocks", "findiam", &GameState::FinDiamUnlocked, 0, "", Hold::Flag, 0, 0, "findiam", true, false, FirstStart::Default},
    {"unlocks", "stone", &GameState::CurrentStoneUnlocked, 1, "", Hold::Level, 1, 9, "unlockstone", false, false, FirstStart::Default},
    {"unlocks", "furnace2", &GameState::Furnace2Unlocked, 0, "", Hold::Flag, 0, 0, "furnace2", true, false, FirstStart::Default},
    {"unlocks", "furnace3", &GameState::Furnace3Unlocked, 0, "", Hold::Flag, 0, 0, "furnace3", true, false, FirstStart::Default},
    {"unlocks", "furnace4", &GameState::Furnace4Unlocked, 0, "", Hold::Flag, 0, 0, "furnace4", true, false, FirstStart::Default},
    {"unlocks", "furnace5", &GameState::Furnace5Unlocked, 0, "", Hold::Flag, 0, 0, "furnace5", true, false, FirstStart::Default},
    {"unlocks", "furnace", &GameState::CurrentFurnaceUnlocked, 1, "", Hold::Level, 1, 5, "unlockfurnace", false, false, FirstStart::Default},
    {"unlocks", "citysquare", &GameState::CitySquareUnlocked, 0, "", Hold::Flag, 0, 0, "citysquare", true, false, FirstStart::Default},
    {"unlocks", "huntersguild", &GameState::HuntersGuildUnlocked, 0, "", Hold::Flag, 0, 0, "huntersguild", true, false, FirstStart::Default},
    {"unlocks", "militiabarracks", &GameState::MilitiaBarracksUnlocked, 0, "", Hold::Flag, 0, 0, "militiabarracks", true, false, FirstStart::Default},
    {"unlocks", "dukescourt", &GameState::DukesCourtUnlocked, 0, "", Hold::Flag, 0, 0, "dukescourt", true, false, FirstStart::Default},
    {"unlocks", "apprentice1", &GameState::Apprentice1Unlocked, 0, "", Hold::Flag, 0, 0, "apprentice1", true, false, FirstStart::Default},
    {"unlocks", "apprentice2", &GameState::Apprentice2Unlocked, 0, "", Hold::Flag, 0, 0, "apprentice2", true, false, FirstStart::Default},
    {"unlocks", "apprentice3", &GameState::Apprentice3Unlocked, 0, "", Hold::Flag, 0, 0, "apprentice3", true, false, FirstStart::Default},
    {"unlocks", "apprentice", &GameState::CurrentApprenticeUnlocked, 0, "", Hold::Level, 0, 3, "unlockapprentice", false, false, FirstStart::Default},
    {"unlocks", "totalunlocks", &GameState::TotalUnlocks, 0, "", Hold::Level, 0, 33, "totalunlocks", false, false, FirstStart::Recounted},
    {"game", "tutorial", &GameState::TutorialStep, 1, "", Hold::Level, 1, 22, "tutorial", false, false, FirstStart::Default},
    {"game", "apprentice", &GameState::Apprentice, 0, "", Hold::Level, 0, 3, "apprentice", false, false, FirstStart::Default},
    {"game", "timesgemspurchased", &GameState::TimesGemsPurchased, 0, "", Hold::Any, 0, 0, "timesgemspurchased", false, false, FirstStart::Default},
    {"game", "minedgem", &GameState::MinedGem, 0, "", Hold::Flag, 0, 0, "minedgem", false, false, FirstStart::Default},
    {"game", "firsttimeshop", &GameState::FirstTimeShop, 1, "", Hold::Flag, 0, 0, "firsttimeshop", false, false, FirstStart::Default},
    {"game", "firsttimemines", &GameState::FirstTimeMines, 1, "", Hold::Flag, 0, 0, "firsttimemines", false, false, FirstStart::Default},
    {"game", "firsttimedocks", &GameState::FirstTimeDocks, 1, "", Hold::Flag, 0, 0, "firsttimedocks", false, false, FirstStart::Default},
    {"game", "knifewarningdisplayed", &GameState::KnifeWarningDisplayed, 0, "", Hold::Flag, 0, 0, "knifewarningdisplayed", false, false, FirstStart::Default},
    {"game", "firsttimebonus", &GameState::FirstTimeBonus, 1, "", Hold::Flag, 0, 0, "firsttimebonus", false, false, FirstStart::Default},
    {"game", "reviewed", &GameState::Reviewed, 0, "", Hold::Flag, 0, 0, "reviewed", false, false, FirstStart::Default},
    {"game", "revivals", &GameState::Revivals, 0, "", Hold::Any, 0, 0, "revivals", false, false, FirstStart::Default},
    // The store's token of the last gem pack whose gems were added, written with
    // the gems: a purchase found unconsumed at a start is credited only once.
    {"game", "creditedpurchase", &GameState::CreditedPurchase, 0, "", Hold::Any, 0, 0, "", false, false, FirstStart::Default},
    {"game", "justrevived", &GameState::JustRevived, 0, "", Hold::Flag, 0, 0, "", false, false, FirstStart::Default},
};

}  // namespace

std::span<const SaveKey> keys() { return table; }

const SaveKey* keyOf(double GameState::*field) {
    for (const SaveKey& k : table)
        if (auto* f = std::get_if<double GameState::*>(&k.field); f && *f == field) return &k;
    return nullptr;
}

const SaveKey* keyOf(std::string GameState::*field) {
    for (const SaveKey& k : table)
        if (auto* f = std::get_if<std::string GameState::*>(&k.field); f && *f == field) return &k;
    return nullptr;
}

const SaveKey* keyAt(std::string_view section, std::string_view key) {
    for (const SaveKey& k : table)
        if (k.section == section && k.key == key) return &k;
    return nullptr;
}

}  // namespace ew::save
