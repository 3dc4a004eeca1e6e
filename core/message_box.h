#pragma once
#include <string>

#include "core/game_object.h"

namespace ew {

// Which opener an OK box belongs to. The OK button's screen-bound steps (pay
// and enter a mine, start smelting, start mining) run only for the box that
// set them up, never for another box shown on that screen.
enum class BoxPurpose { Plain, MineEntry, Smelt, ClaimIntro };

// Opening a box: the three lines go to OKBoxText1..3, the box is made at the
// centre of the screen with its buttons, and it silences what it silences.
GameObject& openOkBox(Game& game, const std::string& line1, const std::string& line2, const std::string& line3,
                      BoxPurpose purpose = BoxPurpose::Plain);
GameObject& openOkCancelBox(Game& game, const std::string& line1, const std::string& line2,
                            const std::string& line3, BoxPurpose purpose = BoxPurpose::Plain);
GameObject& openOkAvatarBox(Game& game, const std::string& line1, const std::string& line2,
                            const std::string& line3);
// GemUse is one of "clientreset", "furnacefinish", "stoneenhance".
GameObject& openGemUseBox(Game& game, const std::string& line1, const std::string& line2, const std::string& line3,
                          const std::string& gemUse, double gemUseAmount);
// Reason "" takes the paragraph chosen by NextRoomInfo; otherwise "knifewarning" or "firstbonus".
GameObject& openInfoBox(Game& game, const std::string& reason = "");

// The okBox's fourth line with the renown icon, for an opener that wants it.
void showRenownLine(GameObject& okBox, double renown);

}  // namespace ew
