/*
 * Puts the way into the settings on the smith screen, and fills the settings screen with its cloud
 * and about boards. The panel draws afresh from what the platform offers, holding no state of its
 * own. The cloud board and its load button both depend on services().cloud(), so they appear or
 * stay away together.
 */
#include "core/settings_screen.h"

#include <string>

#include "core/cloud_save.h"
#include "core/credits.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/sound_controls.h"
#include "core/sprites.h"

#ifndef EW_GAME_VERSION
#error "the build gives the game its version"
#endif

namespace ew {

namespace {

constexpr Colour Parchment{250, 236, 205, 255};
constexpr Colour Ember{255, 176, 80, 255};
constexpr Colour Board{40, 26, 16, 225}, BoardLow{24, 15, 9, 225}, Rim{170, 120, 60, 255};
constexpr double PanelX = 36, PanelW = 408;
// The boards stack under the title: sound, the cloud where there is one, about.
constexpr double TitleY = 48;
constexpr double Gap = 10;
// Follows the sound board's size, but LoadButtonY is a fixed number: if the sound board grows, the
// load button must be moved by hand to stay on the cloud board.
constexpr double CloudTop = SoundBoardTop + SoundBoardHeight + Gap, CloudH = 172;
constexpr double AboutH = 224;

void board(DrawList& list, double top, double height) {
    list.rect({PanelX, top, PanelW, height, Board, BoardLow, Rim, 3, 18});
}

void line(DrawList& list, std::string_view text, double y, double size, Colour colour, const char* font = "sans") {
    // 240 is the middle of the panel (36 + 408 / 2), and the width given leaves 20 clear on each
    // side.
    list.text({std::string(text), 240, y, size, colour, Align::Centre, VAlign::Middle, PanelW - 40, font});
}

}  // namespace

std::string_view gameVersion() { return EW_GAME_VERSION; }

SettingsButton::SettingsButton(Game& game, double x_, double y_) : Button(game, "settingsButton") {
    sprite = "settingsButton";
    joinGroup(groups::SmithWork);
    joinGroup(groups::SilencedByPage);
    x = x_;
    y = y_;
    layer = 10;
    pressedLook = false;
}

void SettingsButton::onCreate() {
    fitToSprite(*this);
    // The button is created on every platform and removes itself here, so the screen's builder
    // needs no platform check.
    if (services().kind() == PlatformKind::Ios) destroy();
}

void SettingsButton::act() { rt().gotoScreen("settings"); }

SettingsPanel::SettingsPanel(Game& game) : GameObject(game, "settingsPanel") { layer = 1; }

void SettingsPanel::onDraw(DrawList& list) {
    line(list, "Settings", TitleY, 36, Ember, "title");
    const bool cloud = services().cloud() != nullptr;
    if (cloud) {
        board(list, CloudTop, CloudH);
        line(list, "Cloud Save", CloudTop + 26, 26, Ember, "title");
        line(list, "Your forge is copied to the cloud", CloudTop + 50, 17, Parchment);
        line(list, "while you play.", CloudTop + 70, 17, Parchment);
    }
    // Without a cloud the about board takes the cloud board's place; with one it starts 182 lower
    // (172 + 10), leaving no hole either way.
    const double aboutTop = cloud ? CloudTop + CloudH + Gap : CloudTop;
    board(list, aboutTop, AboutH);
    line(list, GameName, aboutTop + 30, 32, Ember, "title");
    line(list, "Version " + std::string(gameVersion()), aboutTop + 60, 17, Parchment);
    line(list, GameTagLine, aboutTop + 82, 17, Parchment);
    line(list, "Credits", aboutTop + 112, 22, Ember, "title");
    // Credits start 136 below the board's top and step by 21, so four lines (136, 157, 178, 199)
    // fit the height of 224. A fifth, centred at 220, would cross the bottom edge, so AboutH must
    // grow with the list.
    double y = aboutTop + 136;
    for (std::string_view credit : creditLines()) {
        line(list, credit, y, 17, Parchment);
        y += 21;
    }
}

void installSettings(ScreenContents& contents) {
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<SettingsButton>(g, 290, 752); });
    contents.add("settings", [](Game& g, Runtime& rt) {
        rt.create<SettingsPanel>(g);
        if (g.services().cloud()) rt.create<LoadButton>(g, LoadButtonX, LoadButtonY);
    });
}

}  // namespace ew
