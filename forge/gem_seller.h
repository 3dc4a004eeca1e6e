#pragma once
#include "core/button.h"
#include "core/purchase_record.h"

namespace ew {

// The caption over the offers.
class GemSellerText final : public GameObject {
public:
    GemSellerText(Game& game, double x, double y);
    void onDraw(DrawList& list) override;
};

// The gem seller's offers (family shoppyButtons): one gem for a price in gold
// that grows with every gem so bought, and the two store packs.
class GemOffer : public Button {
public:
    GemOffer(Game& game, std::string kind, double x, double y);
    // 0 idle, 1 selected.
    int State = 0;
    void onDraw(DrawList& list) override;

protected:
    // The title, the price line's value and colour, and the description lines.
    struct Face {
        std::string title, price;
        Colour priceColour;
        std::vector<DrawText> lines;
        bool outOfReach = false;  // crossed before "Price: "
    };
    virtual Face face() const = 0;
    DrawText line(std::string text, double dy, Colour colour, Align align = Align::Left, double dx = 0) const;
};

class GemBuyGold final : public GemOffer {
public:
    GemBuyGold(Game& game, double x, double y);

protected:
    Face face() const override;
    void act() override;
};

class GemPackButton final : public GemOffer {
public:
    GemPackButton(Game& game, const GemPack& pack, double x, double y);

protected:
    Face face() const override;
    void act() override;

private:
    const GemPack& pack_;
};

// Buys the selected gold offer; disabled while nothing is selected.
class DocksConfirmButton final : public Button {
public:
    DocksConfirmButton(Game& game, double x, double y);
    void onCreate() override;
    void onStep() override;
    void onDraw(DrawList& list) override;

protected:
    bool canAct() override;
    void act() override;
};

namespace forge {
// The gold price of the next gem: 25 x 1.5^n to the nearest whole number,
// n gems bought for gold so far.
double gemGoldPrice(double timesPurchased);
void buildGemSeller(Game& game, Runtime& rt);
}  // namespace forge

}  // namespace ew
