#pragma once
// The things a player does with the screens: forge, sharpen, sell, shop,
// mine, smelt, take the daily bonus. Each walks to its screen, touches what a
// player would touch there by name, and reads only what the screen shows.
#include <functional>
#include <string>

#include "core/catalogue.h"
#include "market/client.h"
#include "tests/play/player.h"

namespace ew::play {

class Hands {
public:
    explicit Hands(Player& p) : p_(p) {}

    // The tutorial's pages followed as each asks, to its end.
    void followTutorial();

    // A weapon forged from bars in hand; false when the screens refuse it.
    bool forge(const WeaponType& type, const Metal& metal);
    // Strokes over every edge and grade raises until the grade is reached;
    // the apprentice works while the game is away when `patient`.
    void sharpenTo(int grade);
    // The client who pays most in the market shown, or the one who matches
    // `wanted` when it returns true for one; sold to, announcements read.
    // The price paid, 0 when no client was there.
    double sellIn(const std::string& market, const std::function<bool(const Client&)>& wanted = {});
    // The best price for the weapon over the open markets.
    std::string bestMarket();

    // Bars bought in the shop; false when the gold does not reach.
    bool buyBars(const Metal& metal, int count);
    // The next level of an upgrade row ("stoneBuy", "furnaceBuy", ...) bought.
    bool buyUpgrade(const std::string& row);
    bool buyPlan(const WeaponType& type);
    // A claim in a mine with every rock broken; false when it cannot be entered.
    bool mine(const std::string& mineScreen);
    // Every ore in hand smelted, waiting for the furnace each time.
    void smeltAll();
    // True when the bonus was ready and taken.
    bool takeDailyBonus();

    bool marketOpen(const std::string& screen);

    // New clients in every market: the free renewal when it is due, else one
    // paid with gems when `pay`; false when neither was to be had.
    bool renewClients(bool pay);
    // A stone enhancement bought at the importer for a gem.
    bool buyEnhancement();

private:
    void stroke();
    void waitForZones();
    Player& p_;
};

}  // namespace ew::play
