/*
 * Enlarges the texts of a finished frame when the player has chosen larger text, and builds the
 * settings row that switches it. The choice is kept among the sound service's settings and read
 * afresh for each frame, so a tap on the switch shows without reinstalling anything.
 */
#include "core/text_size.h"

#include <algorithm>
#include <variant>

#include "core/board_palette.h"
#include "core/game.h"
#include "core/settings_rows.h"
#include "core/sound_controls.h"

namespace ew {

namespace {

using namespace board_palette;
constexpr double SwitchX = 372, SwitchW = 92, SwitchH = 48;
constexpr double LineDy = 70;
constexpr int ControlLayer = 2;

bool larger(const Game& game) { return game.services().sound().settings().largerText; }

}  // namespace

namespace text_size {

double factor(const Game& game) { return larger(game) ? Step : 1; }

void enlarge(DrawList& list) {
    list.transformTexts([](DrawText& t) {
        // Size 21 becomes 26.25, while 14 becomes 17.5 and is raised to Smallest, about 21.3. Line
        // spacing grows by Step alone.
        t.size = std::max(t.size * Step, Smallest);
        t.lineSpacing *= Step;
    });
}

void install(Game& game) {
    // The hook holds a reference, so the game must outlive it.
    game.runtime().setDrawFinish([&game](DrawList& list) {
        if (larger(game)) enlarge(list);
    });
}

}  // namespace text_size

LargerTextSwitch::LargerTextSwitch(Game& game, double y_) : Button(game, "largerTextButton") {
    x = SwitchX;
    y = y_;
    w = SwitchW;
    h = SwitchH;
    layer = ControlLayer;
    pressedLook = false;
}

void LargerTextSwitch::act() {
    SoundSettings s = services().sound().settings();
    s.largerText = !s.largerText;
    services().sound().setSettings(s);
}

void LargerTextSwitch::onDraw(DrawList& list) { drawOnOffSwitch(list, *this, larger(game())); }

void buildTextRow(Game& game, Runtime& rt, double top) {
    auto& board = rt.create<SettingsBoard>(game, top, TextRowHeight, "Text");
    board.addLine("Larger text", LineDy, 21, false, Align::Left);
    rt.create<LargerTextSwitch>(game, top + LineDy);
}

}  // namespace ew
