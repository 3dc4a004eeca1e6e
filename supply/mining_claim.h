#pragma once
#include <array>

#include "core/button.h"
#include "supply/mine_tables.h"

namespace ew {

// The purpose of a claim's intro box: its OK starts the claim.
inline constexpr std::string_view ClaimIntro = "claimIntro";

// Runs one claim on a mine screen: the intro box, the rocks, the end of the
// claim and the result box.
class MiningController final : public GameObject {
public:
    MiningController(Game& game, const mines::MineRow& mine);
    void onCreate() override;
    void onStep() override;
    void onTimer(int slot) override;

    int RocksToMine = 4;
    int StartTimer = 0, BoxCreated = 0, KillTimer = 0;
    // Ore and gems found this claim.
    double CopperOreMined = 0, BronzeOreMined = 0, IronOreMined = 0, SteelOreMined = 0, DarksteelOreMined = 0,
           MithrilOreMined = 0, StarmetalOreMined = 0;
    double GemsMined = 0;
    // This claim's count of the metal's ore.
    double& oreMined(const Metal& metal);
    double oreMined(const Metal& metal) const;

    const mines::MineRow& mine() const { return mine_; }
    // A rock was tapped: what it yields is counted, saved at once and shown rising.
    void tapped(Object& rock);

private:
    void placeRocks();
    void endClaim();
    const mines::MineRow& mine_;
    bool rocksStood_ = false;
};

class MiningRock final : public GameObject {
public:
    MiningRock(Game& game, MiningController& controller, double x, double y, int picture);
    void onCreate() override;
    void onPress() override;
    void onDraw(DrawList& list) override;

    double HP;
    double startHP;

private:
    MiningController& controller_;
    int picture_;
};

// The seconds left, counted in tenths so the count ends exactly on 0.
class MineTimer final : public GameObject {
public:
    explicit MineTimer(Game& game);
    void onStep() override;
    void onTimer(int slot) override;
    void onDraw(DrawList& list) override;

private:
    bool started_ = false;
};

// An ore or a gem rising from a rock and fading.
class FadeOre final : public GameObject {
public:
    FadeOre(Game& game, std::string picture, double x, double y, bool gem);
    void onStep() override;
    // At or below this the picture is gone.
    static constexpr double CutOff = 0.01;

private:
    double rise_;
};

// What the claim found.
class MiningBox final : public GameObject {
public:
    MiningBox(Game& game, const MiningController& claim);
    void onCreate() override;
    void onDraw(DrawList& list) override;

private:
    const mines::MineRow& mine_;
    std::array<double, 8> ore_{};  // by metal quality 1..7
    double gems_;
};

class OkMiningBoxButton final : public Button {
public:
    explicit OkMiningBoxButton(Game& game);
    void onCreate() override;
    void onTimer(int slot) override;

protected:
    bool canAct() override { return !closing_; }
    void act() override;

private:
    bool closing_ = false;
};

void buildMineScreen(Game& game, Runtime& rt, const mines::MineRow& mine);
// The OK of the intro box: the claim begins.
void startClaim(Game& game);

}  // namespace ew
