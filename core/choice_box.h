#pragma once
#include <string>
#include <utility>

#include "core/game.h"
#include "core/message_box.h"

namespace ew {

// A box that asks the player to choose: its frame at the centre of the
// screen, every object silenced, a Cancel on its left that closes it, and
// the opener's own button on its right.
class ChoiceBox : public GameObject {
public:
    // The box's picture is named after its kind.
    ChoiceBox(Game& game, std::string kind);
    void onCreate() override;
    void onDraw(DrawList& list) override;

protected:
    template <class B, class... Args>
    B& placeRight(Args&&... args) {
        B& b = rt().create<B>(game(), std::forward<Args>(args)...);
        b.x = box_layout::RightButtonX;
        b.y = box_layout::ButtonY;
        return b;
    }
};

}  // namespace ew
