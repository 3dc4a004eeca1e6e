#pragma once
#include <string_view>

// What a gem box spends its gems on: the tag the box is opened with and the
// effect installed for it name the same constant.
namespace ew::gem_uses {
inline constexpr std::string_view FurnaceFinish = "furnacefinish";
inline constexpr std::string_view ClientReset = "clientreset";
inline constexpr std::string_view StoneEnhance = "stoneenhance";
}  // namespace ew::gem_uses
