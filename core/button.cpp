/*
 * Turns the touch callbacks into act(), with Pressed carrying the state from press to release.
 * onRelease has to run before onReleaseAnywhere, which clears Pressed and would lose the tap.
 */
#include "core/button.h"

#include "platform/game_services.h"
#include "core/page_box.h"
#include "platform/runtime.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double Normal = 0, PressedFrame = 1, Disabled = 2;
}

Button::Button(Game& game, std::string kind) : GameObject(game, std::move(kind)) {}

void Button::onPress() {
    if (!onBox && activeOnPress && Active != 1) return;
    if (pressOnlyFromNormal && frame != Normal) return;
    Pressed = 1;
    if (pressedLook) frame = PressedFrame;
    services().sound().play(sfx::Button);
}

void Button::onRelease() {
    const bool pressed = Pressed == 1 || actWithoutPress;
    const bool active = onBox || !activeOnRelease || Active == 1;
    if (pressed && active && canAct()) {
        armedTap_ = TutorialGo == 1;
        if (armedTap_) {
            // Cleared before advanceTutorial and act(), so an arming set by either of them lasts
            // for the next tap.
            TutorialGo = 0;
            advanceTutorial(game());
        }
        act();
        armedTap_ = false;
    }
    Pressed = 0;
    if (frame == PressedFrame) frame = Normal;
}

void Button::onReleaseAnywhere() {
    // Cleared ahead of the early returns, so a disabled button keeps no old press.
    Pressed = 0;
    if (frame == Disabled) return;
    if (restoreOnlyFromPressed && frame != PressedFrame) return;
    frame = Normal;
}

void setAllActive(Runtime& rt, int active) {
    for (Object* o : rt.objects()) o->Active = active;
}

}  // namespace ew
