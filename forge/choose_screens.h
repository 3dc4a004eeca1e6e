#pragma once
#include "core/button.h"
#include "core/catalogue.h"

namespace ew {

// A selectable item of the type and material screens (family shoppyButtons),
// drawing its own state: 0 available, 1 selected, 2 locked.
class ChoiceButton : public Button {
public:
    ChoiceButton(Game& game, std::string kind, double x, double y);
    int CurrentImage = 0;

protected:
    // Every item of the family back to available; locked ones lock again next frame.
    void resetFamily();
};

// One weapon type on the type screen.
class TypeChoose final : public ChoiceButton {
public:
    TypeChoose(Game& game, const WeaponType& type, double x, double y);
    void onCreate() override;
    void onStep() override;
    void onDraw(DrawList& list) override;

protected:
    void act() override;

private:
    bool locked() const;
    const WeaponType& type_;
};

// One metal on the material screen; it notes once whether its bars suffice.
class MetalChoose final : public ChoiceButton {
public:
    MetalChoose(Game& game, const Metal& metal, double x, double y);
    void onCreate() override;
    void onDraw(DrawList& list) override;

protected:
    void act() override;

private:
    const Metal& metal_;
    bool enough_ = false;
};

// The confirm button of either screen: disabled until something is chosen.
class ConfirmButton final : public Button {
public:
    enum class On { Type, Material };
    ConfirmButton(Game& game, On screen, double x, double y);

protected:
    bool canAct() override;
    void act() override;

private:
    void forgeChosenWeapon();
    On screen_;
};

// "Forge New Weapon" on the empty anvil.
class NewWeaponButton final : public Button {
public:
    NewWeaponButton(Game& game, double x, double y);
    void onDraw(DrawList& list) override;

protected:
    void act() override;
};

// The confirm button of the shown screen takes the given look.
void setConfirmLook(Runtime& rt, int frame);
// The kind names of the type and metal buttons, in catalogue order.
const char* typeButtonKind(const WeaponType& type);
const char* metalButtonKind(const Metal& metal);

}  // namespace ew
