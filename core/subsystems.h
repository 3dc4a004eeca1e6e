#pragma once
#include <span>
#include <string_view>

namespace ew {

class Game;

// A part of the game beyond core: it puts its objects on their screens, adds
// its sprites, its box rules and its start-up objects to the game it is
// installed into, and is reached by core only through what it added there.
struct Subsystem {
    std::string_view name;
    void (*install)(Game& game);
};

// The installed subsystems, in the order they are installed. The one file of
// core/ that names a subsystem.
std::span<const Subsystem> installedSubsystems();

}  // namespace ew
