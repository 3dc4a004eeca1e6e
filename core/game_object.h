#pragma once
#include <string>

#include "platform/object.h"

namespace ew {

class Game;
class GameServices;
struct GameState;

// A screen object of the game: it reaches the game's state and the platform
// through the game it was made for.
class GameObject : public Object {
public:
    GameObject(Game& game, std::string kind) : Object(std::move(kind)), game_(game) {}

    Game& game() const { return game_; }
    GameState& gs() const;
    GameServices& services() const;

private:
    Game& game_;
};

}  // namespace ew
