#pragma once
#include "core/game_object.h"
#include "core/screen_table.h"

namespace ew {

// The workshop's notice board: who made the game's pictures.
class Credits final : public GameObject {
public:
    explicit Credits(Game& game);
    void onDraw(DrawList& list) override;
};

void installCredits(ScreenContents& contents);

}  // namespace ew
