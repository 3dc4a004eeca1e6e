/*
 * Takes a weapon on the anvil from forging to removal. A WeaponSlot puts up either the button for
 * a new weapon or a WeaponForging, which ends in buildWeapon; that creates the body, its grade
 * overlay and the edge zones and loads their sharpness from the save. Other code asks for a new
 * slot or for the weapon's removal by setting flags in the game state, and WeaponSlotController
 * carries them out in its own step.
 */
#include "forge/weapon_slot.h"

#include <string>

#include "core/catalogue.h"
#include "core/game.h"
#include "forge/choose_screens.h"
#include "forge/edge_zone.h"
#include "forge/grade_display.h"
#include "forge/weapon_glow.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr const char* BodyFamily = "weaponBody";
constexpr double ForgingSpeed = 0.1, StrikeSpeed = 0.25, StrikeFadeStep = 0.1;
constexpr int BodyLayer = 1, OverlayLayer = 2, StrikeLayer = 4;

// "knifeBody", "woodAxeBody", ...: the type button's name with Body for Choose.
std::string bodyKind(const shapes::Shape& shape) {
    const WeaponType* type = catalogue::typeByCode(shape.code);
    std::string kind = type ? typeButtonKind(*type) : "weapon";
    return kind.substr(0, kind.size() - std::string("Choose").size()) + "Body";
}

// The saved sharpness under a field's key; a missing value reads as -1 and a
// zone never holds less than 0.
double storedSharp(const SaveFile::Batch& file, NumberField field) {
    const double v = file.number(field, 0);
    return v < 0 ? 0 : v;
}
}  // namespace

void WeaponSlot::onCreate() {
    if (gs().CurrentWeaponType.empty()) rt().create<NewWeaponButton>(game(), shapes::AnvilX, shapes::AnvilY);
    else rt().create<WeaponForging>(game());
}

void WeaponSlotController::onStep() {
    GameState& s = gs();
    // The new slot chooses between button and forging by CurrentWeaponType as it is created, so
    // the type must already be set or cleared when this flag is served. The old button goes too,
    // or two could lie on the anvil.
    if (s.KillWeaponSlot == 1) {
        rt().removeAllOf<WeaponSlot>();
        rt().removeAllOf<NewWeaponButton>();
        // A forging frozen while the weapon was sold must never finish.
        rt().removeAllOf<WeaponForging>();
        rt().create<WeaponSlot>(game());
        s.KillWeaponSlot = 0;
    }
    // Removal takes away the objects and resets the sharpness and grade, but leaves the weapon's
    // type and metal to whoever asked. SharpNeeded becomes 1 rather than 0 because the progress
    // bar divides by it.
    if (s.KillWeapon == 1) {
        forge::removeWeapon(rt());
        s.KillWeapon = 0;
        s.Sharp = 0;
        s.SharpNeeded = 1;
        // The fields of all slots are cleared, not just those the old weapon used, so a next
        // weapon with more zones starts without leftovers.
        for (NumberField f : catalogue::edgeSharpFields) s.*f = 0;
        s.Grade = "F";
        s.EdgesMaxed = 0;
    }
}

void WeaponForging::onCreate() {
    x = shapes::AnvilX;
    y = shapes::AnvilY;
    layer = BodyLayer;
    const shapes::Shape* shape = shapes::shapeOf(gs().CurrentWeaponType);
    // A saved weapon appears at once, without animation or strike. The flag counts for one forging
    // only, so it is cleared here. For an unknown type buildWeapon returns without making
    // anything.
    if (gs().LoadingSavedWeapon == 1 || !shape) {
        gs().LoadingSavedWeapon = 0;
        forge::buildWeapon(game());
        destroy();
        return;
    }
    sprite = shapes::forgingSprite(*shape);
    animationSpeed = ForgingSpeed;
    rt().create<Strike>(game());
}

void WeaponForging::onAnimationEnd() {
    animationSpeed = 0;
    forge::buildWeapon(game());
    destroy();
}

void Strike::onCreate() {
    x = shapes::AnvilX;
    y = shapes::AnvilY;
    layer = StrikeLayer;
    sprite = "strike";
    animationSpeed = StrikeSpeed;
    services().sound().play(sfx::Strike);
}

// The strike picture gives way to a still one, and onStep then takes a tenth of its opacity each
// step, so it is gone after ten.
void Strike::onAnimationEnd() {
    fading_ = true;
    sprite = "strikeFade";
    frame = 0;
    animationSpeed = 0;
}

void Strike::onStep() {
    if (!fading_) return;
    opacity -= StrikeFadeStep;
    // Tenths taken from 1 land a hair either side of 0.
    if (opacity <= 1e-9) destroy();
}

WeaponBody::WeaponBody(Game& game, const shapes::Shape& shape)
    : GameObject(game, bodyKind(shape)), shape_(shape) {
    x = shapes::AnvilX;
    y = shapes::AnvilY;
    layer = BodyLayer;
    // The body's kind differs with the weapon type, so weaponBody() and removeWeapon() find it
    // through this common group instead.
    joinGroup(BodyFamily);
}

void WeaponBody::onCreate() {
    sprite = shapes::bodySprite(shape_);
    const Metal* metal = catalogue::metalByCode(gs().CurrentWeaponMaterial);
    frame = metal ? metal->bodyFrame : 0;
    rt().create<WeaponGradeEffect>(game(), shape_, x, y);
}

WeaponGradeEffect::WeaponGradeEffect(Game& game, const shapes::Shape& shape, double x_, double y_)
    : GameObject(game, "weaponGradeEffect") {
    x = x_;
    y = y_;
    layer = OverlayLayer;
    sprite = shapes::overlaySprite(shape);
    // Called here so that the overlay has the right grade frame before its first regular step.
    onStep();
}

void WeaponGradeEffect::onStep() { frame = gs().CurrentWeaponGradeQuality; }

namespace forge {

void requestNewWeaponSlot(GameState& s) { s.KillWeaponSlot = 1; }
void requestWeaponRemoval(GameState& s) { s.KillWeapon = 1; }

WeaponBody* weaponBody(Runtime& rt) {
    for (Object* o : rt.group(BodyFamily))
        if (auto* b = dynamic_cast<WeaponBody*>(o)) return b;
    return nullptr;
}

void removeWeapon(Runtime& rt) {
    rt.removeAllOf<EdgeZone>();
    rt.removeAllOf<WeaponGlow>();
    for (Object* o : rt.group(BodyFamily)) o->destroy();
    rt.removeAllOf<WeaponGradeEffect>();
    // A raise left waiting goes with its weapon.
    removeGradeGlow(rt);
}

void buildWeapon(Game& game) {
    Runtime& rt = game.runtime();
    GameState& s = game.state();
    const shapes::Shape* shape = shapes::shapeOf(s.CurrentWeaponType);
    // With a body already on the anvil nothing happens, which keeps a second call from doubling
    // the zones.
    if (!shape || weaponBody(rt)) return;

    rt.create<WeaponBody>(game, *shape);
    std::vector<EdgeZone*> zones;
    for (std::size_t i = 0; i < shape->zones.size(); ++i) zones.push_back(&rt.create<EdgeZone>(game, *shape, i));

    {
        const auto file = game.save().batch(s);
        s.Sharp = storedSharp(file, &GameState::Sharp);
        for (EdgeZone* z : zones) {
            // The zone's slot picks the field, so edgeSharpFields needs an entry for each slot of
            // the largest weapon, the greatsword with eight. The value goes both to the game state
            // and to the zone, which must start out equal.
            const NumberField field = catalogue::edgeSharpFields[z->slot()];
            const double v = storedSharp(file, field);
            s.*field = v;
            z->LocalSharp = v;
        }
    }
    s.Edges = static_cast<double>(rt.allOf<EdgeZone>().size());

    // A raise offered for an earlier weapon must not carry over to this one.
    if (GradeDisplay* grade = gradeDisplay(rt)) {
        grade->UpgradeReady = 0;
        grade->GlowDisplayed = 0;
    }
}

}  // namespace forge
}  // namespace ew
