#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game_object.h"
#include "forge/weapon_shapes.h"

namespace ew {

// One edge zone of the weapon (kind "edge"): the finger held over it hits it
// once per touch, up to its cap. Slot 0..7 is its place among Edge1..Edge8.
class EdgeZone final : public GameObject {
public:
    static constexpr int ReadyTimer = 0;
    EdgeZone(Game& game, const shapes::Shape& shape, std::size_t slot);

    double LocalSharp = 0;
    double Max = 1;
    int Maxed = 0;
    int Cooldown = 0;
    int PressedAlready = 0;
    int Ready = 0;
    double Difference = 0;
    double ModifiedSharpPerSwipe = 0;

    std::size_t slot() const { return slot_; }
    // The cap, given by the grade display; the zone checks itself only once it has one.
    void setCap(double cap);
    bool hasCap() const { return capSet_; }
    // The regular check for a zone that reached its cap (by a load, the apprentice).
    void checkMaxed();

    void onCreate() override;
    void onStep() override;
    void onTimer(int slot) override;
    void onHeld() override;
    void onReleaseAnywhere() override;

private:
    void hit();
    void markMaxed();
    const shapes::Shape& shape_;
    std::size_t slot_;
    bool capSet_ = false;
};

// The spark of one hit; when it has played, its zone may be hit again.
class Spark final : public GameObject {
public:
    Spark(Game& game, const EdgeZone& zone);
    void onAnimationEnd() override;

private:
    std::uint64_t zone_;
};

// Played over a zone for each hit while a bonus is active.
class EnhanceAnimation final : public GameObject {
public:
    EnhanceAnimation(Game& game, double x, double y);
    void onAnimationEnd() override { destroy(); }
};

// The floating "+N" of one hit.
class FadeSharp final : public GameObject {
public:
    FadeSharp(Game& game, double sharp);
    double Sharp;
    void onCreate() override;
    void onStep() override;
    void onDraw(DrawList& list) override;
};

namespace forge {
// The live zones in slot order.
std::vector<EdgeZone*> edgeZones(Runtime& rt);
}  // namespace forge

}  // namespace ew
