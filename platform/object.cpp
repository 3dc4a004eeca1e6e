/*
 * Implements the timers, group membership, touch test and default picture that objects share.
 */
#include "platform/object.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace ew {

void Object::setTimer(int slot, int frames) {
    // A timer set to 0 would never fire; the next frame is the soonest.
    timers_.at(static_cast<std::size_t>(slot)) = frames < 0 ? -1 : std::max(frames, 1);
}

// Rounds to the nearest frame; a positive time below half a frame rounds to 0, which setTimer()
// raises to 1.
void Object::setTimerSeconds(int slot, double seconds) {
    setTimer(slot, static_cast<int>(std::lround(seconds * Runtime::FramesPerSecond)));
}

void Object::joinGroup(const std::string& group) {
    if (!inGroup(group)) groups_.push_back(group);
}

bool Object::inGroup(const std::string& group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

bool Object::contains(double px, double py) const {
    // Points on the edge count as inside; a box without width or height is never hit.
    return w > 0 && h > 0 && std::abs(px - x) <= w / 2 && std::abs(py - y) <= h / 2;
}

void Object::onDraw(DrawList& list) {
    if (sprite.empty()) return;
    list.sprite({sprite, pictureFrame(), x, y, scale, scale, angle, opacity, tint});
}

}  // namespace ew
