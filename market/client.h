#pragma once
#include <string>

#include "core/button.h"
#include "core/save_file.h"
#include "market/markets.h"

namespace ew {

// One customer of a market: what it wants, what it offers for the weapon on
// the anvil and which wishes the weapon meets. Its frame is CurrentImage:
// 0 normal, 1 pressed; 2 is the dimmed look drawn over it.
class Client final : public Button {
public:
    static constexpr int PriceTimer = 0;
    Client(Game& game, const MarketInfo& market, int slot);
    void onCreate() override;
    void onTimer(int slot) override;
    void onPress() override;
    void onDraw(DrawList& list) override;

    std::string Type, Material, Grade;
    double MaterialQuality = 0, GradeQuality = 0;
    double Total = 0, PreTotal = 0;
    int TypeMatched = 0, MaterialMatched = 0, GradeMatched = 0;

    int slot() const { return slot_; }

protected:
    bool canAct() override;
    void act() override;

private:
    const MarketInfo& market_;
    int slot_;
};

// On each market screen: builds its four clients, drawn afresh when the
// market's renewal flag is raised, rebuilt from the save file otherwise; a
// renewal raised while the screen is shown redraws them at once.
class ClientController final : public GameObject {
public:
    ClientController(Game& game, const MarketInfo& market);
    void onCreate() override;
    void onStep() override;

private:
    void build();
    const MarketInfo& market_;
};

namespace markets {
// The requests ClientController carries out: every market draws new clients
// at its next build, the shown one at once. Raised and written in the batch
// (after a sale).
void requestAllRenewals(GameState& gs, SaveFile::Batch& batch);
// The free, paid and daily renewals: the same, with LastResetTime set to the
// clock, in one opening; the hour to the next free renewal and the day to the
// next daily one start again.
void renewAllNow(Game& game);
}  // namespace markets

namespace clients {
// The wish fields of a client from its three stored numbers; false when one
// of them is not in the market's wish table.
bool fillWishes(Client& client, const MarketInfo& market, double typeCode, double metalQuality,
                double gradeQuality);
}  // namespace clients

}  // namespace ew
