#include "forge/bonus.h"

#include "core/game.h"
#include "core/packed_time.h"
#include "core/reminders.h"
#include "forge/sharpen_rules.h"
#include "forge/stone_display.h"
#include "platform/sound_events.h"

namespace ew::forge {

void claimDailyBonus(Game& game) {
    GameState& s = game.state();
    Runtime& rt = game.runtime();
    GameServices& p = game.services();
    // A remainder is replaced, not added to.
    s.DailyBonusPoints = PoolRefill;
    s.BonusPointsTotal = s.CashBonusPoints + PoolRefill;
    s.DailyBonusActive = 1;
    s.DailyBonusReady = 0;
    s.NextBonusTime = addDayToPackedTime(s.Time);
    reminders::scheduleDailyBonus(p.notifications(), p.calendar().now());
    // The way back to the anvil opens; the stone applies the new pool there.
    requestDailyBonusApplied(s);
    p.sound().play(sfx::DailyBonus);
    rt.removeAllOf<DailyGlow>();
    s.BonusToSmithReady = 1;
    for (BonusToSmith* back : rt.allOf<BonusToSmith>()) back->enable();
    game.save().write(s, &GameState::DailyBonusPoints, &GameState::BonusPointsTotal, &GameState::DailyBonusActive,
                      &GameState::NextBonusTime);
}

void addBoughtEnhancement(Game& game) {
    GameState& s = game.state();
    s.CashBonusPoints += PoolRefill;
    s.CashBonusActive = 1;
    s.BonusPointsTotal += PoolRefill;
    // The bar's full length is saved with the pool it measures: a game closed
    // away from the anvil would otherwise reload it short.
    game.save().write(s, &GameState::CashBonusPoints, &GameState::CashBonusActive, &GameState::Gems,
                      &GameState::BonusPointsTotal);
    requestEnhancementApplied(s);
}

}  // namespace ew::forge
