#pragma once
#include <optional>
#include <string>
#include <variant>

#include "core/game_state.h"

namespace ew {

using FieldRef = std::variant<double GameState::*, std::string GameState::*>;

// Every GameState field by its name.
std::optional<FieldRef> fieldByName(const std::string& name);

}  // namespace ew
