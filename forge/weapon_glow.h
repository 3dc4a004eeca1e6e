#pragma once
#include <cstdint>
#include <string>

#include "core/game_object.h"
#include "forge/weapon_shapes.h"

namespace ew {

class EdgeZone;

// The glow of one maxed zone, drawn over the weapon body. Each starts at a
// quarter speed; the first one made draws a new common speed at each of its
// ends, and every glow takes that speed at its own ends, so they pulse alike.
class WeaponGlow final : public GameObject {
public:
    static constexpr int PictureTimer = 0;
    WeaponGlow(Game& game, const EdgeZone& zone, const shapes::Shape& shape, double x, double y);
    std::uint64_t Parent;
    int Primary = 0;
    void onCreate() override;
    void onTimer(int slot) override;
    void onAnimationEnd() override;

private:
    std::string picture_;
};

// The progress inside the current grade, under the badge.
class SharpBar final : public GameObject {
public:
    SharpBar(Game& game, double x, double y);
    void onDraw(DrawList& list) override;
};

// The smith's arm with the whetstone, following the finger wherever it is
// not on a control: a tap on the grade or a button leaves it on the blade.
class Arm final : public GameObject {
public:
    Arm(Game& game, double x, double y);
    void onStep() override;

private:
    bool onControl(double px, double py) const;
};

}  // namespace ew
