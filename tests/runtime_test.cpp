// The runtime's frame order, screens, touches, timers and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace ew {
namespace {

using Log = std::vector<std::string>;

// Logs every handler it gets, tagged with its name.
class Probe : public Object {
public:
    // Writes to a log owned by the test, so entries of several probes stand in the order they
    // happened. Tests that don't touch a probe leave its place and size at 0.
    Probe(Log& log, std::string name, double px = 0, double py = 0, double size = 0)
        : Object(std::move(name)), log_(log) {
        // Set in the body because these fields belong to Object, and a derived class can't name
        // them in its initialiser list.
        x = px;
        y = py;
        w = h = size;
    }
    void onCreate() override { put("create"); }
    void onStep() override { put("step"); }
    void onTimer(int slot) override { put("timer" + std::to_string(slot)); }
    void onPress() override { put("press"); }
    void onRelease() override { put("release"); }
    void onReleaseAnywhere() override { put("anywhere"); }
    void onHeld() override { put("held"); }
    void onAnimationEnd() override { put("animend"); }
    void onScreenEnd() override { put("end"); }
    void onDraw(DrawList& list) override {
        put("draw");
        list.text({kind()});
    }

protected:
    // Gives entries such as "pa:press". The tests compare these strings exactly, so a changed word
    // here breaks them all.
    void put(const std::string& what) { log_.push_back(kind() + ":" + what); }
    Log& log_;
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        // The common stage: a cold start leads to "a", whose probe stands at 100,100, so a touch
        // there reaches it. The last argument of "kept" marks a screen that is set aside on
        // leaving instead of being ended.
        rt.setColdStart([](Runtime& r) { r.gotoScreen("a"); });
        rt.defineScreen("a", [this](Runtime& r) { r.create<Probe>(log, "pa", 100, 100, 50); });
        rt.defineScreen("b", [this](Runtime& r) { r.create<Probe>(log, "pb"); });
        rt.defineScreen("kept", [this](Runtime& r) { r.create<Probe>(log, "pk", 100, 100, 50); }, true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
    // Hands over the log and leaves it empty, so the next call returns only what has happened
    // since. Calls that ignore the result are there to drop entries of the setting up.
    Log take() { return std::exchange(log, {}); }

    Runtime rt;
    Log log;
};

TEST_F(RuntimeTest, OneFrameRunsTheStepsInOrder) {
    class Timed : public Probe {
    public:
        using Probe::Probe;
        // Replaces the probe's own handler, so no "create" is logged; the timer of 1 falls due in
        // the first frame run.
        void onCreate() override { setTimer(0, 1); }
    };
    rt.start();
    rt.sprites().define("anim", {2, 10, 10});
    auto& t = rt.create<Timed>(log, "t", 100, 100, 50);
    // Starting on frame 1 at speed 1, the animation ends within the single frame that is run,
    // which brings "animend" into the list.
    t.sprite = "anim";
    t.animationSpeed = 1;
    t.frame = 1;
    take();
    rt.touchPress(100, 100);
    rt.frame();
    // Each stage goes through both objects before the next begins, in the order they were made.
    // The two stand on the same spot and both get the touch, and a press already counts as held in
    // its own frame.
    EXPECT_EQ(take(), (Log{"pa:press", "t:press", "pa:held", "t:held", "t:timer0", "pa:step", "t:step", "t:animend",
                           "pa:draw", "t:draw"}));
}

TEST_F(RuntimeTest, ReleaseOverComesBeforeReleaseAnywhere) {
    rt.start();
    auto& far = rt.create<Probe>(log, "far", 400, 400, 50);
    (void)far;
    // The press gets a frame of its own and its entries are dropped, so the log below starts with
    // the release.
    rt.touchPress(100, 100);
    rt.frame();
    take();
    rt.touchRelease(100, 100);
    rt.frame();
    Log got = take();
    // Steps and draws follow in the same frame, so only the first three entries are compared. The
    // probe under the finger gets its release first; then both, the distant one too, hear
    // "anywhere".
    Log touches(got.begin(), got.begin() + 3);
    EXPECT_EQ(touches, (Log{"pa:release", "pa:anywhere", "far:anywhere"}));
}

TEST_F(RuntimeTest, HeldFollowsTheFingerAndStopsAtRelease) {
    rt.start();
    auto& other = rt.create<Probe>(log, "other", 300, 100, 50);
    (void)other;
    rt.touchPress(100, 100);
    frames(2);
    rt.touchMove(300, 100);
    rt.frame();
    rt.touchRelease(300, 100);
    rt.frame();
    // Of the four frames, the first two hold "pa", the third holds "other" after the move, and the
    // fourth brings the release and holds nothing: 2 and 1.
    int paHeld = 0, otherHeld = 0;
    for (const auto& e : log) {
        paHeld += e == "pa:held";
        otherHeld += e == "other:held";
    }
    EXPECT_EQ(paHeld, 2);
    EXPECT_EQ(otherHeld, 1);
}

TEST_F(RuntimeTest, ScreenChangeWaitsForTheEndOfTheFrameAndTheLaterRequestWins) {
    class Chooser : public Probe {
    public:
        using Probe::Probe;
        // Asks for two screens in one step and then logs where it is: the answer is still "a",
        // because a request only takes effect once the frame is over.
        void onStep() override {
            rt().gotoScreen("kept");
            rt().gotoScreen("b");
            put("still running on " + rt().screen());
        }
    };
    rt.start();
    rt.create<Chooser>(log, "c");
    take();
    rt.frame();
    Log got = take();
    EXPECT_NE(std::find(got.begin(), got.end(), "c:still running on a"), got.end());
    EXPECT_EQ(rt.screen(), "b");
    EXPECT_EQ(rt.count("pa"), 0u);
    EXPECT_EQ(rt.count("pb"), 1u);
    // The new screen's creation is the very last entry, so it is built after the old screen's
    // drawing and is not drawn itself in that frame.
    EXPECT_EQ(got.back(), "pb:create");
}

TEST_F(RuntimeTest, KeptScreenIsFrozenAndComesBackWithoutBeingMadeAgain) {
    class Counter : public Probe {
    public:
        using Probe::Probe;
        void onCreate() override {
            put("create");
            setTimer(0, 10);
        }
        void onStep() override { ++steps; }
        int steps = 0;
    };
    // Defining the name again replaces the fixture's "kept" screen, so that it holds a Counter.
    rt.defineScreen("kept", [this](Runtime& r) { r.create<Counter>(log, "pk"); }, true);
    rt.start();
    rt.gotoScreen("kept");
    // This frame only makes the change at its end, so the counter exists but has not stepped. The
    // three frames after it give 3 steps and bring the timer from 10 to 7.
    rt.frame();
    auto* k = rt.find<Counter>("pk");
    ASSERT_NE(k, nullptr);
    frames(3);
    EXPECT_EQ(k->steps, 3);
    EXPECT_EQ(k->timer(0), 7);

    rt.gotoScreen("b");
    rt.frame();  // the frame that asks for b still runs the kept screen
    // A set-aside object can't be found by name, yet it still exists, so reading it through k
    // below is valid.
    EXPECT_EQ(rt.find("pk"), nullptr);
    EXPECT_EQ(k->steps, 4);
    EXPECT_EQ(k->timer(0), 6);
    // Twenty frames are more than the 6 left on the timer, so a timer that went on counting would
    // show.
    frames(20);
    EXPECT_EQ(k->steps, 4);
    EXPECT_EQ(k->timer(0), 6);

    take();
    rt.gotoScreen("kept");
    rt.frame();
    // The same address shows that it is the old object. The frame of the return does not step it;
    // the one after does, giving 5 steps and 5 left on the timer.
    EXPECT_EQ(rt.find<Counter>("pk"), k);
    frames(1);
    EXPECT_EQ(k->steps, 5);
    EXPECT_EQ(k->timer(0), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pk:create"), 0) << "not made anew";
}

TEST_F(RuntimeTest, PersistentObjectsOutliveScreensAndScreenEndRuns) {
    class Keeper : public Probe {
    public:
        Keeper(Log& l) : Probe(l, "keeper") { persistent = true; }
    };
    rt.start();
    rt.create<Keeper>(log);
    take();
    rt.gotoScreen("b");
    rt.frame();
    Log got = take();
    // Leaving "a" tells its own probe that the screen ends, but not the persistent one, which is
    // carried over.
    EXPECT_NE(std::find(got.begin(), got.end(), "pa:end"), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "keeper:end"), got.end());
    EXPECT_EQ(rt.count("keeper"), 1u);
}

TEST_F(RuntimeTest, RemovalDuringIterationIsSafeAndFinal) {
    class Remover : public Probe {
    public:
        using Probe::Probe;
        void onStep() override {
            put("step");
            rt().removeAll("pa");
            rt().removeAll("victim");
        }
    };
    rt.start();
    // The order of making matters: "pa" has stepped before the remover does, while "victim" comes
    // after it and must not be reached any more, neither by its step nor by its draw.
    rt.create<Remover>(log, "r");
    rt.create<Probe>(log, "victim");
    take();
    rt.frame();
    Log got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "victim:step"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "victim:draw"), 0);
    EXPECT_EQ(rt.count("victim"), 0u);
    EXPECT_EQ(rt.objects().size(), 1u);
}

TEST_F(RuntimeTest, ObjectMadeByAReleaseDoesNotSeeThatRelease) {
    class Spawner : public Probe {
    public:
        using Probe::Probe;
        // The child is made right under the finger, so it would hear the release if new objects
        // joined the handling under way. It still gets its step later in the same frame.
        void onRelease() override { rt().create<Probe>(log_, "child", x, y, 50); }
    };
    rt.start();
    rt.create<Spawner>(log, "s", 200, 200, 50);
    rt.touchPress(200, 200);
    rt.frame();
    take();
    rt.touchRelease(200, 200);
    rt.frame();
    Log got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "child:release"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "child:anywhere"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "child:step"), 1);
}

TEST_F(RuntimeTest, TimersCountFramesAndStayOffAfterFiring) {
    struct Case {
        int set, firesAt;
    };
    // A timer set to 0 behaves like one set to 1 and fires in the first frame. A runtime of its
    // own for each case keeps the frame count starting from 1.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{5, 5}, Case{60, 60}}) {
        Runtime r;
        Log l;
        r.setColdStart([](Runtime& x) { x.gotoScreen("s"); });
        r.defineScreen("s", [](Runtime&) {});
        r.start();
        auto& p = r.create<Probe>(l, "p");
        p.setTimer(0, c.set);
        int firedAt = -1, fired = 0;
        // Runs well past the firing so that a repeat would be counted: a timer of 5 that started
        // over would fire 20 times in these 100 frames.
        for (int f = 1; f <= 100; ++f) {
            l.clear();
            r.frame();
            if (std::count(l.begin(), l.end(), "p:timer0")) {
                ++fired;
                firedAt = f;
            }
        }
        EXPECT_EQ(firedAt, c.firesAt) << "set " << c.set;
        EXPECT_EQ(fired, 1) << "set " << c.set;
    }
}

TEST_F(RuntimeTest, GroupsReachEveryMember) {
    rt.start();
    auto& a = rt.create<Probe>(log, "item");
    auto& b = rt.create<Probe>(log, "other");
    auto& c = rt.create<Probe>(log, "other");
    // The group cuts across names: "item" and the second "other" join, the first "other" does not,
    // and it has to stay active although it shares a name with a member.
    a.joinGroup("shoppyButtons");
    c.joinGroup("shoppyButtons");
    rt.forGroup("shoppyButtons", [](Object& o) { o.Active = 0; });
    EXPECT_EQ(a.Active, 0);
    EXPECT_EQ(b.Active, 1);
    EXPECT_EQ(c.Active, 0);
    // The index counts objects of the same name from 0 in the order they were made, so 1 is the
    // second.
    EXPECT_EQ(rt.find("other", 1), &c);
}

TEST_F(RuntimeTest, RestartEndsEverythingAndRunsTheColdStartAgain) {
    class Keeper : public Probe {
    public:
        Keeper(Log& l) : Probe(l, "keeper") { persistent = true; }
    };
    int coldStarts = 0;
    // Replaces the fixture's cold start with one that counts its runs; it has to be set before
    // start().
    rt.setColdStart([&](Runtime& r) {
        ++coldStarts;
        r.gotoScreen("a");
    });
    rt.start();
    rt.create<Keeper>(log);
    // Visits the kept screen and leaves it again, so that the restart has a set-aside screen to
    // drop as well as a persistent object.
    rt.gotoScreen("kept");
    rt.frame();
    rt.gotoScreen("b");
    rt.frame();
    rt.restart();
    rt.frame();
    EXPECT_EQ(coldStarts, 2);
    EXPECT_EQ(rt.screen(), "a");
    EXPECT_EQ(rt.count("keeper"), 0u);
    rt.gotoScreen("kept");
    rt.frame();
    // The log is not emptied in this test, so the 2 is one creation before the restart and one
    // after it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "pk:create"), 2) << "the kept screen is built anew";
}

TEST_F(RuntimeTest, ARestartAskedByAReleaseRunsNoOtherHandlerOfTheOldRun) {
    // What a revival or a cloud load does: nothing of the old run, neither a
    // timer due in the same frame nor a per-frame save, may write after it.
    class Restarter : public Probe {
    public:
        using Probe::Probe;
        void onRelease() override {
            put("release");
            rt().restart();
        }
    };
    class Due : public Probe {
    public:
        using Probe::Probe;
        void onCreate() override { setTimer(0, 1); }
    };
    rt.start();
    // Both stand on the same spot, so the release would reach "save" next, and its timer is due in
    // this very frame. Only the restart can keep those entries out of the log.
    rt.create<Restarter>(log, "confirm", 300, 300, 50);
    rt.create<Due>(log, "save", 300, 300, 50);
    take();
    // All three touches wait in the queue for one frame, with the restart falling between the
    // second and the third.
    rt.touchPress(300, 300);
    rt.touchRelease(300, 300);
    rt.touchPress(300, 300);
    rt.frame();
    const Log got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "confirm:release"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "confirm:press"), 1) << "the second press comes after the restart";
    for (const char* never : {"save:release", "save:anywhere", "confirm:anywhere", "save:timer0", "save:step",
                              "confirm:step"})
        EXPECT_EQ(std::count(got.begin(), got.end(), never), 0) << never;
    EXPECT_EQ(std::count(got.begin(), got.end(), "pa:create"), 1) << "the cold start ran at the frame's end";
    EXPECT_FALSE(rt.fingerDown()) << "a touch queued behind the restart is dropped";
}

TEST_F(RuntimeTest, TouchesAfterAScreenChangeIsAskedAreDroppedAndTheFingerEnds) {
    // Two taps in one frame: the first leaves the screen, the second was aimed
    // at it and must reach neither it nor the screen that follows.
    class Goer : public Probe {
    public:
        // The flag picks which handler leaves the screen: true for the press, false for the
        // release.
        Goer(Log& log, std::string name, bool onPress) : Probe(log, std::move(name), 300, 300, 50), onPress_(onPress) {}
        void onPress() override {
            put("press");
            if (onPress_) rt().gotoScreen("c");
        }
        void onRelease() override {
            put("release");
            if (!onPress_) rt().gotoScreen("c");
        }
        bool onPress_;
    };
    rt.defineScreen("c", [this](Runtime& r) { r.create<Probe>(log, "pc", 100, 100, 50); });
    rt.defineScreen("d", [this](Runtime& r) { r.create<Goer>(log, "presser", true); }, true);
    rt.start();
    rt.create<Goer>(log, "go", false);
    take();
    // Five touches for one frame: a tap that leaves the screen, a second tap on "pa", and a press
    // with no release yet.
    rt.touchPress(300, 300);
    rt.touchRelease(300, 300);
    rt.touchPress(100, 100);
    rt.touchRelease(100, 100);
    rt.touchPress(100, 100);
    rt.frame();
    Log got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "go:release"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "pa:anywhere"), 1) << "the tap that left ends as always";
    EXPECT_EQ(std::count(got.begin(), got.end(), "pa:press"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "pa:release"), 0);
    EXPECT_EQ(rt.screen(), "c");
    EXPECT_FALSE(rt.fingerDown());

    // The last press was dropped: its release, a frame later, is too.
    rt.touchMove(100, 100);
    // "pc" stands exactly here, so a release that was not dropped would reach it.
    rt.touchRelease(100, 100);
    rt.frame();
    got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "pc:release"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "pc:anywhere"), 0);
    rt.touchPress(100, 100);
    rt.touchRelease(100, 100);
    rt.frame();
    got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "pc:press"), 1) << "the next finger is heard";
    EXPECT_EQ(std::count(got.begin(), got.end(), "pc:release"), 1);

    // A press that leaves a kept screen: its release in the same frame ends
    // the finger away from every object, so nothing stays pressed there.
    rt.gotoScreen("d");
    rt.frame();
    take();
    rt.touchPress(300, 300);
    rt.touchRelease(300, 300);
    rt.frame();
    got = take();
    // The press already asked for another screen, so the release is not given to the object under
    // it, but "anywhere" still comes and the finger is up when the kept screen is set aside.
    EXPECT_EQ(std::count(got.begin(), got.end(), "presser:press"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "presser:release"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "presser:anywhere"), 1);
    EXPECT_FALSE(rt.fingerDown());
}

TEST_F(RuntimeTest, BackgroundStopsTheGameAndTheReturnIsReportedOnce) {
    rt.start();
    rt.enterBackground();
    take();
    frames(5);
    // Not even a draw is logged while in the background, though frames are still asked for.
    EXPECT_TRUE(take().empty());
    rt.enterForeground();
    rt.frame();
    // The report holds for the first frame after the return and is gone with the next, so a reader
    // has to look at it in that frame.
    EXPECT_TRUE(rt.pausedReport());
    rt.frame();
    EXPECT_FALSE(rt.pausedReport());
}

}  // namespace
}  // namespace ew
