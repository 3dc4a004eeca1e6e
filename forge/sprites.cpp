#include "forge/sprites.h"

#include <string>

#include "core/catalogue.h"
#include "forge/choose_screens.h"
#include "forge/weapon_shapes.h"

namespace ew {

namespace {

// Frame counts fix how long each effect plays at its speed.
constexpr int MetalFrames = 7, GradeFrames = 9, ForgingFrames = 10, GlowFrames = 8;

const NamedSprite pictures[] = {
    {"anvil", {1, 320, 180}},
    // sharpening
    {"spark", {6, 80, 80}},
    {"enhanceAnimation", {8, 110, 110}},
    {"strike", {6, 220, 220}},
    {"strikeFade", {1, 220, 220}},
    {"arm", {2, 110, 150}},  // 0 resting, 1 pressing; the whetstone at the centre
    {"sharpBarFrame", {1, 92, 22}},
    {"sharpBar", {1, 90, 20}},  // drawn stretched from its left end
    // grades: badge frames F, D, C, B, A, AD, AC, AB, AA
    {"gradeBadge", {GradeFrames, 96, 96}},
    {"gradeFlash", {8, 140, 140}},
    {"upgradeFlash", {10, 420, 600}},
    // stone and bonus: stone frames Rough Sandstone .. Finishing Diamond
    {"stone", {9, 120, 80}},
    {"bonusBarFrame", {1, 91, 22}},
    {"bonusBar", {1, 90, 20}},  // drawn stretched from its left end
    {"dailyGlow", {8, 150, 150}},
    {"bonusQuickButton", {3, 120, 90}},
    {"bonusToSmith", {3, 170, 72}},
    // forging screens
    {"newWeaponButton", {3, 280, 84}},
    {"confirmButton", {3, 200, 72}},
    {"lockMark", {1, 40, 48}},
    // the docks: the tab strip (0 gem seller, 1 importer), the tabs (0 own
    // screen, 1 the other), the offers (0 idle, 1 selected), the importer's
    // two items (buy: 0 normal, 1 pressed; daily: 0 claimable, 1 waiting)
    {"tabsDocks", {2, 480, 72}},
    {"gemSellerButton", {2, 224, 56}},
    {"importerButton", {2, 224, 56}},
    {"gemBuyButtonGold", {2, 440, 116}},
    {"gemBuyButton1", {2, 440, 116}},
    {"gemBuyButton2", {2, 440, 116}},
    {"docksConfirmButton", {3, 200, 72}},
    {"stoneEnhanceBuy", {2, 440, 190}},
    {"stoneEnhanceDaily", {2, 440, 190}},
    {"alertMark", {1, 36, 36}},
    // the tutorial's arrow pointing down at what to touch
    {"tutorialArrow", {1, 48, 56}},
};

}  // namespace

void registerForgeSprites(SpriteCatalogue& sprites) {
    sprites.define(pictures);
    // The type buttons show the type's weapon; the metal buttons a bar of the metal.
    for (const WeaponType& t : catalogue::types) sprites.define(typeButtonKind(t), {3, 140, 170});
    for (const Metal& m : catalogue::metals) sprites.define(metalButtonKind(m), {3, 220, 130});
    // The glow over the badge while a raise waits, one picture per grade.
    for (const GradeInfo& g : catalogue::grades) sprites.define("gradeGlow_" + std::string(g.letter), {8, 140, 140});
    for (const shapes::Shape& s : shapes::allShapes()) {
        const SpriteInfo size{1, s.width, s.height};
        sprites.define(shapes::bodySprite(s), {MetalFrames, size.width, size.height});
        sprites.define(shapes::overlaySprite(s), {GradeFrames, size.width, size.height});
        sprites.define(shapes::forgingSprite(s), {ForgingFrames, size.width, size.height});
        for (std::size_t z = 0; z < s.zones.size(); ++z)
            sprites.define(shapes::glowSprite(s, z), {GlowFrames, size.width, size.height});
    }
}

}  // namespace ew
