/*
 * Stores the effects that subsystems register for boxes and finds them by tag, or by purpose and
 * screen; the caller runs what it gets back. Registering the same tag or purpose again replaces
 * the earlier entry, while clean-ups add up in order.
 */
#include "core/box_rules.h"

#include <algorithm>

namespace ew {

void BoxRules::addGemUse(std::string tag, Effect effect) { gemUses_[std::move(tag)] = std::move(effect); }

void BoxRules::addOkStep(std::string purpose, std::vector<std::string> screens, Effect step) {
    okSteps_[std::move(purpose)] = Step{std::move(screens), std::move(step)};
}

void BoxRules::addCancelCleanup(Effect cleanup) { cleanups_.push_back(std::move(cleanup)); }

const BoxRules::Effect* BoxRules::gemUse(std::string_view tag) const {
    auto it = gemUses_.find(tag);
    // An empty std::function counts as no effect, because calling it would throw.
    return it == gemUses_.end() || !it->second ? nullptr : &it->second;
}

const BoxRules::Effect* BoxRules::okStep(std::string_view purpose, std::string_view screen) const {
    auto it = okSteps_.find(purpose);
    if (it == okSteps_.end() || !it->second.run) return nullptr;
    const auto& screens = it->second.screens;
    return std::find(screens.begin(), screens.end(), screen) == screens.end() ? nullptr : &it->second.run;
}

// Also true where okStep gives null because the box closes on another screen.
bool BoxRules::hasPurpose(std::string_view purpose) const { return okSteps_.count(purpose) != 0; }

}  // namespace ew
