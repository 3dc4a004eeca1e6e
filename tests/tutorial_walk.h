#pragma once
// A new player's way through the tutorial, as each step's page asks.
#include <string>

#include "tests/forge_scene.h"

namespace ew::test {

// What a new player does on each step's page.
inline std::string touchFor(int step) {
    switch (step) {
        case 2: return "newWeaponButton";
        case 3: return "knifeChoose";
        case 4: case 6: return "confirmButton";
        case 5: return "copperBarButtonChoose";
        case 9: return "";  // swiped
        case 10: return "gradeDisplay";
        case 11: return "backButton";
        case 12: return "townButton";
        case 13: return "merchantDistrictButton";
        case 15: return "marketButton";
        case 16: return "ruralCommonsButton";
        default: return "nextButton";
    }
}

// Swipes the knife's edges until the grade display offers the raise.
inline void sharpenUntilItGlows(Scene& s) {
    for (int i = 0; i < 40 && s.num("TutorialStep") == 9; ++i)
        for (int z : {0, 1}) swipe(s, {z});
}

// Plays the step on screen as the page asks.
inline void play(Scene& s, int step) {
    if (step == 9) sharpenUntilItGlows(s);
    else s.ok("tap " + touchFor(step));
    s.ok("seconds 1.5");
}

// A new player's game played up to the page of the given step.
inline void playUntil(Scene& s, int step) {
    s.ok("seconds 1");
    while (s.num("TutorialStep") < step) play(s, static_cast<int>(s.num("TutorialStep")));
}

}  // namespace ew::test
