/*
 * Holds the tutorial's script as one table and picks where in it a controller resumes. The
 * controller looks up the row of gs().TutorialStep through step(), shows its page on its screen
 * and waits for what its advance names. rolledBack() runs when a controller is created, and its
 * result replaces the step number. Nothing here touches GameState: the caller passes in the step
 * and whether a weapon is on the anvil.
 */
#include "forge/tutorial_steps.h"

namespace ew::tutorial {

namespace {
// Pages stand where they leave the step's objects in view: low under the
// anvil, in the middle over the choices with Confirm below. Where a step
// speaks of more, a strip: step 11's between the anvil and Back, right of
// Back's arrow, step 12's below the smithy's signs.
constexpr double Low = 652, Middle = 560, Centre = 240;
constexpr double StripOverBack = 575, StripRightOfBack = 270, StripUnderSigns = 724;
}  // namespace

// Numbers must run without a gap up to LastStep: the controller adds one at a time, and a missing
// number would make step() return null and leave it waiting with no page. Kinds are matched as
// plain strings, so one that names no object wakes nothing. The controller does not move a Hook
// row on itself; it sets TutorialGo on buttons of the hooked kind.
const std::vector<Step>& steps() {
    // Built at the first call and never changed after, so the pointers step() hands out stay good.
    // The views in the rows point at string literals, which last the whole run.
    static const std::vector<Step> table{
        {1, "smith",
         "Welcome, blacksmith! I am the mayor of this town, and we have long waited for a smith of your skill. "
         "Let me show you how things are done here.",
         true, Low, {}, "", Advance::Next, {"nextButton"}},
        {2, "smith",
         "This is your forge. Every weapon needs a type and a metal. Tap Forge New Weapon to start your first one.",
         true, Low, {"newWeaponButton"}, "newWeaponButton", Advance::Hook, {"newWeaponButton"}},
        {3, "type",
         "First choose the type of weapon. You only know how to make a knife for now, so tap the knife.", true,
         Middle, {"knifeChoose"}, "knifeChoose", Advance::Hook, {"knifeChoose"}},
        {4, "type", "A fine choice. Tap Confirm to settle on the knife.", true, Middle,
         {"knifeChoose", "confirmButton"}, "confirmButton", Advance::Hook, {"confirmButton"}},
        {5, "material", "Now the metal. You only have copper bars for now, so tap copper.", true, Middle,
         {"copperBarButtonChoose"}, "copperBarButtonChoose", Advance::Hook, {"copperBarButtonChoose"}},
        {6, "material", "Tap Confirm and the forging begins!", true, Middle,
         {"copperBarButtonChoose", "confirmButton"}, "confirmButton", Advance::Hook, {"confirmButton"}},
        {7, "smith",
         "Your first weapon is made! But a blade fresh from the anvil is dull, and a dull blade fetches little. "
         "The real work of a smith is in the sharpening.",
         false, Low, {}, "", Advance::Next, {}},
        {8, "smith",
         "Top left is your whetstone: it shows how much sharpness each swipe adds. While you have a bonus, a blue "
         "bar beneath it shows what is left, and every swipe draws a little more sharpness from it.",
         false, Middle, {}, "", Advance::Next, {"stoneDisplay"}},
        {9, "smith", "Swipe your finger along the edges of the blade. Keep going until it glows all over.", true,
         Low, {"edge"}, "", Advance::UpgradeReady, {"edge"}},
        {10, "smith",
         "The glow means the weapon is ready for a better grade. Tap the grade at the top right to raise it.", true,
         Low, {"gradeDisplay"}, "", Advance::ReleasedOnce, {"gradeDisplay"}},
        {11, "smith",
         "Well done, your knife is now grade D! Let us take it to market. Tap Back to leave the smithing area.", true,
         StripOverBack, {"backButton"}, "backButton", Advance::Hook, {"backButton"}, {"edge", "gradeDisplay"}, true,
         StripRightOfBack},
        {12, "blacksmith",
         "This is your smithy, with the anvil and the furnace where ore is smelted into bars. Now head to town.",
         true, StripUnderSigns, {"townButton"}, "townButton", Advance::Hook, {"townButton"},
         {"smithButton", "furnaceButton"}, true, Centre},
        {13, "town", "From town you reach the mines and the merchant district. Tap the merchant district.", true,
         Low, {"merchantDistrictButton"}, "merchantDistrictButton", Advance::Hook, {"merchantDistrictButton"}},
        {14, "merchantDistrict",
         "The shop here sells metal bars, better tools and the plans for new weapons. The docks will matter to you "
         "later on.",
         false, Low, {}, "", Advance::Next, {}},
        {15, "merchantDistrict", "Now let us sell that knife. Tap Market to go to the weapon markets.", true, Low,
         {"marketButton"}, "marketButton", Advance::Hook, {"marketButton"}},
        {16, "market",
         "There are five markets in the land, but only the Rural Commons will trade with a new smith. Tap it to go "
         "in.",
         false, Low, {"ruralCommonsButton"}, "ruralCommonsButton", Advance::Hook, {"ruralCommonsButton"}},
        {17, "ruralCommons",
         "Four clients wait here, each wanting a type, a metal and a grade. A wish turns green when your weapon "
         "meets it. Going far beyond what they ask pays only a little more.",
         false, Low, {}, "", Advance::Next, {}},
        {18, "ruralCommons",
         "Not keen on what they want? The reset button brings new clients. It is free every few hours, and new "
         "clients come every day as well.",
         false, Middle - 90, {}, "", Advance::Next, {}},
        {19, "ruralCommons",
         "You may sell the knife now, or take it back to the anvil and sharpen it to a better grade first. A better "
         "grade fetches a better price.",
         false, Low, {}, "", Advance::Next, {}},
        {20, "ruralCommons",
         "When you run short of bars, buy more at the shop, or dig ore in the mines and smelt it in your furnace.",
         false, Low, {}, "", Advance::Next, {}},
        {21, "ruralCommons",
         "Every sale brings gold and renown, and as your fame grows new metals, weapons and markets open to you. The "
         "town is in your hands now. Good luck, smith!",
         false, Low, {}, "", Advance::Next, {}},
    };
    return table;
}

const Step* step(double number) {
    // Bound by reference because the address is returned: a copy would be gone once the loop ends.
    // The int number is compared as a double, so 9 finds step 9 while 9.5 finds nothing.
    for (const Step& s : steps())
        if (s.number == number) return &s;
    return nullptr;
}

// The weapon tests come first and overrule the ranges under them. With a weapon, 3 gives 7, 9
// stays 9 and 14 gives 11; without one, 9 and 14 both give 2.
double rolledBack(double step, bool weaponOnAnvil) {
    // A hand-edited step before the weapon's part would wait for a new weapon
    // that cannot be forged while one is on the anvil.
    if (weaponOnAnvil && step < 7) return 7;
    // From the weapon's part to the market's door every step leads a weapon
    // (its edges, its grade, the Rural Commons that opens only to it): with
    // none on the anvil it goes back to forging one.
    if (!weaponOnAnvil && step >= 7 && step <= 16) return 2;
    // Reached only with the anvil empty. Steps 3 to 6 show on the choosing screens, so they
    // restart at 2, whose page is on the smith screen; coming from one of them, onCreate also
    // clears the earlier choices.
    if (step >= 2 && step <= 6) return 2;
    // Steps 12 to 16 get here only with a weapon, 17 either way. Step 11 starts the walk from the
    // anvil again.
    if (step >= 12 && step <= 17) return 11;
    // The weapon plays no part here: 20 gives 17 in both cases, the first page on the ruralCommons
    // screen.
    if (step >= 18 && step <= 21) return 17;
    // A number past the last step is kept: 22 stays 22, and the controller then destroys itself in
    // onStep.
    return step;
}

}  // namespace ew::tutorial
