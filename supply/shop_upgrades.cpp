/*
 * Builds the shop section that sells the next level of each upgrade: one card per row of the
 * upgrade table, and a button that pays for the selected ones together. A card works out its offer
 * from the current level in onCreate; from then on CurrentImage holds its state, which act, onDraw
 * and the button go by. Taps only mark cards and refresh ShopSubtotal. Gold and levels change on
 * the button alone, which then replaces the bought cards.
 */
#include "supply/shop_upgrades.h"

#include "core/text_size.h"

#include "core/game.h"
#include "core/number_text.h"
#include "forge/stone_display.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double ItemW = 220, ItemH = 236;
// The cards stand in two columns, one row of the grid for every two rows of the table.
constexpr int Columns = 2;
constexpr double FirstColumnX = 125, ColumnPitch = 230, FirstRowY = 282, RowPitch = 248;
constexpr double ConfirmX = 350, ConfirmY = 745;
// Both the card's state and its frame in the upgradeCard sprite, so the order must match the
// picture's frames.
constexpr int Open = 0, Selected = 1, Locked = 2, Maxed = 3;

// The picture of the level on offer, by the upgrade's word.
void levelPicture(DrawList& list, std::string_view word, int level, double x, double y, bool dim) {
    const Colour tint = dim ? Colour{150, 150, 150, 255} : colours::white;
    if (word == "stone") list.sprite({"stone", level - 1, x, y, 1, 1, 0, 1, tint});
    else if (word == "furnace") list.sprite({"furnaceLevel", level - 1, x, y, 0.62, 0.62, 0, 1, tint});
    else if (word == "apprentice") list.sprite({"apprenticeUpgrade", level - 2, x, y, 1, 1, 0, 1, tint});
    else list.sprite({"pick", level - 1, x, y, 1, 1, 0, 1, tint});
}

}  // namespace

UpgradeItem::UpgradeItem(Game& game, const shop::UpgradeRow& row, double x, double y)
    : ShopItem(game, std::string(row.control), x, y, ItemW, ItemH), row_(row) {
    sprite = "upgradeCard";
}

void UpgradeItem::onCreate() {
    GameState& s = gs();
    s.*row_.chosen = "";
    // Null once the upgrade is maxed. The code below and the rest of onDraw read offered_, so both
    // return early for a maxed card.
    offered_ = shop::offeredLevel(row_, s.*row_.level);
    if (!offered_) {
        Price = 0;
        Text1 = std::string(row_.maxedLabel);
        CurrentImage = Maxed;
        return;
    }
    Text1 = std::string(offered_->label);
    // A null unlock is tested first because the pick has no offerLevel to read either. Otherwise
    // both must allow it: level 3 with offerLevel 2 stays Locked even when the flag is 1.
    const bool open = !offered_->unlock || (s.*row_.offerLevel >= offered_->offered && s.*offered_->unlock == 1);
    CurrentImage = open ? Open : Locked;
    Price = open ? offered_->price : 0;
}

// Goes through the locks in table order, so the earliest unmet one is told. On null, act opens no
// box.
const Requirement* UpgradeItem::firstMissing() const {
    for (const shop::Lock& lock : row_.locks)
        if (gs().*lock.flag != 1) return &lock.requirement;
    // Every flag is set but the offer level lags behind: tell the offered level's own.
    for (const shop::Lock& lock : row_.locks)
        if (offered_ && lock.flag == offered_->unlock) return &lock.requirement;
    return nullptr;
}

void UpgradeItem::act() {
    GameState& s = gs();
    // An exact fit is allowed: with 500 gold and 300 already selected, a card of 200 can be added
    // and one of 201 cannot.
    if (CurrentImage == Open && Price + selectionTotal<UpgradeItem>(rt()) <= s.Gold) {
        s.*row_.chosen = std::string(row_.word);
        CurrentImage = Selected;
        s.ShopSubtotal = selectionTotal<UpgradeItem>(rt());
    } else if (CurrentImage == Selected) {
        s.*row_.chosen = "";
        CurrentImage = Open;
        s.ShopSubtotal = selectionTotal<UpgradeItem>(rt());
    } else if (CurrentImage == Locked) {
        if (const Requirement* r = firstMissing()) supply::openRequirement(game(), *r);
    }
}

void UpgradeItem::onDraw(DrawList& list) {
    list.sprite({sprite, CurrentImage, x, y});
    const double top = y - ItemH / 2;
    if (CurrentImage == Maxed) {
        list.text(supply::text(Text1, x, y, supply::ink, 20));
        return;
    }
    levelPicture(list, row_.word, offered_->offered, x, top + 62, CurrentImage == Locked);
    DrawText label = supply::text(Text1, x, top + 128, supply::ink, 20);
    label.fit = true;
    label.lineWidth = ItemW - 16;
    list.text(label);
    if (CurrentImage == Locked) {
        list.sprite({"lockMark", 0, x + ItemW / 2 - 30, top + 32});
    } else {
        const GameState& s = gs();
        // The opposite of the test in act. A Selected card is left out because ShopSubtotal
        // already holds its price, which would count twice.
        const bool dear = CurrentImage == Open && Price + s.ShopSubtotal > s.Gold;
        list.text(marked(supply::text(supply::priceLine(Price), x, top + 153, dear ? supply::priceRed : supply::ink, 18),
                         dear ? Mark::Cross : Mark::None));
    }
    const double spacing = 18 * text_size::factor(game());
    for (int i = 0; i < 3; ++i) {
        DrawText d = supply::text(std::string(row_.description[i]), x, top + 177 + spacing * i, supply::dimInk, 15);
        d.fit = true;
        d.lineWidth = ItemW - 16;
        list.text(d);
    }
}

UpgradesConfirm::UpgradesConfirm(Game& game, double x, double y) : ShopConfirm(game, "shopConfirmButton2", x, y) {}

void UpgradesConfirm::act() {
    GameState& s = gs();
    const double total = selectionTotal<UpgradeItem>(rt());
    if (!supply::payFromGold(s, total)) return;
    services().sound().play(sfx::ShopBuy);
    // Gathered before anything is made or destroyed, because the next loop changes the group
    // walked here.
    std::vector<UpgradeItem*> bought;
    for (Object* o : rt().group(supply::ItemGroup))
        if (auto* item = dynamic_cast<UpgradeItem*>(o); item && item->CurrentImage == Selected) bought.push_back(item);
    for (UpgradeItem* item : bought) {
        const shop::UpgradeRow& row = item->row();
        // Raised before the new card is made, since its onCreate reads this level to find the next
        // offer or Maxed.
        s.*row.level += 1;
        if (row.level == &GameState::Stone) forge::requestNewStone(s);
        // The item is made again for the level now on offer.
        rt().create<UpgradeItem>(game(), row, item->x, item->y);
        item->destroy();
    }
    {
        SaveFile::Batch batch = game().save().batch(s);
        batch.put(&GameState::Gold);
        for (const shop::UpgradeRow& row : shop::upgradeRows()) batch.put(row.level);
    }
    s.ShopSubtotal = 0;
    for (const shop::UpgradeRow& row : shop::upgradeRows()) s.*row.chosen = "";
    catalogue::setBarTimes(s);
}

void buildUpgradesSection(Game& game, Runtime& rt) {
    int i = 0;
    for (const shop::UpgradeRow& row : shop::upgradeRows()) {
        // Fills left to right, then down: the fourth card, i = 3, falls in column 1 and row 1, at
        // x 355 and y 530.
        rt.create<UpgradeItem>(game, row, FirstColumnX + ColumnPitch * (i % Columns), FirstRowY + RowPitch * (i / Columns));
        ++i;
    }
    rt.create<UpgradesConfirm>(game, ConfirmX, ConfirmY);
}

}  // namespace ew
