/*
 * Registers the builders that put the table's common pieces on each screen.
 */
#include "core/screens_layout.h"

#include <string>

#include "core/game.h"
#include "core/gold_display.h"
#include "core/message_box.h"
#include "core/navigation.h"

namespace ew {

void installScreens(ScreenContents& contents) {
    for (const Screen& layout : screenTable()) {
        // The captured reference outlives the loop, as it names a row of the static table.
        contents.add(layout.name, [&layout](Game& g, Runtime& rt) {
            rt.create<Background>(g, layout.name);
            if (layout.goldBar) rt.create<GoldDisplay>(g);
            if (layout.backButton) makeBackButton(g);
            for (const PlacedButton& b : layout.buttons) makeNavigation(g, b.kind, b.x, b.y);
        });
    }
    // Added second, so the box opens after the background is made.
    contents.add("info", [](Game& g, Runtime&) { openInfoBox(g).forRoom = true; });
}

}  // namespace ew
