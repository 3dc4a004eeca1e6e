#include "supply/mine_entrances.h"

#include "core/game.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/sprites.h"
#include "core/text_size.h"

namespace ew {

namespace {
constexpr double EntranceX = 240, FirstY = 168, Spacing = 114, CostDy = 50;
// On the pale plate under the sign: a dark grey, or a dark red when out of reach.
constexpr Colour costGrey{70, 66, 62, 255}, costRed{150, 16, 16, 255};
constexpr int Normal = 0, Disabled = 2;
}  // namespace

MineEntrance::MineEntrance(Game& game, const mines::MineRow& mine, double x, double y)
    : ShopItem(game, std::string(mine.entrance), x, y, 0, 0), mine_(mine) {
    sprite = "mineEntrance_" + std::string(mine.screen);
    pressedLook = true;
}

bool MineEntrance::locked() const { return mine_.unlock && gs().*mine_.unlock != 1; }

void MineEntrance::takeState() {
    const bool dear = gs().Gold < mine_.cost;
    CurrentImage = locked() || dear ? Disabled : Normal;
    frame = CurrentImage;
}

void MineEntrance::onCreate() {
    fitToSprite(*this);
    takeState();
}

// An entrance that ignores taps does not look pressed either.
void MineEntrance::onPress() {
    if (canAct()) ShopItem::onPress();
}

void MineEntrance::onReleaseAnywhere() {
    ShopItem::onReleaseAnywhere();
    takeState();
}

// A locked entrance still answers; an open one the player cannot afford does not.
bool MineEntrance::canAct() { return locked() || gs().Gold >= mine_.cost; }

void MineEntrance::act() {
    GameState& s = gs();
    if (locked()) {
        s.ShopSubtotal = 0;
        s.RoomGoto = 0;
        const auto& r = mine_.requirement.lines;
        openOkBox(game(), std::string(r[0]), std::string(r[1]), std::string(r[2]), MineEntry);
        return;
    }
    s.ShopSubtotal = mine_.cost;
    s.RoomGoto = mine_.number;
    openOkCancelBox(game(), "Spend " + wholeNumber(mine_.cost) + " G", "to enter these mines?",
                    std::string(mine_.metalsLine), MineEntry);
}

void MineEntrance::onDraw(DrawList& list) {
    list.sprite({sprite, pictureFrame(), x, y});
    // The lock seals the mouth at the sign's left, clear of the mine's name.
    if (locked()) list.sprite({"lockMark", 0, x - w / 2 + 48, y + 4});
    const bool dear = gs().Gold < mine_.cost;
    const Colour c = dear ? costRed : costGrey;
    // The plate grows with the words and takes the cross in when there is one.
    const double f = text_size::factor(game()), room = dear ? 14 * f : 0;
    const double plateW = 184 * f + 2 * room, plateH = 28 * f;
    list.rect({.x = x - plateW / 2, .y = y + CostDy - plateH / 2, .w = plateW, .h = plateH,
               .fill = {250, 240, 220, 230}, .radius = 8});
    list.text(marked(supply::text("Entry Cost: " + wholeNumber(mine_.cost) + " G", x + room, y + CostDy, c, 18),
                     dear ? Mark::Cross : Mark::None));
}

void enterChosenMine(Game& game) {
    GameState& s = game.state();
    const mines::MineRow* mine = mines::mineByNumber(s.RoomGoto);
    // The entry was offered only when affordable; a total above the gold pays nothing and enters nowhere.
    if (s.ShopSubtotal > s.Gold) {
        s.ShopSubtotal = 0;
        return;
    }
    s.Gold -= s.ShopSubtotal;
    s.ShopSubtotal = 0;
    game.save().write(s, &GameState::Gold);
    game.runtime().gotoScreen(mine ? std::string(mine->screen) : "mines");
}

void buildMinesScreen(Game& game, Runtime& rt) {
    int i = 0;
    for (const mines::MineRow& m : mines::mineRows()) rt.create<MineEntrance>(game, m, EntranceX, FirstY + Spacing * i++);
}

}  // namespace ew
