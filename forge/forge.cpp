#include "forge/forge.h"

#include "core/game.h"
#include "core/gem_uses.h"
#include "core/message_box.h"
#include "forge/apprentice_control.h"
#include "forge/bonus.h"
#include "forge/choose_screens.h"
#include "forge/docks.h"
#include "forge/gem_purchase.h"
#include "forge/grade_display.h"
#include "forge/sprites.h"
#include "forge/stone_display.h"
#include "forge/tutorial_control.h"
#include "forge/tutorial_steps.h"
#include "forge/weapon_glow.h"
#include "forge/weapon_shapes.h"
#include "forge/weapon_slot.h"

namespace ew {

namespace {

// Where things stand on the smith screen (480 x 800; the gold bar takes the
// top 48, the back button the bottom-left corner).
constexpr double StoneX = 92, StoneY = 105;
constexpr double BadgeX = 400, BadgeY = 110, SharpBarY = 180;
constexpr double QuickX = 400, QuickY = 740;
constexpr double ArmRestX = 400, ArmRestY = 600;
constexpr double ConfirmX = 350, ConfirmY = 745;
constexpr double BackToSmithX = 360, BackToSmithY = 750;

class Anvil final : public GameObject {
public:
    explicit Anvil(Game& game) : GameObject(game, "anvil") {
        x = shapes::AnvilX;
        y = shapes::AnvilY;
        sprite = "anvil";
    }
};

void buildSmith(Game& g, Runtime& rt) {
    rt.create<Anvil>(g);
    rt.create<WeaponSlotController>(g);
    rt.create<WeaponSlot>(g);
    rt.create<GradeDisplay>(g, BadgeX, BadgeY);
    rt.create<SharpBar>(g, BadgeX, SharpBarY);
    rt.create<StoneDisplay>(g, StoneX, StoneY);
    rt.create<BonusQuickButton>(g, QuickX, QuickY);
    rt.create<Arm>(g, ArmRestX, ArmRestY);
}

void buildType(Game& g, Runtime& rt) {
    // Three rows of three, in catalogue order.
    for (const WeaponType& t : catalogue::types) {
        const int i = t.number - 1;
        rt.create<TypeChoose>(g, t, 85 + 155.0 * (i % 3), 215 + 185.0 * (i / 3));
    }
    rt.create<ConfirmButton>(g, ConfirmButton::On::Type, ConfirmX, ConfirmY);
}

void buildMaterial(Game& g, Runtime& rt) {
    // Two columns, four rows.
    for (const Metal& m : catalogue::metals) {
        const int i = m.quality - 1;
        rt.create<MetalChoose>(g, m, 125 + 230.0 * (i % 2), 150 + 140.0 * (i / 2));
    }
    rt.create<ConfirmButton>(g, ConfirmButton::On::Material, ConfirmX, ConfirmY);
}

}  // namespace

void installForge(Game& game) {
    registerForgeSprites(game.runtime().sprites());
    ScreenContents& contents = game.contents();
    contents.add("smith", buildSmith);
    contents.add("type", buildType);
    contents.add("material", buildMaterial);
    for (const char* docks : {"gemSeller", "importer"})
        contents.add(docks, [](Game& g, Runtime& rt) { rt.create<BonusToSmith>(g, BackToSmithX, BackToSmithY); });
    forge::installDocks(contents);
    game.boxes().addGemUse(std::string(gem_uses::StoneEnhance), forge::addBoughtEnhancement);
    // The apprentice checker and the tutorial controller live across screens
    // from start-up on, and on phones the store's side of the gem packs.
    game.addLoadedStep([](Game& g) {
        g.runtime().create<ApprenticeControl>(g);
        g.runtime().create<TutorialControl>(g);
        if (g.services().isPhone()) g.runtime().create<GemPurchases>(g);
    });
    // What a step's page silenced stays so for whatever is made under it.
    game.runtime().addCreationWatch([&game](Object& made) {
        if (game.state().TutorialStep > tutorial::LastStep) return;
        if (auto* control = game.runtime().firstOf<TutorialControl>()) control->objectMade(made);
    });
    // Back from the background, both start afresh.
    game.addResumeStep([](Game& g) {
        forge::requestApprenticeRemake(g.state());
        forge::requestTutorialRemake(g.state());
    });
}

}  // namespace ew
