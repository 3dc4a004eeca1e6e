#pragma once
#include <string>

#include "core/game_object.h"

namespace ew {

// The bar along the top of a screen: gold, renown and gems, each an icon
// followed by its number, read afresh every frame.
class GoldDisplay final : public GameObject {
public:
    static constexpr double BarX = 240, BarY = 24;
    explicit GoldDisplay(Game& game);
    void onDraw(DrawList& list) override;
};

}  // namespace ew
