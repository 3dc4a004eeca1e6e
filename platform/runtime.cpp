#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ew {

namespace {
// A screen whose creation keeps asking for another screen would loop forever.
constexpr int MaxChangesPerFrame = 32;
}  // namespace

Runtime::Runtime() = default;
Runtime::~Runtime() = default;

void Runtime::defineScreen(const std::string& name, Builder build, bool kept) {
    screens_[name] = ScreenDef{std::move(build), kept};
}

void Runtime::start() {
    pendingRestart_ = true;
    applyPending();
}

void Runtime::gotoScreen(const std::string& name) { pendingScreen_ = name; }

void Runtime::restart() { pendingRestart_ = true; }

void Runtime::adopt(std::unique_ptr<Object> obj) {
    obj->runtime_ = this;
    obj->serial_ = nextSerial_++;
    Object* raw = obj.get();
    objects_.push_back(std::move(obj));
    raw->onCreate();
    for (const auto& watch : creationWatches_)
        if (raw->alive_) watch(*raw);
}

std::vector<Object*> Runtime::snapshot() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o->alive_) out.push_back(o.get());
    return out;
}

std::vector<Object*> Runtime::objects() const { return snapshot(); }

std::vector<Object*> Runtime::keptObjects(const std::string& screen) const {
    std::vector<Object*> out;
    if (auto it = frozen_.find(screen); it != frozen_.end())
        for (const auto& o : it->second)
            if (o->alive_) out.push_back(o.get());
    return out;
}

std::vector<Object*> Runtime::all(const std::string& kind) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o->alive_ && o->kind_ == kind) out.push_back(o.get());
    return out;
}

Object* Runtime::find(const std::string& kind, std::size_t index) const {
    for (const auto& o : objects_)
        if (o->alive_ && o->kind_ == kind && index-- == 0) return o.get();
    return nullptr;
}

void Runtime::removeAll(const std::string& kind) {
    for (Object* o : all(kind)) o->destroy();
}

std::vector<Object*> Runtime::group(const std::string& name) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o->alive_ && o->inGroup(name)) out.push_back(o.get());
    return out;
}

void Runtime::touchPress(double x, double y) { touches_.push_back({Touch::Press, x, y}); }
void Runtime::touchMove(double x, double y) { touches_.push_back({Touch::Move, x, y}); }
void Runtime::touchRelease(double x, double y) { touches_.push_back({Touch::Release, x, y}); }

void Runtime::enterBackground() {
    if (background_) return;
    background_ = true;
    // A finger down ends as a release away from every object, so nothing
    // comes back from the background pressed or marked as touched; touches
    // not yet delivered are lost with the processor, as on a phone.
    touches_.clear();
    fingerIgnored_ = false;
    if (fingerDown_) {
        fingerDown_ = false;
        for (Object* o : snapshot())
            if (o->alive_) o->onReleaseAnywhere();
    }
    for (Object* o : snapshot())
        if (o->alive_) o->onBackground();
    if (onBackground_) onBackground_();
}

void Runtime::enterForeground() {
    if (!background_) return;
    background_ = false;
    returnedFromBackground_ = true;
    if (onForeground_) onForeground_();
}

void Runtime::frame() {
    ++frames_;
    if (background_) return;
    pausedReport_ = returnedFromBackground_;
    returnedFromBackground_ = false;

    // What arrived since the last frame: the platform's replies, then the
    // touches in order, until one of them asks for a restart. Once a screen
    // change is asked for, the frame's later touches were aimed at a screen
    // that is going: they reach no one.
    if (pump_) pump_();
    while (!touches_.empty() && !pendingRestart_) {
        Touch t = touches_.front();
        touches_.pop_front();
        const bool ignored = fingerIgnored_ && t.kind != Touch::Press;
        if (pendingScreen_ || ignored) dropTouch(t);
        else deliverTouch(t);
    }

    // A restart ends the old run at once: none of its objects' handlers runs
    // again, so nothing of it can write after the handler that asked.
    if (!pendingRestart_) runHandlers();

    // The picture, made anew once every handler has had its say, lowest
    // layer first so that what lies above is drawn over what lies below.
    drawList_.clear();
    std::vector<Object*> order = snapshot();
    std::stable_sort(order.begin(), order.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    for (Object* o : order)
        if (o->alive_ && o->visible) o->onDraw(drawList_);
    if (drawFinish_) drawFinish_(drawList_);

    // What was destroyed during the frame is deleted only now, so no handler
    // of this frame was left holding a deleted object.
    removeDead();

    // A screen change or restart asked for during the frame comes last: the
    // old screen has finished its frame and drawn it before it ends.
    applyPending();
}

int Runtime::coverAt(const std::vector<Object*>& objects, double x, double y) {
    int cover = std::numeric_limits<int>::min();
    for (const Object* o : objects)
        if (o->alive_ && o->coversBelow && o->contains(x, y)) cover = std::max(cover, o->layer);
    return cover;
}

void Runtime::runHandlers() {
    // A finger that stays down keeps working on what lies under it.
    if (fingerDown_) {
        const std::vector<Object*> live = snapshot();
        const int cover = coverAt(live, touchX_, touchY_);
        for (Object* o : live)
            if (o->alive_ && !pendingRestart_ && o->layer >= cover && o->contains(touchX_, touchY_)) o->onHeld();
    }

    // Timers fire before the per-frame handlers, which see their outcome in
    // the same frame.
    for (Object* o : snapshot())
        for (int slot = 0; slot < Object::TimerSlots; ++slot) {
            int& t = o->timers_[static_cast<std::size_t>(slot)];
            if (!o->alive_ || pendingRestart_ || t <= 0) continue;
            if (--t == 0) {
                t = -1;
                o->onTimer(slot);
            }
        }

    // Each object's own work of the frame.
    for (Object* o : snapshot())
        if (o->alive_ && !pendingRestart_) o->onStep();

    // Pictures move on last, so an animation-end handler sees the frame's
    // work done.
    for (Object* o : snapshot())
        if (o->alive_ && !pendingRestart_) advanceAnimation(*o);
}

void Runtime::deliverTouch(const Touch& t) {
    touchX_ = t.x;
    touchY_ = t.y;
    switch (t.kind) {
        case Touch::Press: {
            fingerDown_ = true;
            fingerIgnored_ = false;
            const std::vector<Object*> live = snapshot();
            const int cover = coverAt(live, t.x, t.y);
            for (Object* o : live)
                if (o->alive_ && !pendingRestart_ && o->layer >= cover && o->contains(t.x, t.y)) o->onPress();
            break;
        }
        case Touch::Move:
            break;
        case Touch::Release: {
            fingerDown_ = false;
            // One list for both passes: an object made by the release over
            // something does not see that same release. What a frame covers
            // is settled first: a box closed by this release still covers it.
            std::vector<Object*> live = snapshot();
            const int cover = coverAt(live, t.x, t.y);
            for (Object* o : live)
                if (o->alive_ && !pendingRestart_ && o->layer >= cover && o->contains(t.x, t.y)) o->onRelease();
            for (Object* o : live)
                if (o->alive_ && !pendingRestart_) o->onReleaseAnywhere();
            break;
        }
    }
}

// A dropped press leaves its finger ignored up to its release, wherever
// that lands; a dropped release of a finger that was delivered ends it away
// from every object, so nothing stays pressed on a kept screen.
void Runtime::dropTouch(const Touch& t) {
    switch (t.kind) {
        case Touch::Press:
            fingerIgnored_ = true;
            break;
        case Touch::Move:
            break;
        case Touch::Release:
            if (!fingerIgnored_ && fingerDown_) {
                fingerDown_ = false;
                for (Object* o : snapshot())
                    if (o->alive_ && !pendingRestart_) o->onReleaseAnywhere();
            }
            fingerIgnored_ = false;
            break;
    }
}

void Runtime::advanceAnimation(Object& o) {
    if (o.animationSpeed == 0 || o.sprite.empty()) return;
    const double frames = sprites_.frames(o.sprite);
    o.frame += o.animationSpeed;
    if (o.frame >= frames || o.frame < 0) {
        o.frame = std::fmod(o.frame, frames);
        if (o.frame < 0) o.frame += frames;
        o.onAnimationEnd();
    }
}

void Runtime::removeDead() {
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->alive_; });
}

void Runtime::applyPending() {
    for (int i = 0; i < MaxChangesPerFrame; ++i) {
        if (pendingRestart_) {
            pendingRestart_ = false;
            doRestart();
        } else if (pendingScreen_) {
            std::string next = std::move(*pendingScreen_);
            pendingScreen_.reset();
            changeScreen(next);
        } else {
            return;
        }
        removeDead();
    }
    std::fprintf(stderr, "runtime: screen changes keep coming; staying on %s\n", screen_.c_str());
    pendingScreen_.reset();
}

void Runtime::changeScreen(const std::string& name) {
    auto def = screens_.find(name);
    if (def == screens_.end()) {
        std::fprintf(stderr, "runtime: no screen named %s\n", name.c_str());
        return;
    }
    auto current = screens_.find(screen_);
    const bool oldKept = current != screens_.end() && current->second.kept;
    if (name == screen_ && oldKept) return;

    for (Object* o : snapshot())
        if (!o->persistent) o->onScreenEnd();

    std::vector<std::unique_ptr<Object>> stay, leave;
    for (auto& o : objects_) {
        if (o->persistent) stay.push_back(std::move(o));
        else if (o->alive_) leave.push_back(std::move(o));
    }
    objects_ = std::move(stay);
    if (oldKept) frozen_[screen_] = std::move(leave);

    screen_ = name;
    auto thawed = frozen_.find(name);
    if (def->second.kept && thawed != frozen_.end()) {
        for (auto& o : thawed->second) objects_.push_back(std::move(o));
        frozen_.erase(thawed);
        std::sort(objects_.begin(), objects_.end(),
                  [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
    } else {
        def->second.build(*this);
    }
}

void Runtime::doRestart() {
    restarting_ = true;
    for (Object* o : snapshot()) o->onScreenEnd();
    restarting_ = false;
    objects_.clear();
    frozen_.clear();
    touches_.clear();
    fingerDown_ = false;
    fingerIgnored_ = false;
    pendingScreen_.reset();
    screen_.clear();
    if (coldStart_) coldStart_(*this);
}

}  // namespace ew
