#pragma once
// Drawing a weapon from the shape table the edge zones come from, so what is
// drawn and what the finger hits are the same.
#include "app/art_kit.h"
#include "forge/weapon_shapes.h"

namespace ew::app::weapons {

std::vector<Point> outlineOf(const shapes::Part& part);
bool isMetal(shapes::PartKind kind);
// The whole body in the metal of body frame 0..6, centred on the origin.
void body(Painter& p, const shapes::Shape& s, int metalFrame);
// The body's metal parts filled flat, for glows and silhouettes.
void silhouette(Painter& p, const shapes::Shape& s, Colour colour);
// The colours of a grade, by quality 0 (F) .. 8 (AA): the badge's face and its gem.
struct GradeLook {
    Colour face, rim, gem;
};
GradeLook gradeLook(int quality);
// A bar of metal w wide, standing on its long side, centred on (cx, cy).
void ingot(Painter& p, double cx, double cy, double w, const shapes::MetalLook& m);

}  // namespace ew::app::weapons
