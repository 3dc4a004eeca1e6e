/*
 * Defines the game's state record from macro lists, so that a field's name, type and start value
 * are written in one place. Each list takes a macro X and applies it to its entries; GameState
 * passes macros that declare members, fieldByName's table passes macros that pair a name with a
 * member pointer, and Game::resetTransientFields passes one that copies the clock fields. The
 * lists put no separator between entries, so the macro handed in must bring its own semicolon or
 * comma.
 */
#pragma once
#include <map>
#include <string>

namespace ew {

// Every field of the game's one record, listed once: X(name, start value).
// Persisted fields get their value from the save file at start-up; the start
// value here is what a transient field has when the program starts.
// The game clock and the run marker: transient, yet kept when the other
// transient fields start afresh, since only the calendar and start-up set them.
#define EW_CLOCK_FIELDS(X) \
    X(Time, 0) X(TimeSeconds, 0) X(TimeMinutes, 0) X(TimeHours, 0) X(TimeDays, 0) X(TimeMonths, 0) X(TimeYears, 0) \
    X(GameRun, 0)

#define EW_NUMBER_FIELDS(X)                                                                              \
    /* time */                                                                                           \
    X(CloseTime, 0) X(LastResetTime, 0) X(FurnaceFinishTime, 0) X(NextBonusTime, 0) X(LastReviewTime, 0) \
    /* weapon and stone bonuses */                                                                       \
    X(CurrentWeaponMaterialQuality, 0) X(CurrentWeaponGradeQuality, 0) X(Mass, 0) X(Stone, 1)            \
    X(DailyBonusPoints, 0) X(BonusPointsTotal, 1) X(DailyBonusActive, 0) X(CashBonusPoints, 0)           \
    X(CashBonusActive, 0)                                                                                \
    /* edges */                                                                                          \
    X(Edges, 1) X(Sharp, 0) X(Edge1Sharp, 0) X(Edge2Sharp, 0) X(Edge3Sharp, 0) X(Edge4Sharp, 0)          \
    X(Edge5Sharp, 0) X(Edge6Sharp, 0) X(Edge7Sharp, 0) X(Edge8Sharp, 0) X(MinSharpPerEdge, 0)            \
    /* resources */                                                                                      \
    X(Gold, 0) X(Gems, 0) X(CopperBar, 0) X(BronzeBar, 0) X(IronBar, 0) X(SteelBar, 0) X(DarksteelBar, 0) \
    X(MithrilBar, 0) X(StarmetalBar, 0) X(CopperOre, 0) X(BronzeOre, 0) X(IronOre, 0) X(SteelOre, 0)     \
    X(DarksteelOre, 0) X(MithrilOre, 0) X(StarmetalOre, 0) X(Furnace, 1) X(Pick, 1)                      \
    X(OreInFurnaceAmount, 0)                                                                             \
    /* stats and market */                                                                               \
    X(Renown, 0) X(ResetClients1, 1) X(ResetClients2, 1) X(ResetClients3, 1) X(ResetClients4, 1)         \
    X(ResetClients5, 1) X(ResetClients6, 1)                                                              \
    /* unlocks */                                                                                        \
    X(SpadeUnlocked, 0) X(WoodaxeUnlocked, 0) X(RapierUnlocked, 0) X(ArrowheadsUnlocked, 0)              \
    X(BattleaxeUnlocked, 0) X(BroadswordUnlocked, 0) X(HalberdUnlocked, 0) X(GreatswordUnlocked, 0)      \
    X(SpadePurchased, 0) X(WoodaxePurchased, 0) X(RapierPurchased, 0) X(ArrowheadsPurchased, 0)          \
    X(BattleaxePurchased, 0) X(BroadswordPurchased, 0) X(HalberdPurchased, 0) X(GreatswordPurchased, 0)  \
    X(BronzeUnlocked, 0) X(IronUnlocked, 0) X(SteelUnlocked, 0) X(DarksteelUnlocked, 0)                  \
    X(MithrilUnlocked, 0) X(StarmetalUnlocked, 0) X(MedSandUnlocked, 0) X(FinSandUnlocked, 0)            \
    X(RouGranUnlocked, 0) X(MedGranUnlocked, 0) X(FinGranUnlocked, 0) X(RouDiamUnlocked, 0)              \
    X(MedDiamUnlocked, 0) X(FinDiamUnlocked, 0) X(CurrentStoneUnlocked, 1) X(Furnace2Unlocked, 0)        \
    X(Furnace3Unlocked, 0) X(Furnace4Unlocked, 0) X(Furnace5Unlocked, 0) X(CurrentFurnaceUnlocked, 1)    \
    X(CitySquareUnlocked, 0) X(HuntersGuildUnlocked, 0) X(MilitiaBarracksUnlocked, 0)                    \
    X(DukesCourtUnlocked, 0) X(Apprentice1Unlocked, 0) X(Apprentice2Unlocked, 0)                         \
    X(Apprentice3Unlocked, 0) X(CurrentApprenticeUnlocked, 0) X(TotalUnlocks, 0)                         \
    /* game */                                                                                           \
    X(TutorialStep, 1) X(Apprentice, 0) X(TimesGemsPurchased, 0) X(MinedGem, 0) X(FirstTimeShop, 1)      \
    X(FirstTimeMines, 1) X(FirstTimeDocks, 1) X(KnifeWarningDisplayed, 0) X(FirstTimeBonus, 1)           \
    X(Reviewed, 0) X(Revivals, 0) X(JustRevived, 0) X(DaysSinceReview, 0)                                  \
    /* ledger */                                                                                         \
    X(Sales, 0) X(GoldEarned, 0) X(BestSale, 0)                                                         \
    /* start-up (transient) */                                                                           \
    EW_CLOCK_FIELDS(X) X(RemakeApprentice, 0) X(RemakeTutorial, 0) X(ApprenticeTimeWorked, 0) \
    X(PurchaseInProgress, 0)                                                                             \
    /* screens and boxes */                                                                              \
    X(NextRoomInfo, 0) X(GemUseAmount, 0)                                                                \
    /* weapon at run time */                                                                             \
    X(LoadingSavedWeapon, 0) X(KillWeaponSlot, 0) X(KillWeapon, 0) X(EdgesMaxed, 0) X(SharpNeeded, 1)    \
    X(SharpPerSwipe, 0) X(SharpDailyBonusTotalUsed, 0) X(SharpCashBonusTotalUsed, 0)                     \
    X(UpdateGradeMinima, 0) X(FadeSharpPrevX, 0) X(FadeSharpPrevY, 0) X(FadeSharpPrevX2, 0)              \
    X(FadeSharpPrevY2, 0) X(FadeSharpPrevX3, 0) X(FadeSharpPrevY3, 0) X(GlowSpeed, 0)                    \
    X(HitsPerEdge, 10) X(DMin, 0) X(CMin, 0) X(BMin, 0) X(AMin, 0) X(ADMin, 0) X(ACMin, 0) X(ABMin, 0)   \
    X(AAMin, 0) X(TotalSharpNextGrade, 0) X(MaterialQualityChosen, 0) X(ChosenBarsNeeded, 0)             \
    /* bonuses, apprentice, docks */                                                                     \
    X(NewStonePurchased, 1) X(StoneEnhancementJustPurchased, 0) X(DailyBonusReady, 0)                    \
    X(DailyBonusButtonPressed, 0) X(BonusToSmithReady, 0) X(StoneTappedToSmithReady, 0)                  \
    X(ApprenticeSharp, 0)                                                                                \
    /* markets, selling, unlocks */                                                                      \
    X(SellTotal, 0) X(TypeMatched, 0) X(MaterialMatched, 0) X(GradeMatched, 0) X(MarketChoice, 0)                     \
    X(UnlockDisplayAmount, 0) X(ShowExtraApprenticeText, 0) X(BronzeNeedsUnlocking, 0)                   \
    X(MedSandNeedsUnlocking, 0) X(SpadeNeedsUnlocking, 0) X(FinSandNeedsUnlocking, 0)                    \
    X(WoodaxeNeedsUnlocking, 0) X(IronNeedsUnlocking, 0) X(RouGranNeedsUnlocking, 0)                     \
    X(CitySquareNeedsUnlocking, 0) X(RapierNeedsUnlocking, 0) X(MedGranNeedsUnlocking, 0)                \
    X(ArrowheadsNeedsUnlocking, 0) X(FinGranNeedsUnlocking, 0) X(BroadswordNeedsUnlocking, 0)            \
    X(HuntersGuildNeedsUnlocking, 0) X(SteelNeedsUnlocking, 0) X(Furnace3NeedsUnlocking, 0)              \
    X(RouDiamNeedsUnlocking, 0) X(BattleaxeNeedsUnlocking, 0) X(DarksteelNeedsUnlocking, 0)              \
    X(MilitiaBarracksNeedsUnlocking, 0) X(MedDiamNeedsUnlocking, 0) X(Furnace4NeedsUnlocking, 0)         \
    X(HalberdNeedsUnlocking, 0) X(MithrilNeedsUnlocking, 0) X(DukesCourtNeedsUnlocking, 0)               \
    X(GreatswordNeedsUnlocking, 0) X(FinDiamNeedsUnlocking, 0) X(StarmetalNeedsUnlocking, 0)             \
    X(Furnace5NeedsUnlocking, 0) X(Apprentice1NeedsUnlocking, 0) X(Apprentice2NeedsUnlocking, 0)         \
    X(Apprentice3NeedsUnlocking, 0)                                                                      \
    /* shop */                                                                                           \
    X(ShopSubtotal, 0) X(ShopCopperBarSubtotal, 0) X(ShopBronzeBarSubtotal, 0) X(ShopIronBarSubtotal, 0) \
    X(ShopSteelBarSubtotal, 0) X(ShopDarksteelBarSubtotal, 0) X(ShopMithrilBarSubtotal, 0)               \
    X(ShopStarmetalBarSubtotal, 0) X(CopperBarsSelected, 0) X(BronzeBarsSelected, 0)                    \
    X(IronBarsSelected, 0) X(SteelBarsSelected, 0) X(DarksteelBarsSelected, 0) X(MithrilBarsSelected, 0) \
    X(StarmetalBarsSelected, 0)                                                                          \
    /* mines */                                                                                          \
    X(MiningStart, 0) X(MiningTimer, -1) X(OreMined, 0) X(MiningFreebies, 0) X(RoomGoto, 0)              \
    /* furnace */                                                                                        \
    X(OreSelectedTotal, 0) X(FurnaceTimer, 0) X(CopperBarTime, 10) X(BronzeBarTime, 11)                  \
    X(IronBarTime, 12) X(SteelBarTime, 13) X(DarksteelBarTime, 14) X(MithrilBarTime, 15)                 \
    X(StarmetalBarTime, 16)

// Kept apart from the numbers because the member type differs: these become std::string members,
// and fieldByName returns them as the other alternative of FieldRef, so a caller must check which
// kind it got. Names must be unique across both lists, since all of them become members of the
// same struct and a repeat would not compile. As with the numbers, a text goes back to its start
// value in resetTransientFields unless a save key points at it.
#define EW_TEXT_FIELDS(X)                                                                              \
    X(CurrentWeaponType, "") X(CurrentWeaponMaterial, "") X(Grade, "") X(OreInFurnaceType, "")         \
    X(OKBoxText1, "") X(OKBoxText2, "") X(OKBoxText3, "") X(GemUse, "") X(TypeChosen, "")              \
    X(MaterialChosen, "") X(TutorialText, "") X(OreSelectedType, "") X(StoneTypeChosen, "")            \
    X(FurnaceTypeChosen, "") X(ApprenticeTypeChosen, "") X(PickTypeChosen, "") X(CreditedPurchase, "")

// The one record of everything the game knows, persisted and transient.
// A default-made GameState holds every transient field's start value.
struct GameState {
// Turns X(MiningTimer, -1) into "double MiningTimer = -1;". Counts, flags and times all share this
// one type, which is what lets a single member pointer type, double GameState::*, reach any number
// in the record. Whole numbers stay exact in a double up to 2 to the power 53. The start value
// becomes a default member initialiser, so no number is left indeterminate, whether the record is
// made as GameState{} in coldStart or as a plain local in resetTransientFields.
#define EW_DECLARE_NUMBER(name, start) double name = start;
// Turns X(Grade, "") into "std::string Grade = "";". The semicolon belongs to the macro, as the
// list supplies none, and a start value with a bare comma in it would be split into two macro
// arguments.
#define EW_DECLARE_TEXT(name, start) std::string name = start;
    // EW_NUMBER_FIELDS expands EW_CLOCK_FIELDS with the same X, so Time, GameRun and the other
    // clock fields are declared here as well; expanding the clock list separately in this struct
    // would declare them twice. purchaseMap below is in neither list: fieldByName cannot find it,
    // and resetTransientFields has to copy it by name. Another member added by hand would need the
    // same line there to outlast a reset.
    EW_NUMBER_FIELDS(EW_DECLARE_NUMBER)
    EW_TEXT_FIELDS(EW_DECLARE_TEXT)
#undef EW_DECLARE_NUMBER
#undef EW_DECLARE_TEXT

    // The purchase record kept in "iap_data.dat" (phones only).
    std::map<std::string, double> purchaseMap;
};

}  // namespace ew
