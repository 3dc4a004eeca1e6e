#pragma once
#include "app/art.h"

namespace ew::app {

// Each family of pictures adds its recipes; registerAllArt calls them all.
void addButtonArt(ArtRegistry& art);
void addBoxArt(ArtRegistry& art);
void addIconArt(ArtRegistry& art);
void addBackgroundArt(ArtRegistry& art);
void addWeaponArt(ArtRegistry& art);
void addForgeArt(ArtRegistry& art);
void addMarketArt(ArtRegistry& art);
void addDocksArt(ArtRegistry& art);
void addTutorialArt(ArtRegistry& art);
void addShopArt(ArtRegistry& art);
// After the icons and boxes, whose gem and box it borrows.
void addMineArt(ArtRegistry& art);
void addFurnaceArt(ArtRegistry& art);

}  // namespace ew::app
