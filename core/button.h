#pragma once
#include <string>

#include "core/game_object.h"

namespace ew {

// The press / release behaviour of every tappable object:
//   press over it: if Active, Pressed 1 and the pressed look;
//   release anywhere: Pressed 0 and the normal look (a disabled look stays);
//   release over it (delivered first): if Pressed and Active and the object's
//   own conditions hold, act; then Pressed 0 and the normal look.
// The variations in use are switches on the base rather than copies of it.
class Button : public GameObject {
public:
    Button(Game& game, std::string kind);

    // Buttons on a box skip the Active tests, so they work while it silences the screen.
    bool onBox = false;
    bool activeOnPress = true;
    bool activeOnRelease = true;
    // Accepts a press only while showing frame 0 (confirm buttons start disabled).
    bool pressOnlyFromNormal = false;
    // Release anywhere restores frame 0 only from the pressed frame.
    bool restoreOnlyFromPressed = false;
    bool pressedLook = true;
    // Acts on any release over it, whether or not the press began on it.
    bool actWithoutPress = false;
    // Armed by the tutorial: the next tap that acts first closes the page and
    // moves the tutorial on one step, saved at once.
    int TutorialGo = 0;

    void onPress() override;
    void onRelease() override;
    void onReleaseAnywhere() override;

protected:
    virtual bool canAct() { return true; }
    virtual void act() = 0;
    // True during the act() of a tap that spent the tutorial's arming.
    bool armedTap() const { return armedTap_; }

private:
    bool armedTap_ = false;
};

// Sets Active on every object of the screen (and the persistent ones).
void setAllActive(Runtime& rt, int active);

}  // namespace ew
