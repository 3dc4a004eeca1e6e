#pragma once
#include <string_view>

#include "core/button.h"
#include "core/screen_table.h"

namespace ew {

// The version the build gives the game.
std::string_view gameVersion();

// On the anvil: leads to the settings. Not on iOS, where the phone's own
// settings hold the game's.
class SettingsButton final : public Button {
public:
    SettingsButton(Game& game, double x, double y);
    void onCreate() override;

protected:
    void act() override;
};

// The settings screen's boards: the cloud copy of the save where the
// platform keeps one, and about the game (name, version, credits).
class SettingsPanel final : public GameObject {
public:
    explicit SettingsPanel(Game& game);
    void onDraw(DrawList& list) override;
};

// Where the cloud board puts its load button.
inline constexpr double LoadButtonX = 240, LoadButtonY = 422;

void installSettings(ScreenContents& contents);

}  // namespace ew
