#pragma once
#include "core/button.h"
#include "market/markets.h"

namespace ew {

// An entrance on the market selection: open, or locked until its unlock
// (frame 2, the padlock over it, fixed when the screen is built). Used with
// a weapon on the anvil it leads to the market; without one, to the empty
// square. A locked one tells what it takes in an OK box.
class MarketEntry final : public Button {
public:
    MarketEntry(Game& game, const MarketInfo& market, double x, double y);
    void onCreate() override;
    bool locked() const { return locked_; }

protected:
    void act() override;

private:
    const MarketInfo& market_;
    bool locked_ = false;
};

// The empty square: the market's title, why no one is there, and what its
// people come for. Drawn from MarketChoice.
class EmptyMarketNotice final : public GameObject {
public:
    explicit EmptyMarketNotice(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
};

// The daily renewal, made with the market selection: once a new day has
// begun since the last renewal (the day field plus one, not carried into the
// month), every market's clients are drawn afresh.
class ResetClientsOnEnter final : public GameObject {
public:
    explicit ResetClientsOnEnter(Game& game) : GameObject(game, "resetClientsOnEnter") {}
    void onCreate() override;
};

namespace markets {
// What a player reads on the empty square for a market, besides its title.
extern const char* const NoCustomers;
}  // namespace markets

}  // namespace ew
