#pragma once
#include "core/button.h"

namespace ew {

// The sale confirmation over a market: "Is this correct?" and the price,
// with Sell on the left and Cancel on the right. Closing it clears SellTotal
// and takes both buttons away.
class BuyConfirm final : public GameObject {
public:
    explicit BuyConfirm(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    // Gone with its screen, it forgets the price and the matches.
    void onScreenEnd() override;
    void close();
};

// Sell and Cancel on the confirmation; they act whatever their Active, since
// the box has silenced everything else, and have no pressed picture.
class SellButton final : public Button {
public:
    enum class Does { Sell, Cancel };
    SellButton(Game& game, Does does);
    void onCreate() override;

protected:
    void act() override;

private:
    Does does_;
};

// A tap on a client: SellTotal takes its price and the confirmation opens.
void openBuyConfirm(Game& game, double price);

namespace sale {
// The sale of the weapon on the anvil for SellTotal, in its order: unlocks,
// payment, the weapon cleared, every market renewed, saved in one opening,
// then the market selection or the first announcement, the leaderboard and
// the apprentice's reminder. Nothing happens without a weapon on the anvil.
void sell(Game& game);
}  // namespace sale

}  // namespace ew
