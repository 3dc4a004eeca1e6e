/*
 * Builds the settings row that tells the player whether the browser will keep the save. The board
 * and its line are separate objects placed from the same top, and the line looks up its wording
 * from the storage's state at each draw, so a changed answer shows without any notice being sent.
 */
#include "core/keeping_row.h"

#include <string>
#include <utility>

#include "core/board_palette.h"
#include "core/game.h"
#include "core/settings_rows.h"

namespace ew {

namespace {

using Keeping = BrowserStorage::Keeping;

constexpr std::pair<Keeping, std::string_view> Texts[] = {
    {Keeping::Asking, "The browser is being asked to keep your forge."},
    {Keeping::Kept, "The browser has agreed to keep your forge: it will not clear it to make room."},
    {Keeping::MayBeCleared,
     "The browser has not agreed to keep your forge: it may clear it to make room. Export a copy now and then."},
    {Keeping::NotSaving, "Nothing is being saved in this tab."},
    {Keeping::SmallStore, "Your forge is kept in the browser's small store only. Export a copy now and then."},
    {Keeping::Unknown, "This browser does not say whether it will keep your forge. Export a copy now and then."},
};

}  // namespace

std::string_view keepingText(Keeping keeping) {
    for (const auto& [k, text] : Texts)
        if (k == keeping) return text;
    // A state with no entry in Texts gives an empty view, so a new Keeping value needs its entry
    // there.
    return {};
}

void buildKeepingRow(Game& game, Runtime& rt, double top) {
    rt.create<SettingsBoard>(game, top, KeepingRowHeight, "Saved in this Browser");
    rt.create<KeepingLine>(game, top);
}

KeepingLine::KeepingLine(Game& game, double top) : GameObject(game, "keepingLine"), top_(top) { layer = 2; }

void KeepingLine::onDraw(DrawList& list) {
    const BrowserStorage* storage = services().browserStorage();
    // Without browser storage the board still stands, but this line draws nothing.
    if (!storage) return;
    DrawText t = textLine(std::string(keepingText(storage->keeping())), 240, top_ + 84, 17, board_palette::Parchment);
    t.valign = VAlign::Middle;
    t.lineWidth = settings_layout::BoardW - 40;
    list.text(t);
}

}  // namespace ew
