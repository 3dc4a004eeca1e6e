#pragma once
#include <string_view>

#include "platform/services.h"

namespace ew::service_settings {

// Identifiers of the build, kept out of the save file: the banner's
// advertising unit, the renown leaderboard of each games service and the
// game's page in each store.
inline constexpr std::string_view BannerUnit = "edgewright-smithy-banner";
inline constexpr std::string_view LeaderboardAndroid = "edgewright.renown.android";
inline constexpr std::string_view LeaderboardIos = "edgewright.renown.ios";
// The game's own server keeps one board.
inline constexpr std::string_view LeaderboardOnline = "renown";
inline constexpr std::string_view StorePageAndroid = "https://play.google.com/store/apps/details?id=net.edgewright.game";
inline constexpr std::string_view StorePageIos = "https://apps.apple.com/app/edgewright/id6740000001";

// The renown leaderboard of the platform; empty where there is none.
constexpr std::string_view leaderboardFor(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return LeaderboardAndroid;
        case PlatformKind::Ios: return LeaderboardIos;
        case PlatformKind::Desktop: return {};
    }
    return {};
}

// The game's store page on the platform; empty where there is none.
constexpr std::string_view storePageFor(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return StorePageAndroid;
        case PlatformKind::Ios: return StorePageIos;
        case PlatformKind::Desktop: return {};
    }
    return {};
}

}  // namespace ew::service_settings
