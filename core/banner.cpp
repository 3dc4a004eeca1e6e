#include "core/banner.h"

#include <string>

#include "core/game.h"
#include "core/service_settings.h"

namespace ew {

namespace {
// The places a player passes through often, where the banner does not cover
// a game control.
constexpr const char* BannerScreens[] = {"smith", "blacksmith", "town", "merchantDistrict"};
}  // namespace

Banner::Banner(Game& game) : GameObject(game, "ad") {}

void Banner::onStep() {
    if (shownThisTime_) return;
    shownThisTime_ = true;
    AdService* ads = services().ads();
    if (!ads || services().kind() != PlatformKind::Android || gs().TutorialStep < FromTutorialStep) return;
    ads->addBanner(std::string(service_settings::BannerUnit));
    ads->moveBanner(0, 0);
}

void Banner::onScreenEnd() {
    shownThisTime_ = false;
    if (AdService* ads = services().ads()) ads->removeBanner();
}

void installBanner(ScreenContents& contents) {
    for (const char* screen : BannerScreens) contents.add(screen, [](Game& g, Runtime& rt) { rt.create<Banner>(g); });
}

}  // namespace ew
