#pragma once
#include "core/game_object.h"
#include "core/screen_table.h"

namespace ew {

// The banner advertisement (`ad`): shown at the top-left corner on Android
// once the tutorial has reached step 20, and taken away when its screen ends.
// A kept screen is shown many times but created once, so the banner is asked
// for on the first frame of every showing rather than at creation only.
class Banner final : public GameObject {
public:
    static constexpr int FromTutorialStep = 20;
    explicit Banner(Game& game);
    void onStep() override;
    void onScreenEnd() override;

private:
    bool shownThisTime_ = false;
};

// Puts the banner on the screens that carry it.
void installBanner(ScreenContents& contents);

}  // namespace ew
