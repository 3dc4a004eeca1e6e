/*
 * Turns each scene function into a recipe: the origin moves from the picture's centre to its
 * top-left corner and a 480 x 800 canvas is stretched to the asked size, so scenes can use fixed
 * coordinates.
 */
#include "app/art_backgrounds.h"

#include <string>

#include "app/art_families.h"

namespace ew::app {

void addScene(ArtRegistry& art, const char* screen, Scene scene) {
    art.add(std::string("background_") + screen, [scene](const SpriteArt& a) {
        Painter::Saved saved(a.paint);
        const double w = a.width > 0 ? a.width : 480, h = a.height > 0 ? a.height : 800;
        a.paint.translate(-w / 2, -h / 2);
        a.paint.scale(w / 480, h / 800);
        scene(a.paint);
    });
}

void addBackgroundArt(ArtRegistry& art) {
    addSmithyScenes(art);
    addTownScenes(art);
    addTradeScenes(art);
    addMineScenes(art);
}

}  // namespace ew::app
