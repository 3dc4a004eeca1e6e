#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "core/save_file.h"
#include "core/screen_table.h"
#include "platform/platform.h"
#include "platform/runtime.h"

namespace ew {

// The game: its state record and its screens, installed on a runtime and
// reaching the platform only through the services handed to it.
class Game {
public:
    Game(Platform& platform, Runtime& runtime);

    // Defines the screens and the cold start on the runtime.
    void install();

    Platform& platform() const { return platform_; }
    Runtime& runtime() const { return runtime_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    SaveFile& save() { return save_; }

    // Gives every transient field its start value; persisted fields, the
    // clock and GameRun stay.
    void resetTransientFields();

    ScreenContents& contents() { return contents_; }

    // A GameState field by its name, for the automation driver.
    std::optional<nlohmann::json> field(const std::string& name) const;

private:
    void coldStart();

    Platform& platform_;
    Runtime& runtime_;
    GameState state_;
    SaveFile save_;
    ScreenContents contents_;
};

}  // namespace ew
