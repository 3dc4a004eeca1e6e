#pragma once
// The screens' backgrounds, one scene each, drawn with the canvas's top-left
// corner as origin (480 x 800).
#include "app/art_scenery.h"

namespace ew::app {

using Scene = void (*)(Painter&);
// Registers "background_<screen>" as the scene, with its origin moved.
void addScene(ArtRegistry& art, const char* screen, Scene scene);

void addSmithyScenes(ArtRegistry& art);
void addTownScenes(ArtRegistry& art);
void addTradeScenes(ArtRegistry& art);
void addMineScenes(ArtRegistry& art);

}  // namespace ew::app
