#pragma once
#include <string>
#include <vector>

#include "core/button.h"
#include "core/game_object.h"

namespace ew {

class Game;
struct UnlockRule;

// The ledger: where the player stands and what is still to unlock, on pages
// of boards turned with More.
namespace ledger {

// A line of a page: a heading, a line of words, or a figure with its value
// set at the board's right edge.
struct PageLine {
    std::string text;
    bool heading = false;
    std::string value{};
};

struct Page {
    std::string title;
    std::vector<PageLine> lines;
};

// Every page, read afresh from the game and its file.
std::vector<Page> pages(Game& game);

// What a rule asks, in lines that fit a board: the market's own lines for a
// market, else the condition in words.
std::vector<std::string> requirementLines(const UnlockRule& rule);
// How near the player is ("Renown 500 of 1000."); "" where nothing counts up.
std::string nearness(Game& game, const UnlockRule& rule);

void installLedgerScreen(Game& game);

}  // namespace ledger

class LedgerPager final : public GameObject {
public:
    static constexpr double Top = 84, Foot = 706, LineGap = 26, TitleGap = 44;
    explicit LedgerPager(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    void nextPage();
    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    std::vector<ledger::Page> pages_;
    int page_ = 0;
};

class LedgerMoreButton final : public Button {
public:
    explicit LedgerMoreButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

}  // namespace ew
