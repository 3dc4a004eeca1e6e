/*
 * Puts the settings button on the smith screen, fills the settings screen with its title and
 * pager, and builds the cloud and about rows. The pager calls those two row builders through the
 * settings table, with the top edge worked out for each.
 */
#include "core/settings_screen.h"

#include <string>

#include "core/board_palette.h"
#include "core/cloud_save.h"
#include "core/credits.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/settings_rows.h"
#include "core/sprites.h"

#ifndef EW_GAME_VERSION
#error "the build gives the game its version"
#endif

namespace ew {

namespace {

using board_palette::Ember;
constexpr double TitleY = 48;
// The load button sits under the cloud board's two lines.
constexpr double LoadButtonDy = 122;
// Under the board's first line, saying when the last copy went up.
constexpr double CopyLineDy = 70;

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

void SettingsButton::onCreate() { fitToSprite(*this); }

void SettingsButton::act() { rt().gotoScreen("settings"); }

SettingsPanel::SettingsPanel(Game& game) : GameObject(game, "settingsPanel") { layer = 1; }

void SettingsPanel::onDraw(DrawList& list) {
    DrawText title = textLine("Settings", 240, TitleY, 36, Ember);
    title.font = "title";
    list.text(title);
}

// Runs again each time its page is built, so it makes everything afresh. Board lines count from
// the board's top, while the other objects take screen positions and need `top` added.
void buildCloudRow(Game& game, Runtime& rt, double top) {
    auto& board = rt.create<SettingsBoard>(game, top, CloudRowHeight, "Cloud Save");
    board.addLine("Your forge is copied to the cloud", 50);
    rt.create<CloudCopyLine>(game, 240, top + CopyLineDy);
    rt.create<LoadButton>(game, 240, top + LoadButtonDy);
}

void buildAboutRow(Game& game, Runtime& rt, double top) {
    auto& board = rt.create<SettingsBoard>(game, top, AboutRowHeight, std::string(GameName), 32);
    // Room under the name for the descender of its larger form.
    board.addLine("Version " + std::string(gameVersion()), 65);
    board.addLine(std::string(GameTagLine), 87);
    board.addLine("Credits", 115, 22, true);
    // The first credit sits at 139, the next at 161 and so on. More lines don't stretch the board,
    // whose height is fixed when it is made.
    double dy = 139;
    for (std::string_view credit : creditLines()) {
        board.addLine(std::string(credit), dy);
        dy += 22;
    }
}

// Both names have to match rows of the screen table, and "settings" also the name the button goes
// to.
void installSettings(ScreenContents& contents) {
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<SettingsButton>(g, 290, 752); });
    contents.add("settings", [](Game& g, Runtime& rt) {
        rt.create<SettingsPanel>(g);
        rt.create<SettingsPager>(g);
    });
}

}  // namespace ew
