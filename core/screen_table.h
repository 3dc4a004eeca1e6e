#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ew {

class Game;
class Runtime;

// A navigation sign, an entrance or another button that core places.
struct PlacedButton {
    std::string_view kind;
    double x = 0, y = 0;
};

// One screen: a row states only what differs from these defaults. Besides
// its background, core puts on it the gold bar along the top, the back
// button in the bottom-left corner and its signs; the subsystems add the rest
// (ScreenContents).
struct Screen {
    std::string_view name;
    bool kept = false;  // built once per run, frozen while others show
    bool goldBar = true;
    bool backButton = true;
    std::vector<PlacedButton> buttons{};
};

// Every screen of the game, by name.
const std::vector<Screen>& screenTable();
const Screen* screenInfo(std::string_view name);

// What each subsystem puts on each screen; a screen's builder runs the
// contributions in the order they were added.
class ScreenContents {
public:
    using Contribution = std::function<void(Game&, Runtime&)>;
    void add(std::string_view screen, Contribution c) { contents_[std::string(screen)].push_back(std::move(c)); }
    void build(const std::string& screen, Game& game, Runtime& rt) const;
    // The screens something was added to.
    std::vector<std::string> screens() const;

private:
    std::map<std::string, std::vector<Contribution>> contents_;
};

}  // namespace ew
