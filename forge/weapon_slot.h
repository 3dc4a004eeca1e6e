#pragma once
#include "core/game_object.h"
#include "forge/weapon_shapes.h"

namespace ew {

// Holds the anvil's state: the new-weapon button when it is empty, else the
// forging that builds the weapon.
class WeaponSlot final : public GameObject {
public:
    explicit WeaponSlot(Game& game) : GameObject(game, "weaponSlot") {}
    void onCreate() override;
};

// Carries out the rebuild requests other screens leave for the anvil.
class WeaponSlotController final : public GameObject {
public:
    explicit WeaponSlotController(Game& game) : GameObject(game, "weaponSlotController") {}
    void onStep() override;
};

namespace forge {
// The requests WeaponSlotController carries out at its next step, raised only
// through these. The anvil's slot is made anew (KillWeaponSlot): a new weapon
// was chosen. The weapon leaves the anvil (KillWeapon): it was sold.
void requestNewWeaponSlot(GameState& s);
void requestWeaponRemoval(GameState& s);
}  // namespace forge

// The forging animation of the current type; at its end the weapon is built.
// A stored weapon is built at once, without it.
class WeaponForging final : public GameObject {
public:
    explicit WeaponForging(Game& game) : GameObject(game, "weaponForging") {}
    void onCreate() override;
    void onAnimationEnd() override;
};

// The hammer's strike over the anvil: its animation, then a fading picture.
class Strike final : public GameObject {
public:
    explicit Strike(Game& game) : GameObject(game, "strike") {}
    void onCreate() override;
    void onStep() override;
    void onAnimationEnd() override;

private:
    bool fading_ = false;
};

// The weapon body (kind "<type>Body", family "weaponBody") in its metal's
// look, carrying the grade overlay.
class WeaponBody final : public GameObject {
public:
    WeaponBody(Game& game, const shapes::Shape& shape);
    void onCreate() override;
    const shapes::Shape& shape() const { return shape_; }

private:
    const shapes::Shape& shape_;
};

// The grade drawn on the weapon: the type's overlay at the grade's frame.
class WeaponGradeEffect final : public GameObject {
public:
    WeaponGradeEffect(Game& game, const shapes::Shape& shape, double x, double y);
    void onStep() override;
};

namespace forge {
// Body and zones of the current weapon, with their stored sharpness; nothing
// without a type, or when a body is already on the anvil.
void buildWeapon(Game& game);
// The body, its overlay, the zones and their glows leave the anvil.
void removeWeapon(Runtime& rt);
WeaponBody* weaponBody(Runtime& rt);
}  // namespace forge

}  // namespace ew
