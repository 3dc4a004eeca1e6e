/*
 * Sets up a choice box in two stages: the constructor gives it its picture, groups, place and
 * sound, then onCreate silences the screen and adds the Cancel.
 */
#include "core/choice_box.h"

#include "core/groups.h"
#include "core/sprites.h"
#include "platform/sound_events.h"

namespace ew {

ChoiceBox::ChoiceBox(Game& game, std::string kind) : GameObject(game, std::move(kind)) {
    // The parameter has been moved from and hides the member function, hence this->.
    sprite = this->kind();
    joinGroup(groups::BoxFrame);
    joinGroup(groups::ClosedByCancel);
    x = box_layout::CentreX;
    y = box_layout::CentreY;
    layer = 100;
    services().sound().play(sfx::BoxOpen);
}

void ChoiceBox::onCreate() {
    fitToSprite(*this);
    // Comes before the Cancel is created, so the sweep does not touch that button.
    setAllActive(rt(), 0);
    CancelButton& cancel = rt().create<CancelButton>(game());
    cancel.x = box_layout::LeftButtonX;
    cancel.y = box_layout::ButtonY;
}

void ChoiceBox::onDraw(DrawList& list) { list.sprite({sprite, 0, x, y}); }

}  // namespace ew
