#pragma once
#include <array>

namespace ew {

class Random;

// The arithmetic of a hit and of the bonus, apart from the objects that use it.
namespace forge {

inline constexpr double MaxBonusPerHit = 20;
inline constexpr double PoolRefill = 2000;

struct BonusParts {
    double daily = 0, cash = 0;
    bool operator==(const BonusParts&) const = default;
};

// The bonus the next hit carries: daily pool first, at most 20 together.
BonusParts nextHitBonus(double dailyPool, double cashPool);

struct HitOutcome {
    double localSharp = 0;  // the zone after the hit
    double gain = 0;        // what the hit really added
    double difference = 0;  // what the cap cut off
};

// One hit of `perSwipe` on a zone holding `localSharp` under the cap `cap`;
// a zone found above its cap is first cut back to it.
HitOutcome sharpenHit(double localSharp, double cap, double perSwipe);

// What the pools really pay for a hit that carried `bonus` and lost
// `difference` to the cap: the gain counts against the stone first, then the
// daily part, then the cash part, so the cut is returned cash part first.
BonusParts bonusPaid(double difference, BonusParts bonus);

struct Spot {
    double x = 0, y = 0;
};

// Where a floating number appears: a random whole position in the number
// area, clear of the last three by more than 50 each way. Three earlier
// numbers can cover every x; then the x furthest from them is taken, so the
// placement always ends.
Spot placeFloatingNumber(Random& random, const std::array<Spot, 3>& previous);

}  // namespace forge
}  // namespace ew
