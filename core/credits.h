#pragma once
#include <span>
#include <string_view>

#include "core/game_object.h"
#include "core/screen_table.h"

namespace ew {

// The game's name and tag line, and who made its pictures and letters.
inline constexpr std::string_view GameName = "Edgewright";
inline constexpr std::string_view GameTagLine = "A smith's tale of steel and stone";
std::span<const std::string_view> creditLines();

// The workshop's notice board: who made the game's pictures.
class Credits final : public GameObject {
public:
    explicit Credits(Game& game);
    void onDraw(DrawList& list) override;
};

void installCredits(ScreenContents& contents);

}  // namespace ew
