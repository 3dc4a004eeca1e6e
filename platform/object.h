#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/draw_list.h"

namespace ew {

class Runtime;

// One thing on a screen: it draws itself, runs its per-frame and timer
// handlers and reacts to touches. The runtime owns it; handlers reach the
// runtime through rt().
class Object {
public:
    static constexpr int TimerSlots = 12;

    explicit Object(std::string kind) : kind_(std::move(kind)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& kind() const { return kind_; }
    std::uint64_t serial() const { return serial_; }
    Runtime& rt() const { return *runtime_; }

    // Centre and size of the touch box, in logical pixels.
    double x = 0, y = 0, w = 0, h = 0;
    // Drawn above objects of a lower layer; creation order within a layer.
    int layer = 0;
    bool visible = true;
    // Stays across screen changes for the whole run (only a restart ends it).
    bool persistent = false;
    // A box's frame: a touch at a point it covers reaches no object of a
    // lower layer, whatever happens to the frame during that touch.
    bool coversBelow = false;

    // The fields every tappable object carries.
    int Pressed = 0;
    int Active = 1;

    // Picture: a sprite of the catalogue, its frame, and the animation speed as
    // frames of the picture per game frame.
    std::string sprite;
    double frame = 0;
    double animationSpeed = 0;
    double opacity = 1;
    double scale = 1;
    double angle = 0;
    Colour tint = colours::white;

    bool alive() const { return alive_; }
    // Removal is deferred to the end of the frame; a removed object gets no
    // more handlers from now on.
    void destroy() { alive_ = false; }

    // Frame timers: set to N, the timer fires after N frames; -1 is off.
    void setTimer(int slot, int frames);
    void setTimerSeconds(int slot, double seconds);
    int timer(int slot) const { return timers_.at(static_cast<std::size_t>(slot)); }

    void joinGroup(const std::string& group);
    bool inGroup(const std::string& group) const;

    bool contains(double px, double py) const;
    int pictureFrame() const { return static_cast<int>(frame); }

    // Handlers.
    virtual void onCreate() {}
    virtual void onStep() {}
    virtual void onTimer(int /*slot*/) {}
    virtual void onPress() {}
    virtual void onRelease() {}          // released over the object
    virtual void onReleaseAnywhere() {}  // every release, after the one over it
    virtual void onHeld() {}             // every frame the finger is down over it
    virtual void onAnimationEnd() {}
    virtual void onScreenEnd() {}
    // The game is being sent to the background (or quit): the last chance to
    // write what the object keeps in memory only.
    virtual void onBackground() {}
    // The default draws the sprite at the object's centre.
    virtual void onDraw(DrawList& list);

private:
    friend class Runtime;
    std::string kind_;
    std::uint64_t serial_ = 0;
    Runtime* runtime_ = nullptr;
    bool alive_ = true;
    std::array<int, TimerSlots> timers_{[] {
        std::array<int, TimerSlots> t{};
        t.fill(-1);
        return t;
    }()};
    std::vector<std::string> groups_;
};

}  // namespace ew
