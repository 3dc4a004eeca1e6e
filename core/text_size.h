#pragma once
#include "core/button.h"

namespace ew {

class Runtime;

namespace text_size {
// "Larger text" draws every text this much larger, and none below Smallest
// logical pixels: 16 dp where the 480-pixel canvas fills a 360 dp phone.
inline constexpr double Step = 1.25;
inline constexpr double Smallest = 16.0 * 480 / 360;

// Step when the player reads larger text, else 1: for a layout whose columns
// and rows follow the size of its words.
double factor(const Game& game);
// Every text of the frame a step larger; fitted lines still keep to their widths.
void enlarge(DrawList& list);
// The frame's texts follow the player's setting from now on.
void install(Game& game);
}  // namespace text_size

// The settings screen's text row: "Larger text" and its switch.
inline constexpr double TextRowHeight = 104;
void buildTextRow(Game& game, Runtime& rt, double top);

// "largerTextButton": a tap raises every text a step, another lowers them again.
class LargerTextSwitch final : public Button {
public:
    LargerTextSwitch(Game& game, double y);
    void onDraw(DrawList& list) override;

protected:
    void act() override;
};

}  // namespace ew
