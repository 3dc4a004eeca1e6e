#pragma once
#include <string_view>

#include "core/button.h"
#include "core/screen_table.h"

namespace ew {

class Runtime;

// The version the build gives the game.
std::string_view gameVersion();

// On the anvil: leads to the settings, on every platform, since the sound's
// volumes and mute live only there.
class SettingsButton final : public Button {
public:
    SettingsButton(Game& game, double x, double y);
    void onCreate() override;

protected:
    void act() override;
};

// The settings screen's title; its rows are settingsRows().
class SettingsPanel final : public GameObject {
public:
    explicit SettingsPanel(Game& game);
    void onDraw(DrawList& list) override;
};

// The cloud copy of the save where the platform keeps one, with its load button.
inline constexpr double CloudRowHeight = 172;
void buildCloudRow(Game& game, Runtime& rt, double top);
// About the game: name, version, credits.
inline constexpr double AboutRowHeight = 224;
void buildAboutRow(Game& game, Runtime& rt, double top);

void installSettings(ScreenContents& contents);

}  // namespace ew
