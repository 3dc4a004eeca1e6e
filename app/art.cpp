#include "app/art.h"

#include <algorithm>

#include "app/art_families.h"

namespace ew::app {

void registerAllArt(ArtRegistry& art) {
    addBackgroundArt(art);
    addButtonArt(art);
    addBoxArt(art);
    addIconArt(art);
    addWeaponArt(art);
    addForgeArt(art);
    addMarketArt(art);
    addDocksArt(art);
    addTutorialArt(art);
    addShopArt(art);
    addMineArt(art);
    addFurnaceArt(art);
}

void drawPlaceholder(const SpriteArt& a) {
    const double w = a.width > 0 ? a.width : 48, h = a.height > 0 ? a.height : 48;
    DrawRect box;
    box.x = -w / 2;
    box.y = -h / 2;
    box.w = w;
    box.h = h;
    box.radius = std::min({10.0, w / 4, h / 4});
    box.fill = {44, 46, 54, 230};
    box.fillBottom = {32, 33, 40, 230};
    box.outline = {200, 204, 214, 150};
    box.outlineWidth = 1;
    a.paint.rect(box);
    // The name, faint, so a screen still waiting for its art can be read.
    // A rough width of DejaVu Sans: six tenths of the size per character.
    const double size = std::min(std::min(h * 0.3, 13.0), (w - 8) / (0.6 * double(a.name.size())));
    if (size >= 8) {
        DrawText label;
        label.text = a.name;
        label.size = size;
        label.colour = {200, 204, 214, 140};
        label.align = Align::Centre;
        label.valign = VAlign::Middle;
        a.paint.text(label);
    }
}

}  // namespace ew::app
