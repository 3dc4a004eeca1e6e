#pragma once
#include <string_view>
#include <vector>

namespace ew::tutorial {

// How a step moves on: its page's Next, the armed object's own tap, the
// grade display offering a raise, or the grade display tapped.
enum class Advance { Next, Hook, UpgradeReady, ReleasedOnce };

// One step of the tutorial: where it shows, what the mayor says, the page's
// form and place, the objects left awake (kinds), the one armed to move the
// tutorial on, and what the highlight rings.
struct Step {
    int number;
    std::string_view screen;
    std::string_view text;
    bool thin;
    double pageY;
    std::vector<std::string_view> active;
    std::string_view hooked;
    Advance advance;
    std::vector<std::string_view> highlight;
    // What the page speaks of beyond what is touched or ringed: kept in view.
    std::vector<std::string_view> inView = {};
    // A strip: a low page for a few lines, for steps with much to keep in view.
    bool strip = false;
    double pageX = 240;
};

inline constexpr int LastStep = 21;

const std::vector<Step>& steps();
// nullptr above the last step or below the first.
const Step* step(double number);

// The step a newly made controller continues at: the start of the part it
// belongs to, since the game then shows the anvil; with a weapon already on
// the anvil, never before the weapon's own part; with none, never past the
// forging while a step still needs the weapon.
double rolledBack(double step, bool weaponOnAnvil);

}  // namespace ew::tutorial
