#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/box_rules.h"
#include "core/game_state.h"
#include "core/save_file.h"
#include "core/screen_table.h"
#include "platform/game_services.h"
#include "platform/runtime.h"

namespace ew {

// The game: its state record and its screens, installed on a runtime and
// reaching the platform only through the services handed to it.
class Game {
public:
    Game(GameServices& services, Runtime& runtime);

    // Installs core and every subsystem of the composition (core/subsystems.cpp),
    // then defines the screens and the cold start on the runtime.
    void install();

    GameServices& services() const { return services_; }
    Runtime& runtime() const { return runtime_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    SaveFile& save() { return save_; }

    // Gives every transient field its start value; persisted fields, the
    // clock and GameRun stay.
    void resetTransientFields();

    // What the installed subsystems contribute: the objects of each screen,
    // what their boxes do, and the objects made once start-up has loaded the file.
    ScreenContents& contents() { return contents_; }
    BoxRules& boxes() { return boxes_; }
    const BoxRules& boxes() const { return boxes_; }
    using Step = std::function<void(Game&)>;
    void addLoadedStep(Step step) { loadedSteps_.push_back(std::move(step)); }
    const std::vector<Step>& loadedSteps() const { return loadedSteps_; }
    // Run on every return from the background, once the minutes away are known.
    void addResumeStep(Step step) { resumeSteps_.push_back(std::move(step)); }
    const std::vector<Step>& resumeSteps() const { return resumeSteps_; }

private:
    void coldStart();

    GameServices& services_;
    Runtime& runtime_;
    GameState state_;
    SaveFile save_;
    ScreenContents contents_;
    BoxRules boxes_;
    std::vector<Step> loadedSteps_;
    std::vector<Step> resumeSteps_;
};

}  // namespace ew
