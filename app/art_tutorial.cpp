// The tutorial's arrow over what to touch, bright enough to read on any screen.
#include "app/art_kit.h"

namespace ew::app {

namespace {

using namespace kit;

constexpr Colour ringGold{255, 214, 90, 255};

void arrow(const SpriteArt& a) {
    Painter& p = a.paint;
    const double w = a.width, h = a.height;
    const std::vector<Point> shape{{-w * 0.2, -h / 2}, {w * 0.2, -h / 2}, {w * 0.2, 0},     {w / 2, 0},
                                   {0, h / 2},         {-w / 2, 0},       {-w * 0.2, 0}};
    {
        Painter::Saved saved(p);
        p.translate(2, 3);
        polygonAny(p, shape, alpha(pal::shadow, 0.45));
    }
    polygonAny(p, shape, ringGold);
    outline(p, shape, pal::goldDeep, 2);
}

}  // namespace

void addTutorialArt(ArtRegistry& art) {
    art.add("tutorialArrow", arrow);
}

}  // namespace ew::app
