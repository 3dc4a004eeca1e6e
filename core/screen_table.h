#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ew {

class Game;
class Runtime;

struct ScreenInfo {
    std::string_view name;
    bool kept = false;  // built once per run, frozen while others show
};

// Every screen of the game, by name.
const std::vector<ScreenInfo>& screenTable();

// What each subsystem puts on each screen; a screen's builder runs the
// contributions in the order they were added.
class ScreenContents {
public:
    using Contribution = std::function<void(Game&, Runtime&)>;
    void add(std::string_view screen, Contribution c) { contents_[std::string(screen)].push_back(std::move(c)); }
    void build(const std::string& screen, Game& game, Runtime& rt) const;

private:
    std::map<std::string, std::vector<Contribution>> contents_;
};

}  // namespace ew
