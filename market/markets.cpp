#include "market/markets.h"

#include <algorithm>


namespace ew::markets {

namespace {

// Where a draw in [0, 100) passes from one choice to the next: with three
// choices the first takes 33.34 of the hundred, the others 33.33 each.
constexpr double ThreeCuts[] = {33.34, 66.67};
constexpr double TwoCuts[] = {50};

}  // namespace

const MarketInfo* byNumber(int number) {
    for (const MarketInfo& m : all)
        if (m.number == number) return &m;
    return nullptr;
}

const MarketInfo* byScreen(std::string_view screen) {
    for (const MarketInfo& m : all)
        if (m.screen == screen) return &m;
    return nullptr;
}

bool isMarketScreen(std::string_view screen) { return byScreen(screen) != nullptr; }

int choiceFor(double p, int n) {
    const std::span<const double> cuts = n == 2 ? std::span<const double>(TwoCuts) : std::span<const double>(ThreeCuts);
    return static_cast<int>(std::count_if(cuts.begin(), cuts.end(), [p](double cut) { return p >= cut; }));
}

}  // namespace ew::markets
