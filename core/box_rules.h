#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ew {

class Game;

// What the subsystems installed on a game add to its boxes: the gem box's
// effects, the OK button's screen-bound steps and the Cancel's clean-ups.
class BoxRules {
public:
    using Effect = std::function<void(Game&)>;

    // What the gem OK does for a GemUse tag, after the gems are paid and
    // written; the effect writes its own keys.
    void addGemUse(std::string tag, Effect effect);
    // The OK's step for boxes opened with this purpose, run when such a box
    // is closed on one of the screens (enter a mine, start smelting).
    void addOkStep(std::string purpose, std::vector<std::string> screens, Effect step);
    // Run by every Cancel: a subsystem forgets what its box was about to spend.
    void addCancelCleanup(Effect cleanup);

    // Null when the tag has no effect (the box then stays open).
    const Effect* gemUse(std::string_view tag) const;
    // Null when the purpose has no step on that screen.
    const Effect* okStep(std::string_view purpose, std::string_view screen) const;
    bool hasPurpose(std::string_view purpose) const;
    const std::vector<Effect>& cancelCleanups() const { return cleanups_; }

private:
    struct Step {
        std::vector<std::string> screens;
        Effect run;
    };
    std::map<std::string, Effect, std::less<>> gemUses_;
    std::map<std::string, Step, std::less<>> okSteps_;
    std::vector<Effect> cleanups_;
};

}  // namespace ew
