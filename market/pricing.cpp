/*
 * Works out a client's offer: bar value times mass gives a base, and the mark-ups, but for a flat
 * 10, are fractions of it, so metal and size scale nearly everything.
 */
#include "market/pricing.h"

#include <algorithm>
#include <cmath>

namespace ew::pricing {

namespace {

struct BarValue {
    std::string_view metal;
    double gold;
};

constexpr BarValue barValues[] = {
    {"copper", 10}, {"bronze", 30}, {"iron", 50}, {"steel", 70},
    {"darksteel", 90}, {"mithril", 110}, {"starmetal", 130},
};

}  // namespace

double barValue(std::string_view metal) {
    for (const BarValue& b : barValues)
        if (b.metal == metal) return b.gold;
    return 0;
}

Price clientPrice(const GameState& gs, const Wish& wish) {
    const double P = barValue(gs.CurrentWeaponMaterial) * gs.Mass;
    const double g = gs.CurrentWeaponGradeQuality;
    const double G = wish.gradeQuality, M = wish.materialQuality;
    double T;
    if (gs.CurrentWeaponType == wish.type && g >= G) {
        // With P 100, g 4 and G 4 this gives 110 + 10 + 6.67 + 20 = 146.67.
        T = P + 0.1 * P + 10 + P * std::sqrt(g) / 30 + P * std::sqrt(G) / 10;
        if (gs.CurrentWeaponMaterialQuality >= M) T = T + P * std::sqrt(M) * 0.1;
    } else {
        T = P + 0.1 * P + P * std::sqrt(g) / 30;
    }
    T = T * (1 + 0.1 * gs.Revivals);
    T = std::ceil(T);
    // Halved after the ceiling: 11 becomes 5, not 6.
    if (g == 0) T = std::floor(T / 2);
    return {P, T};
}

}  // namespace ew::pricing
