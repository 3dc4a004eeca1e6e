#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/button.h"
#include "core/game_state.h"

namespace ew {

// The five mine screens, entered from the mines.
const std::vector<std::string_view>& mineScreens();

// The full-screen picture behind a screen's objects; it takes no touches.
class Background final : public GameObject {
public:
    Background(Game& game, std::string_view screen);
};

// A sign that leads to one screen. The tutorial arms some of them: used while
// armed, it advances the tutorial before going (Button::TutorialGo).
class NavButton final : public Button {
public:
    NavButton(Game& game, std::string kind, std::string target);
    void onCreate() override;

protected:
    void act() override;

private:
    std::string target_;
};

// Where the back button leads from a screen: the first row naming the screen,
// else the last row, which names none.
enum class BackAlso { Nothing, ClearType, ClearMaterial };
struct BackRow {
    std::vector<std::string_view> from;
    std::string_view to;
    BackAlso also = BackAlso::Nothing;
};
const std::vector<BackRow>& backTable();
const BackRow& backRowFor(std::string_view screen);

class BackButton final : public Button {
public:
    explicit BackButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

// The ways into the mines, the shop, the docks and the furnace. The first
// visit of the first three goes through the info screen.
struct EntranceRow {
    std::string_view kind;
    std::string_view target;
    double GameState::*firstTime;  // nullptr: no first visit
    double nextRoomInfo;
};
const std::vector<EntranceRow>& entranceTable();

class EntranceButton final : public Button {
public:
    EntranceButton(Game& game, const EntranceRow& row);
    void onCreate() override;
    // The screen a tap leads to after the first visit.
    std::string_view target() const { return row_.target; }

protected:
    void act() override;

private:
    const EntranceRow& row_;
};

// Makes a navigation sign, an entrance or the back button by its kind; a kind
// that is none of them (a misspelt sign in the screen table) throws
// std::invalid_argument.
void makeNavigation(Game& game, std::string_view kind, double x, double y);
// The back button, in the bottom-left corner where every screen has it.
void makeBackButton(Game& game);

}  // namespace ew
