#pragma once
#include <cstdint>

#include "core/game_object.h"

namespace ew {

namespace tutorial {
struct Step;
}

// The tutorial controller: lives across screens from start-up on. On its
// creation it rolls the step back to the start of its part; every frame it
// shows the current step's page on the step's screen, leaves awake only what
// the step wants used, and moves on when that is used or Next is pressed.
// After the last step it wakes every object, the kept anvil's too, and goes.
class TutorialControl final : public GameObject {
public:
    explicit TutorialControl(Game& game) : GameObject(game, "tutorialControl") { persistent = true; }
    void onCreate() override;
    void onStep() override;
    // An object made while the step's page is up stays asleep unless the
    // step names it.
    void objectMade(Object& made);

    int BoxMade = 0;

private:
    void makePage(const tutorial::Step& step);
    bool pageShown() const;
    void advance();
    void finish();
    void removeOwnPage();

    double madeFor_ = 0;
    std::uint64_t page_ = 0, next_ = 0;
};

// Rings what the current step wants touched and points an arrow at it.
class TutorialHighlight final : public GameObject {
public:
    explicit TutorialHighlight(Game& game);
    void onDraw(DrawList& list) override;
};

namespace forge {
// Has the tutorial controller replace itself at its next step (RemakeTutorial).
void requestTutorialRemake(GameState& s);
}  // namespace forge

}  // namespace ew
