/*
 * Decides where a press on a market's entrance leads: to a box with the requirement, to the empty
 * square or to the market itself. MarketEntry sets MarketChoice before it changes to the empty
 * square, because EmptyMarketNotice finds its title and text through that number.
 * ResetClientsOnEnter checks the clock once as the selection is built, may renew all markets, and
 * removes itself.
 */
#include "market/market_screens.h"

#include "core/game.h"
#include "core/message_box.h"
#include "core/sprites.h"
#include "market/client.h"
#include "market/market_text.h"

namespace ew {

namespace {

constexpr double Locked = 2;
constexpr double NoticeX = 240, NoticeY = 400;
constexpr double TitleY = 196, FirstParagraphY = 256, SecondParagraphY = 446;
constexpr double TitleSize = 32, ParagraphSize = 22, ParagraphWidth = 330;
constexpr Colour Ink{0, 0, 0, 255};
// One day in a PackedTime: the day field plus one.
constexpr double OneDay = 1000000;

DrawText paragraph(std::string_view words, double y, double size) {
    DrawText t = markets::text(std::string(words), NoticeX, y, size, Ink, Align::Centre, VAlign::Top);
    t.lineWidth = ParagraphWidth;
    return t;
}

}  // namespace

const char* const markets::NoCustomers =
    "There are no customers here right now: you have no weapon for sale to show them. Come back with a weapon "
    "from your anvil and they will gather round.";

MarketEntry::MarketEntry(Game& game, const MarketInfo& market, double x_, double y_)
    : Button(game, std::string(market.entryButton)), market_(market) {
    sprite = kind();
    x = x_;
    y = y_;
}

void MarketEntry::onCreate() {
    fitToSprite(*this);
    // A market without an unlock field is open from the start.
    locked_ = market_.unlock && gs().*market_.unlock == 0;
    // A locked entrance keeps its padlock while pressed.
    if (locked_) {
        frame = Locked;
        pressedLook = false;
    }
}

void MarketEntry::act() {
    GameState& s = gs();
    Game& g = game();
    // The lock is tested before the weapon, so a locked entrance states its requirement even when
    // the anvil is empty.
    if (locked_) {
        openOkBox(g, std::string(market_.requirement[0]), std::string(market_.requirement[1]),
                  std::string(market_.requirement[2]));
        // The entrances stay quiet under the box; its OK wakes them.
        setAllActive(rt(), 0);
        return;
    }
    if (s.CurrentWeaponType.empty()) {
        s.MarketChoice = market_.number;
        rt().gotoScreen("emptyMarket");
        return;
    }
    // Zero means that no renewal time is set yet: the first entry with a weapon starts the wait
    // from now and saves it.
    if (s.LastResetTime == 0) {
        s.LastResetTime = s.Time;
        g.save().write(s, &GameState::LastResetTime);
    }
    rt().gotoScreen(std::string(market_.screen));
}

EmptyMarketNotice::EmptyMarketNotice(Game& game) : GameObject(game, "emptyMarket") {
    sprite = "emptyMarketNotice";
    x = NoticeX;
    y = NoticeY;
}

// The notice takes no touch: it is only read.
void EmptyMarketNotice::onCreate() {}

void EmptyMarketNotice::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    const MarketInfo* market = markets::byNumber(static_cast<int>(gs().MarketChoice));
    // A number that belongs to no market leaves just the notice's picture, without words.
    if (!market) return;
    DrawText title = paragraph(market->title, TitleY, TitleSize);
    // Unlike the paragraphs, which hang from their y, the title is centred on it.
    title.valign = VAlign::Middle;
    title.fit = true;
    title.font = "bold";
    list.text(title);
    list.text(paragraph(markets::NoCustomers, FirstParagraphY, ParagraphSize));
    list.text(paragraph(market->trade, SecondParagraphY, ParagraphSize));
}

void ResetClientsOnEnter::onCreate() {
    GameState& s = gs();
    // Reaching the sum exactly is enough: after a renewal at 5000000 the next is due at 6000000,
    // not yet at 5999999.
    if (s.Time >= s.LastResetTime + OneDay) markets::renewAllNow(game());
    destroy();
}

}  // namespace ew
