#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/object.h"
#include "platform/sprite_catalogue.h"

namespace ew {

// The 2D runtime the game runs on: one screen at a time, objects with
// handlers, frame timers, touches, a draw list per frame.
//
// One frame, in this order:
//   1. events that arrived: platform replies, then touches in arrival order
//      (press over objects; release over objects, then release anywhere);
//      once a handler has asked for a screen change, the later touches of
//      the frame are dropped, and a finger whose press was dropped is
//      ignored up to its release;
//   2. finger held: every object under a finger that is down;
//   3. timers: each running timer counts down and fires at 0;
//   4. per-frame handlers;
//   5. animations advance; a picture that passes its last frame wraps and the
//      object's animation-end handler runs;
//   6. drawing: the draw list is made anew, lowest layer first;
//   7. removals: destroyed objects are deleted;
//   8. a requested restart or screen change takes effect (the latest request
//      wins); creation handlers of the new screen run then.
// A restart asked for in any handler skips every handler of steps 1 to 5
// still to come in that frame.
// Handlers in each step run in creation order, over the objects that were live
// when the step began.
class Runtime {
public:
    static constexpr int FramesPerSecond = 60;
    using Builder = std::function<void(Runtime&)>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- set-up by the game
    // A kept screen is built once per run and frozen while others are shown.
    void defineScreen(const std::string& name, Builder build, bool kept = false);
    bool hasScreen(const std::string& name) const { return screens_.count(name) != 0; }
    // A kept screen's objects wait, frozen, while others are shown.
    bool isKept(const std::string& name) const {
        auto it = screens_.find(name);
        return it != screens_.end() && it->second.kept;
    }
    // Runs at start and at every restart; it resets the game and names the
    // first screen with gotoScreen.
    void setColdStart(Builder coldStart) { coldStart_ = std::move(coldStart); }
    // Called at the start of every frame, before the events (the platform's pump).
    void setEventPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Runs after every object's creation handler, for the whole run.
    void addCreationWatch(std::function<void(Object&)> watch) { creationWatches_.push_back(std::move(watch)); }
    SpriteCatalogue& sprites() { return sprites_; }
    const SpriteCatalogue& sprites() const { return sprites_; }

    void start();
    void frame();
    std::uint64_t frameCount() const { return frames_; }

    // --- screens
    const std::string& screen() const { return screen_; }
    void gotoScreen(const std::string& name);
    // Ends every object, kept screens and persistent ones too, and runs the
    // cold start again; takes effect at the end of the frame, and no other
    // handler of the old objects runs in between.
    void restart();
    // True while a restart ends the objects: the save was just rewritten
    // (cloud load, revival) and their screen-end writes must not undo it.
    bool restarting() const { return restarting_; }

    // --- objects
    template <class T, class... Args>
    T& create(Args&&... args) {
        auto obj = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *obj;
        adopt(std::move(obj));
        return ref;
    }
    // Live objects of the shown screen and the persistent ones, in creation order.
    std::vector<Object*> objects() const;
    std::vector<Object*> all(const std::string& kind) const;
    // The live objects of a kept screen while another is shown; none when the
    // screen is shown or not yet built.
    std::vector<Object*> keptObjects(const std::string& screen) const;
    Object* find(const std::string& kind, std::size_t index = 0) const;
    template <class T>
    T* find(const std::string& kind, std::size_t index = 0) const {
        return dynamic_cast<T*>(find(kind, index));
    }
    std::size_t count(const std::string& kind) const { return all(kind).size(); }
    // Typed finders: the live objects of a class, found without its kind's name.
    template <class T>
    std::vector<T*> allOf() const {
        std::vector<T*> out;
        for (Object* o : objects())
            if (auto* t = dynamic_cast<T*>(o); t && o->alive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* firstOf() const {
        for (Object* o : objects())
            if (auto* t = dynamic_cast<T*>(o); t && o->alive()) return t;
        return nullptr;
    }
    template <class T>
    void removeAllOf() {
        for (T* o : allOf<T>()) o->destroy();
    }
    void removeAll(const std::string& kind);
    std::vector<Object*> group(const std::string& group) const;
    template <class F>
    void forGroup(const std::string& name, F&& f) const {
        for (Object* o : group(name)) f(*o);
    }

    // --- touches, queued for the next frame
    void touchPress(double x, double y);
    void touchMove(double x, double y);
    void touchRelease(double x, double y);
    bool fingerDown() const { return fingerDown_; }
    double touchX() const { return touchX_; }
    double touchY() const { return touchY_; }

    // --- the platform's background and foreground signals
    // While in the background no frame runs the game (as on a phone). Every
    // live object hears of it first, then the background handler.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }
    // True during the first frame after a return from the background: the
    // game's "has been paused" report.
    bool pausedReport() const { return pausedReport_; }
    void setBackgroundHandler(std::function<void()> handler) { onBackground_ = std::move(handler); }
    void setForegroundHandler(std::function<void()> handler) { onForeground_ = std::move(handler); }

    const DrawList& drawList() const { return drawList_; }
    // Runs over each frame's list once every object has drawn (the player's text size).
    void setDrawFinish(std::function<void(DrawList&)> finish) { drawFinish_ = std::move(finish); }

private:
    struct ScreenDef {
        Builder build;
        bool kept = false;
    };
    struct Touch {
        enum Kind { Press, Move, Release } kind;
        double x, y;
    };

    void adopt(std::unique_ptr<Object> obj);
    std::vector<Object*> snapshot() const;
    void deliverTouch(const Touch& t);
    void dropTouch(const Touch& t);
    // The highest layer of a frame covering (x, y) among objects; lower ones
    // are out of reach there.
    static int coverAt(const std::vector<Object*>& objects, double x, double y);
    void runHandlers();
    void applyPending();
    void changeScreen(const std::string& name);
    void doRestart();
    void advanceAnimation(Object& o);
    void removeDead();

    std::map<std::string, ScreenDef> screens_;
    Builder coldStart_;
    std::function<void()> pump_;
    std::vector<std::function<void(Object&)>> creationWatches_;
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
    SpriteCatalogue sprites_;

    std::vector<std::unique_ptr<Object>> objects_;  // shown screen and persistent
    std::map<std::string, std::vector<std::unique_ptr<Object>>> frozen_;
    std::string screen_;
    std::optional<std::string> pendingScreen_;
    bool pendingRestart_ = false;
    bool restarting_ = false;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t frames_ = 0;

    std::deque<Touch> touches_;
    bool fingerDown_ = false;
    // The finger down was pressed after a screen change was asked for.
    bool fingerIgnored_ = false;
    double touchX_ = 0, touchY_ = 0;
    bool background_ = false;
    bool pausedReport_ = false;
    bool returnedFromBackground_ = false;

    DrawList drawList_;
    std::function<void(DrawList&)> drawFinish_;
};

}  // namespace ew
