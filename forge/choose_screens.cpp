/*
 * Lets the player pick a weapon type and then a metal, and turns the pair into the weapon on the
 * anvil. A tap on a card writes the choice into the shared game state and sets the look of the
 * confirm button, which decides from that state and not from the cards. The type has to come
 * first: its bar count, left in ChosenBarsNeeded, is what each metal card measures its stock
 * against when created. Confirming the metal leads to the smith screen, takes the bars and saves
 * the new weapon.
 */
#include "forge/choose_screens.h"

#include "core/game.h"
#include "core/ledger.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/text_size.h"
#include "forge/forge_common.h"
#include "forge/grade_display.h"
#include "forge/weapon_shapes.h"
#include "forge/weapon_slot.h"

namespace ew {

namespace {
// Also the frames of the card sprites: onDraw passes CurrentImage on as the frame.
constexpr int Available = 0, Selected = 1, Locked = 2;

constexpr const char* typeKinds[] = {"knifeChoose",     "spadeChoose",      "woodAxeChoose",
                                     "rapierChoose",    "arrowheadsChoose", "broadswordChoose",
                                     "battleaxeChoose", "halberdChoose",    "greatswordChoose"};
constexpr const char* metalKinds[] = {"copperBarButtonChoose",    "bronzeBarButtonChoose",
                                      "ironBarButtonChoose",      "steelBarButtonChoose",
                                      "darksteelBarButtonChoose", "mithrilBarButtonChoose",
                                      "starmetalBarButtonChoose"};

}  // namespace

// Both tables follow the catalogue's numbering, which starts at 1: type 1 is entry 0, metal
// quality 7 is entry 6. A new type or metal needs its entry there, or the index runs past the end.
const char* typeButtonKind(const WeaponType& type) { return typeKinds[type.number - 1]; }
const char* metalButtonKind(const Metal& metal) { return metalKinds[metal.quality - 1]; }

void setConfirmLook(Runtime& rt, int frame) {
    if (Object* c = rt.find("confirmButton")) c->frame = frame;
}

// --- the family

ChoiceButton::ChoiceButton(Game& game, std::string kind, double x_, double y_) : Button(game, std::move(kind)) {
    x = x_;
    y = y_;
    pressedLook = false;
    joinGroup(groups::Items);
}

// The caller's own card is reset too, so Selected must be set after this call. The cast skips
// members of the group that are not choice cards.
void ChoiceButton::resetFamily() {
    for (Object* o : rt().group(groups::Items))
        if (auto* c = dynamic_cast<ChoiceButton*>(o)) c->CurrentImage = Available;
}

// --- types

TypeChoose::TypeChoose(Game& game, const WeaponType& type, double x, double y)
    : ChoiceButton(game, typeButtonKind(type), x, y), type_(type) {
    w = 140;
    h = 170;
    sprite = kind();
}

// A type without a blueprint field is never locked; otherwise 0 in that field locks it.
bool TypeChoose::locked() const { return type_.blueprint && gs().*type_.blueprint == 0; }

void TypeChoose::onCreate() {
    gs().TypeChosen = "";
    // Run at once, so a locked card does not start out looking available.
    onStep();
}

// Puts back the lock that resetFamily wipes, and frees a card once its blueprint field is no
// longer 0.
void TypeChoose::onStep() {
    if (locked()) CurrentImage = Locked;
    else if (CurrentImage == Locked) CurrentImage = Available;
}

// A tap selects, a second tap takes the choice back, and a tap on a locked card explains the lock
// and drops whatever was chosen before.
void TypeChoose::act() {
    GameState& s = gs();
    if (CurrentImage == Available) {
        s.TypeChosen = std::string(type_.code);
        resetFamily();
        CurrentImage = Selected;
        setConfirmLook(rt(), 0);
        s.ChosenBarsNeeded = type_.bars;
    } else if (CurrentImage == Selected) {
        if (type_.number == 1 && s.TutorialStep == 4) return;
        s.TypeChosen = "";
        CurrentImage = Available;
        setConfirmLook(rt(), 2);
        s.ChosenBarsNeeded = 0;
    } else {
        openOkBox(game(), "To make this you'll need to", "buy the appropriate plan", "at the Olde Shoppe in Town.");
        resetFamily();
        s.TypeChosen = "";
        setConfirmLook(rt(), 2);
        s.ChosenBarsNeeded = 0;
    }
}

void TypeChoose::onDraw(DrawList& list) {
    list.sprite({sprite, CurrentImage, x, y, 1, 1, 0, 1, colours::white});
    // Larger words take the two lines a little apart.
    const double apart = (text_size::factor(game()) - 1) * 16;
    // At a text factor of 1.25 apart is 4: the name rises from y + 46 to y + 42 and the bars line
    // drops from y + 70 to y + 74.
    DrawText name = forge::centredText(std::string(type_.displayName), x, y + 46 - apart);
    name.fit = true;
    // Larger words may come nearer the card's rim before they are made smaller.
    name.lineWidth = text_size::factor(game()) == 1 ? w - 12 : w - 4;
    list.text(name);
    list.text(forge::centredText("Bars: " + wholeNumber(type_.bars), x, y + 70 + apart));
    if (CurrentImage == Locked) list.sprite({"lockMark", 0, x + 46, y - 56, 1, 1, 0, 1, colours::white});
}

// --- metals

MetalChoose::MetalChoose(Game& game, const Metal& metal, double x, double y)
    : ChoiceButton(game, metalButtonKind(metal), x, y), metal_(metal) {
    w = 220;
    h = 130;
    sprite = kind();
    // Any metal with enough bars can be chosen, whatever else is shown.
    activeOnPress = false;
    activeOnRelease = false;
}

void MetalChoose::onCreate() {
    gs().MaterialChosen = "";
    // Exactly enough counts: 5 owned bars serve a type that needs 5.
    enough_ = gs().*metal_.bar >= gs().ChosenBarsNeeded;
}

// A metal short of bars matches neither branch, so its tap changes nothing and an earlier choice
// stands.
void MetalChoose::act() {
    GameState& s = gs();
    if (CurrentImage == Available && enough_) {
        s.MaterialChosen = std::string(metal_.code);
        s.MaterialQualityChosen = metal_.quality;
        resetFamily();
        CurrentImage = Selected;
        setConfirmLook(rt(), 0);
    } else if (CurrentImage == Selected) {
        if (metal_.quality == 1 && s.TutorialStep == 6) return;
        s.MaterialChosen = "";
        s.MaterialQualityChosen = 0;
        CurrentImage = Available;
        setConfirmLook(rt(), 2);
    }
}

void MetalChoose::onDraw(DrawList& list) {
    list.sprite({sprite, CurrentImage, x, y, 1, 1, 0, 1, colours::white});
    // The words sit right of the bars drawn on the card's left, small enough for "Bars needed: 8".
    auto line = [&](std::string text, double dy, Colour colour, Mark mark = Mark::None) {
        DrawText t = forge::centredText(std::move(text), x + 26, y + dy, colour);
        t.size = 20;
        list.text(marked(t, mark));
    };
    line(std::string(metal_.barLabel), -30, forge::textColour);
    line("Amount: " + wholeNumber(gs().*metal_.bar), 0, forge::textColour);
    if (!enough_) line("Bars needed: " + wholeNumber(gs().ChosenBarsNeeded), 30, forge::priceRed, Mark::Cross);
}

// --- confirm

ConfirmButton::ConfirmButton(Game& game, On screen, double x_, double y_)
    : Button(game, "confirmButton"), screen_(screen) {
    x = x_;
    y = y_;
    w = 200;
    h = 72;
    sprite = "confirmButton";
    frame = 2;
    pressOnlyFromNormal = true;
}

bool ConfirmButton::canAct() {
    const GameState& s = gs();
    const WeaponType* type = catalogue::typeByCode(s.TypeChosen);
    if (screen_ == On::Type) return type != nullptr;
    // The weapon is made only whole: a known type, a known metal and the
    // bars that type takes, owned.
    const Metal* metal = catalogue::metalByCode(s.MaterialChosen);
    // The null checks come first because the later terms read through both pointers. Bars and
    // quality must also agree with the chosen codes, so leftovers of another choice do not pass.
    return type && metal && s.ChosenBarsNeeded == type->bars && s.MaterialQualityChosen == metal->quality &&
           s.*metal->bar >= s.ChosenBarsNeeded;
}

void ConfirmButton::act() {
    if (screen_ == On::Type) {
        rt().gotoScreen("material");
        return;
    }
    rt().gotoScreen("smith");
    forgeChosenWeapon();
}

// Relies on canAct having passed: the metal is used without a null check, and the stock stays at
// zero or above only because it was compared there.
void ConfirmButton::forgeChosenWeapon() {
    GameState& s = gs();
    const Metal& metal = *catalogue::metalByCode(s.MaterialChosen);
    s.CurrentWeaponType = s.TypeChosen;
    s.CurrentWeaponMaterial = s.MaterialChosen;
    s.CurrentWeaponMaterialQuality = s.MaterialQualityChosen;
    s.CurrentWeaponGradeQuality = 0;
    s.Mass = s.ChosenBarsNeeded;
    forge::requestNewWeaponSlot(s);
    s.*metal.bar -= s.ChosenBarsNeeded;
    forge::requestGradeMinima(s);
    auto batch = game().save().batch(s);
    batch.put(&GameState::CurrentWeaponType)
        .put(&GameState::CurrentWeaponMaterial)
        .put(&GameState::CurrentWeaponMaterialQuality)
        .put(&GameState::CurrentWeaponGradeQuality)
        .put(&GameState::Mass);
    // Every metal's count goes into the same batch as the weapon, so the bars paid are saved with
    // what they bought.
    for (const Metal& m : catalogue::metals) batch.put(m.bar);
    ledger::countForged(game(), batch, s.CurrentWeaponType);
}

// --- the empty anvil

NewWeaponButton::NewWeaponButton(Game& game, double x_, double y_) : Button(game, "newWeaponButton") {
    x = x_;
    y = y_;
    w = 280;
    h = 84;
    sprite = "newWeaponButton";
}

void NewWeaponButton::act() {
    rt().gotoScreen("type");
}

void NewWeaponButton::onDraw(DrawList& list) {
    Object::onDraw(list);
    // Kept between the board's flourishes, larger text included.
    constexpr double LabelWidth = 214;
    DrawText label = forge::centredText("Forge New Weapon", x, y, forge::plankInk);
    label.lineWidth = LabelWidth;
    label.fit = true;
    list.text(label);
}

}  // namespace ew
