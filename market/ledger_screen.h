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

// Every page, read afresh from the game and its file. `scale` is how much
// larger than normal the player reads the text: lines hold fewer words and
// stand further apart, so more pages hold them.
std::vector<Page> pages(Game& game, double scale = 1);

// What a rule asks, in lines that fit a board: the market's own lines for a
// market, else the condition in words.
std::vector<std::string> requirementLines(const UnlockRule& rule, double scale = 1);
// How near the player is ("Renown 500 of 1000."); "" where nothing counts up.
std::string nearness(Game& game, const UnlockRule& rule);

void installLedgerScreen(Game& game);

}  // namespace ledger

class LedgerPager final : public GameObject {
public:
    // The board's top and the lowest its frame may reach; at the normal text
    // size, the title's and each line's height and the margin under the last.
    static constexpr double Top = 84, Foot = 706, LineGap = 26, TitleGap = 44, BoardFoot = 24;
    LedgerPager(Game& game, double scale);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    void nextPage();
    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    double scale_;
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
