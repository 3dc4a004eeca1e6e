/*
 * Holds the fixed contents of the three shop sections: what is sold, its price, the text told
 * while it is locked and, for bars and upgrades, the GameState fields involved. Those fields are
 * pointers to members, so one item class serves every row of its table. Callers walk the rows
 * through spans and may keep references to them, because the arrays last as long as the program.
 * An upgrade combines two lists: offeredLevel() picks the next level from the current one, and the
 * locks supply the message when that level is closed.
 */
#include "supply/shop_tables.h"

namespace ew::shop {

namespace {

using G = GameState;
// Rows refer to catalogue entries by index, so the order of the catalogue must match the order of
// the tables below.
const auto& M = catalogue::metals;
const auto& T = catalogue::types;

// The selected and subtotal fields must be different for each row, or two metals would overwrite
// each other's line of the basket. Copper's requirement is left empty.
const BarRow bars[] = {
    {M[0], "copperBarButtonBuy", 15, &G::CopperBarsSelected, &G::ShopCopperBarSubtotal, {}},
    {M[1], "bronzeBarButtonBuy", 40, &G::BronzeBarsSelected, &G::ShopBronzeBarSubtotal,
     {{"To buy this you'll", "need to sell a knife", "of B quality or greater"}}},
    {M[2], "ironBarButtonBuy", 60, &G::IronBarsSelected, &G::ShopIronBarSubtotal,
     {{"To buy this you'll need to meet", "or exceed a client's needs in the", "Rural Commons with a Bronze weapon"}}},
    {M[3], "steelBarButtonBuy", 80, &G::SteelBarsSelected, &G::ShopSteelBarSubtotal,
     {{"To buy this you'll need to", "meet or exceed a client's", "needs in the Hunters Guild"}}},
    {M[4], "darksteelBarButtonBuy", 100, &G::DarksteelBarsSelected, &G::ShopDarksteelBarSubtotal,
     {{"To buy this you'll need to", "sell a weapon B or greater", "using a Finishing Granite stone"}}},
    {M[5], "mithrilBarButtonBuy", 120, &G::MithrilBarsSelected, &G::ShopMithrilBarSubtotal,
     {{"To buy this you'll need to", "sell a Halberd of A quality", "or greater."}}},
    {M[6], "starmetalBarButtonBuy", 140, &G::StarmetalBarsSelected, &G::ShopStarmetalBarSubtotal,
     {{"To buy this you'll need to", "sell the best weapon of the", "weakest metal: AA Copper Greatsword."}}},
};

// Each row's from is the previous row's offered, so buying one step at a time walks the list
// without a gap. With the stone at 3 the card offers Rough Granite for 300; at 9 no row matches
// and the card shows as maxed.
const UpgradeLevel stoneLevels[] = {
    {1, 2, "Medium Sandstone", 75, &G::MedSandUnlocked},     {2, 3, "Finishing Sandstone", 150, &G::FinSandUnlocked},
    {3, 4, "Rough Granite", 300, &G::RouGranUnlocked},       {4, 5, "Medium Granite", 400, &G::MedGranUnlocked},
    {5, 6, "Finishing Granite", 500, &G::FinGranUnlocked},   {6, 7, "Rough Diamond", 800, &G::RouDiamUnlocked},
    {7, 8, "Medium Diamond", 900, &G::MedDiamUnlocked},      {8, 9, "Finishing Diamond", 1000, &G::FinDiamUnlocked},
};
// Order matters: a locked card tells the first entry whose flag is not 1. If both sandstone flags
// are still 0, the Bronze Knife message comes first, whichever level is on offer.
const Lock stoneLocks[] = {
    {&G::MedSandUnlocked, {{"To buy this you'll need to", "sell a Bronze Knife.", ""}}},
    {&G::FinSandUnlocked, {{"To buy this you'll need to", "sell a weapon worth at", "least 130 Gold."}}},
    {&G::RouGranUnlocked, {{"To buy this you'll need to", "sell an Iron weapon of", "grade A or better."}}},
    {&G::MedGranUnlocked, {{"To buy this you'll need to", "sell a Rapier.", ""}}},
    {&G::FinGranUnlocked, {{"To buy this you'll need to", "sell a grade A or greater weapon", "using Medium Granite stone."}}},
    {&G::RouDiamUnlocked, {{"To buy this you'll need to", "sell a Steel weapon of", "grade A or better."}}},
    {&G::MedDiamUnlocked, {{"To buy this you'll need to", "sell a Broadsword of", "grade A or better."}}},
    {&G::FinDiamUnlocked, {{"To buy this you'll need to", "sell a Mithril Greatsword of", "grade AD or better."}}},
};

// Level 5 has no row, which is what makes it the last one. The offered level also picks the
// picture, at frame offered - 1.
const UpgradeLevel furnaceLevels[] = {
    {1, 2, "Furnace 2", 100, &G::Furnace2Unlocked},
    {2, 3, "Furnace 3", 300, &G::Furnace3Unlocked},
    {3, 4, "Furnace 4", 450, &G::Furnace4Unlocked},
    {4, 5, "Furnace 5", 600, &G::Furnace5Unlocked},
};
// The Hunters Guild takes a battleaxe for the third furnace, not a broadsword.
const Lock furnaceLocks[] = {
    {&G::Furnace2Unlocked, {{"To buy this you'll need", "to prove your love of ore", "and use the Shallow Mine."}}},
    {&G::Furnace3Unlocked, {{"You first need Furnace 2, and sell", "a Wood Axe, Arrowheads, or", "Battleaxe to the Hunters Guild."}}},
    {&G::Furnace4Unlocked, {{"You first need Furnace 3,", "and be well-known throughout", "the lands with Renown 5000."}, 5000}},
    {&G::Furnace5Unlocked, {{"You first need Furnace 4, and sell", "a Starmetal Greatsword grade", "A or better."}}},
};

// The lowest level offered is 2, and levelPicture() counts this upgrade's frames from there: 2 is
// frame 0 and 3 is frame 1. At 3 nothing more is on offer.
const UpgradeLevel apprenticeLevels[] = {
    {0, 2, "Apprentice Upgrade", 500, &G::Apprentice2Unlocked},
    {1, 2, "Apprentice Upgrade", 500, &G::Apprentice2Unlocked},
    {2, 3, "Apprentice Upgrade", 1000, &G::Apprentice3Unlocked},
};
// The first flag here belongs to no row of apprenticeLevels, so it does not close a card by
// itself; it only decides which message a locked card tells first. The number after the lines is
// the renown shown in the box.
const Lock apprenticeLocks[] = {
    {&G::Apprentice1Unlocked, {{"You'll need a Renown level", "of at least 1000 to be able", "to use an apprentice."}, 1000}},
    {&G::Apprentice2Unlocked, {{"You'll need a Renown level", "of at least 4000 to be able", "to upgrade your apprentice."}, 4000}},
    {&G::Apprentice3Unlocked, {{"You'll need a Renown level", "of at least 7000 to be able", "to upgrade your apprentice."}, 7000}},
};

// A null unlock keeps both steps open from the start, so only Gold limits them.
const UpgradeLevel pickLevels[] = {
    {1, 2, "Sturdy Pick", 200, nullptr},
    {2, 3, "Expert Pick", 400, nullptr},
};

// The second column is both the word stored in the chosen field and the key levelPicture() uses to
// find the picture, so a changed word needs a change there too. The pick has a null offer level
// and no locks; that works only because its levels have no unlock field, which lets UpgradeItem
// skip reading the offer level.
const UpgradeRow upgrades[] = {
    {"stoneBuy", "stone", &G::Stone, &G::StoneTypeChosen, &G::CurrentStoneUnlocked, stoneLevels, "(Stone Maxed)",
     {"Improves your weapon", "sharpening speed.", ""}, stoneLocks},
    {"furnaceBuy", "furnace", &G::Furnace, &G::FurnaceTypeChosen, &G::CurrentFurnaceUnlocked, furnaceLevels,
     "(Furnace Maxed)", {"Reduces time to smelt", "ore in furnace by one", "minute."}, furnaceLocks},
    {"apprenticeBuy", "apprentice", &G::Apprentice, &G::ApprenticeTypeChosen, &G::CurrentApprenticeUnlocked,
     apprenticeLevels, "(Apprentice Maxed)", {"Extra 20% sharpness", "gained while you're away.", ""},
     apprenticeLocks},
    {"pickBuy", "pick", &G::Pick, &G::PickTypeChosen, nullptr, pickLevels, "(Pick Maxed)",
     {"Bonus 5% chance to", "gain ore in mine.", ""}, {}},
};

// Control names double as sprite names when the pictures are registered, so they must stay unique
// and agree with the artwork. The renown number is given only for the Rapier; the other rows leave
// it at 0, which means no renown line.
const PlanRow plans[] = {
    {T[0], "knifePlan", "Knife", 10, {}},
    {T[1], "spadePlan", "Spade", 70, {{"To buy this you'll need to", "sell a weapon using at", "least a Medium Sandstone."}}},
    {T[2], "woodAxePlan", "Wood Axe", 100,
     {{"To buy this you'll need to", "sell a weapon using at", "least a Finishing Sandstone."}}},
    {T[3], "rapierPlan", "Rapier", 150, {{"To buy this you'll need to", "be well-known. Reach at", "least 2000 Renown."}, 2000}},
    {T[4], "arrowheadsPlan", "Arrowheads", 200, {{"To buy this you'll need to", "sell a Rapier of grade", "AD or better."}}},
    {T[5], "broadswordPlan", "Broadsword", 400,
     {{"To buy this you'll need to", "meet or exceed a customer's", "needs in the City Square."}}},
    {T[6], "battleaxePlan", "Battleaxe", 600,
     {{"To buy this you'll need to", "sell a weapon grade B or", "better using Rough Diamond stone."}}},
    {T[7], "halberdPlan", "Halberd", 850, {{"To buy this you'll need to", "sell a Darksteel weapon of", "grade A or better."}}},
    {T[8], "greatswordPlan", "Greatsword", 1000,
     {{"To buy this you'll need to", "sell a Mithril Halberd of", "grade AD or better."}}},
};

}  // namespace

// The span takes its length from the array, so a new row reaches the screen and the confirm
// without a count to update.
std::span<const BarRow> barRows() { return bars; }
std::span<const UpgradeRow> upgradeRows() { return upgrades; }
std::span<const PlanRow> planRows() { return plans; }

// The match is exact, not a range: a level below the first from, or a fractional one, gives null
// just as the top level does, and the card would then read as maxed.
const UpgradeLevel* offeredLevel(const UpgradeRow& row, double current) {
    for (const UpgradeLevel& l : row.levels)
        if (l.from == current) return &l;
    return nullptr;
}

}  // namespace ew::shop
