#pragma once
#include "core/game_object.h"

namespace ew {

class GradeDisplay;

// The apprentice checker: lives across screens from start-up on and is made
// anew whenever the game comes back from the background. Shortly after it is
// made it turns the time away into sharpness waiting for the anvil, and
// greets the player when there is some.
class ApprenticeControl final : public GameObject {
public:
    static constexpr int WorkTimer = 0, WorkFrames = 40;
    // While another box is up the greeting waits, looking again this often.
    static constexpr int GreetTimer = 1, GreetRetryFrames = 30;
    explicit ApprenticeControl(Game& game) : GameObject(game, "apprenticeControl") { persistent = true; }
    void onCreate() override;
    void onStep() override;
    void onTimer(int slot) override;

    int BoxShown = 0;
    double LocalApprenticeSharp = 0;

private:
    void work();
    void greet();
};

namespace forge {
// Has the apprentice checker replace itself at its next step (RemakeApprentice).
void requestApprenticeRemake(GameState& s);

// The sharpness an absence of the given minutes brings each zone.
double apprenticeSharpFor(double minutesAway, double stone, double apprentice);

// The waiting sharpness goes onto the weapon's zones, up to their caps; when
// it fills them all the weapon rises one grade without the tap. It waits while
// the weapon has no zones with caps yet (still being forged).
void applyApprenticeSharp(Game& game, GradeDisplay& grade);

// Keeps one "apprentice" notification at the moment the apprentice would have
// filled the lowest zone, from the grade display's once-a-second tick.
void keepApprenticeReminder(Game& game);
}  // namespace forge

}  // namespace ew
