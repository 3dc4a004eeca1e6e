#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace ew {

// One of a market's three wishes: the stored numbers it may draw (type codes,
// metal qualities or grade qualities), in their order; market 5 has two.
struct WishChoices {
    std::array<int, 3> values;
    int count;
    std::span<const int> all() const { return {values.data(), static_cast<std::size_t>(count)}; }
};

// The five markets, in their numbers: where each is, what opens it, what its
// people want and how its empty square reads.
struct MarketInfo {
    int number;
    std::string_view screen;
    std::string_view entryButton;
    double GameState::*resetFlag;
    double GameState::*unlock;  // null for the first market, always open
    std::array<std::string_view, 3> requirement;  // the locked entry's box lines
    std::string_view title;
    std::string_view trade;  // what its people want, for the empty square
    WishChoices types, metals, grades;
};

namespace markets {

inline constexpr int Slots = 4;

inline constexpr auto all = std::to_array<MarketInfo>({
    {1, "ruralCommons", "ruralCommonsButton", &GameState::ResetClients1, nullptr, {}, "RURAL COMMONS",
     "The farmers and villagers of the commons want tools they can work with: knives, spades and wood axes of "
     "the cheaper metals, copper, bronze and iron.",
     {{1, 2, 3}, 3}, {{1, 2, 3}, 3}, {{1, 2, 3}, 3}},
    {2, "citySquare", "citySquareButton", &GameState::ResetClients2, &GameState::CitySquareUnlocked,
     {"To sell here you'll need", "to sell a weapon grade", "AA."}, "CITY SQUARE",
     "Townsfolk crossing the square buy simple weapons to keep at home: rapiers, arrowheads and broadswords of "
     "copper, bronze and iron.",
     {{4, 5, 6}, 3}, {{1, 2, 3}, 3}, {{2, 3, 4}, 3}},
    {3, "huntersGuild", "huntersGuildButton", &GameState::ResetClients3, &GameState::HuntersGuildUnlocked,
     {"To sell here you'll need", "to sell a Wood Axe grade", "AC or better."}, "HUNTERS GUILD",
     "Hunters need gear that lasts a season in the wild: wood axes, arrowheads and battleaxes of durable iron, "
     "steel and darksteel.",
     {{3, 5, 7}, 3}, {{3, 4, 5}, 3}, {{3, 4, 5}, 3}},
    {4, "militiaBarracks", "militiaBarracksButton", &GameState::ResetClients4, &GameState::MilitiaBarracksUnlocked,
     {"To sell here you'll need", "to be a wealthy trader.", "Own at least 1000 Gold."}, "MILITIA BARRACKS",
     "The militia arms its soldiers with military-grade weapons: rapiers, broadswords and halberds of excellent "
     "steel, darksteel and mithril.",
     {{4, 6, 8}, 3}, {{4, 5, 6}, 3}, {{4, 5, 6}, 3}},
    {5, "dukesCourt", "dukesCourtButton", &GameState::ResetClients5, &GameState::DukesCourtUnlocked,
     {"To sell here you'll need", "to sell a Mithril Broadsword", "grade AB or better."}, "DUKE'S COURT",
     "The duke's nobles want large, showy weapons to be seen with: halberds and greatswords made only of "
     "high-quality mithril and starmetal.",
     {{8, 9, 0}, 2}, {{6, 7, 0}, 2}, {{6, 7, 8}, 3}},
});
inline constexpr int Count = static_cast<int>(all.size());

// Null when the number or screen is not a market's.
const MarketInfo* byNumber(int number);
const MarketInfo* byScreen(std::string_view screen);
bool isMarketScreen(std::string_view screen);

// Which of n choices (3 or 2) a draw p in [0, 100) picks: 0-based.
int choiceFor(double p, int n);


}  // namespace markets
}  // namespace ew
