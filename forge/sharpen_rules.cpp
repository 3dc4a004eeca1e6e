/*
 * Works out a hit in plain numbers and finds a place for a floating number, keeping no state of
 * its own. nextHitBonus sets what the pools add, sharpenHit cuts the hit at the zone's cap, and
 * bonusPaid takes the difference cut off to find what the pools really pay.
 */
#include "forge/sharpen_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace ew::forge {

namespace {
constexpr long long MinX = 100, MaxX = 380, MinY = 130, MaxY = 560;
constexpr double Clearance = 50;
constexpr int Draws = 64;

bool clear(double v, double Spot::*axis, const std::array<Spot, 3>& previous) {
    return std::all_of(previous.begin(), previous.end(),
                       [&](const Spot& p) { return std::abs(v - p.*axis) > Clearance; });
}

// The value of the range furthest from every earlier one on that axis.
double furthest(long long lo, long long hi, double Spot::*axis, const std::array<Spot, 3>& previous) {
    // Starting bestGap at -1 accepts the first value, and the strict comparison keeps the lowest
    // on a tie. With earlier x of 150, 240 and 330, both 100 and 380 are 50 away, so 100 is taken.
    double best = static_cast<double>(lo), bestGap = -1;
    for (long long v = lo; v <= hi; ++v) {
        double gap = 1e18;
        for (const Spot& p : previous) gap = std::min(gap, std::abs(static_cast<double>(v) - p.*axis));
        if (gap > bestGap) {
            bestGap = gap;
            best = static_cast<double>(v);
        }
    }
    return best;
}
}  // namespace

BonusParts nextHitBonus(double dailyPool, double cashPool) {
    const double daily = std::max(0.0, dailyPool), cash = std::max(0.0, cashPool);
    if (daily >= MaxBonusPerHit) return {MaxBonusPerHit, 0};
    // 15 daily and 300 cash points give {15, 5}.
    if (daily > 0) return {daily, std::min(cash, MaxBonusPerHit - daily)};
    return {0, std::min(cash, MaxBonusPerHit)};
}

HitOutcome sharpenHit(double localSharp, double cap, double perSwipe) {
    HitOutcome out;
    double local = std::min(localSharp, cap);
    // At 95 under a cap of 100, a swipe of 12 gives a difference of 7 and a gain of 5.
    if (local + perSwipe > cap) {
        out.difference = local + perSwipe - cap;
        out.gain = perSwipe - out.difference;
    } else {
        out.gain = perSwipe;
    }
    out.localSharp = local + out.gain;
    return out;
}

BonusParts bonusPaid(double difference, BonusParts bonus) {
    if (difference >= bonus.daily + bonus.cash) return {0, 0};
    // With daily 4 and cash 6, a difference of 7 cancels the cash and 1 of the daily, leaving {3,
    // 0}; a difference of 5 leaves {4, 1}.
    if (difference >= bonus.cash) return {bonus.daily - (difference - bonus.cash), 0};
    return {bonus.daily, bonus.cash - difference};
}

Spot placeFloatingNumber(Random& random, const std::array<Spot, 3>& previous) {
    for (int i = 0; i < Draws; ++i) {
        const Spot s{static_cast<double>(random.integer(MinX, MaxX)), static_cast<double>(random.integer(MinY, MaxY))};
        if (clear(s.x, &Spot::x, previous) && clear(s.y, &Spot::y, previous)) return s;
    }
    // Rarely reached, or never admissible: take what is furthest from the rest.
    Spot s{furthest(MinX, MaxX, &Spot::x, previous), 0};
    for (int i = 0; i < Draws; ++i) {
        s.y = static_cast<double>(random.integer(MinY, MaxY));
        if (clear(s.y, &Spot::y, previous)) return s;
    }
    // A clear y always exists: three spots block at most 101 whole values each, 303 of the 431 in
    // the range.
    s.y = furthest(MinY, MaxY, &Spot::y, previous);
    return s;
}

}  // namespace ew::forge
