// Scenes of a minute of play on a disk that counts its flushes: whatever the
// screen, a flush to the disk lands on the main thread at most once every
// save checkpoint, with or without the apprentice or a load in the furnace.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "forge_scene.h"
#include "harness.h"
#include "platform/ini_store.h"
#include "power_cut_fs.h"
#include "supply_scene.h"

namespace ew {
namespace {

// One kind of play to measure: the save it starts from, the steps that lead into it, and the step
// repeated sixty times while flushes are recorded.
struct Minute {
    const char* what;
    std::string ini;
    std::function<void(test::Scene&)> setUp;  // before the minute counted
    std::function<void(test::Scene&)> play;   // one second of it
};

// Leaves the scene on the furnace screen, so a case that goes on to sharpen has to change screen
// afterwards.
void smelt(test::Scene& s) {
    s.session().runtime.gotoScreen("furnace");
    s.ok("frames 2");
    s.ok("tap copperOreFurnace");
    s.ok("tap okButton");
    s.ok("frames 2");
}

const std::string Apprentice = test::storedKnife(0, 0, 0, test::PastFirstVisits + "apprentice=2\n");

TEST(NotificationFlushes, AMinuteOfPlayFlushesAtMostEveryCheckpoint) {
    const Minute minutes[] = {
        {"smelting on the furnace", test::PastFirstVisits + "[resources]\ncopperore=7\n", smelt,
         [](test::Scene& s) { s.ok("seconds 1"); }},
        {"sharpening with the apprentice", Apprentice, [](test::Scene& s) { s.ok("seconds 1.1"); },
         [](test::Scene& s) {
             test::swipe(s, {0, 1});
             s.ok("seconds 0.9");
         }},
        {"sharpening while smelting", Apprentice + "[resources]\ncopperore=7\n",
         [](test::Scene& s) {
             // Smelting is started first and the smith screen shown after it, so the load is in
             // the furnace during the swipes.
             smelt(s);
             s.session().runtime.gotoScreen("smith");
             s.ok("seconds 1.1");
         },
         [](test::Scene& s) {
             test::swipe(s, {0, 1});
             s.ok("seconds 0.9");
         }},
        {"a still town", test::PastFirstVisits,
         [](test::Scene& s) {
             s.session().runtime.gotoScreen("town");
             s.ok("frames 2");
         },
         [](test::Scene& s) { s.ok("seconds 1"); }},
    };
    for (const Minute& m : minutes) {
        SCOPED_TRACE(m.what);
        // Declared before the scene, which holds a pointer to it, so the disk is destroyed last. A
        // new disk and scene for each case keep one case's flushes out of the next.
        test::PowerCutFileSystem disk({"/data"});
        test::SceneOptions o;
        o.files = &disk;
        o.configIni = m.ini;
        test::Scene s(o);
        s.startUp();
        m.setUp(s);

        std::vector<std::uint64_t> flushFrames;
        disk.afterStep = [&](const test::PowerCutFileSystem::Step& step) {
            // Other steps on the disk are ignored; only the two kinds that force data out count as
            // flushes.
            if (step.kind != "fsync" && step.kind != "fsync folder") return;
            const std::uint64_t frame = s.session().runtime.frameCount();
            // Saving may flush a file and then its folder in one frame. Both belong to one save,
            // so a frame is noted once.
            if (flushFrames.empty() || flushFrames.back() != frame) flushFrames.push_back(frame);
        };
        for (int second = 0; second < 60; ++second) m.play(s);
        // The hook refers to flushFrames, which is destroyed before the scene and the disk; a
        // write during their teardown must not reach it.
        disk.afterStep = nullptr;

        // With no flush at all the loop below would have nothing to compare and would pass.
        ASSERT_FALSE(flushFrames.empty()) << "a minute of play makes its save durable";
        // Turned into frames at 60 a second, so a checkpoint of 10 seconds would demand gaps of
        // 600 frames.
        const auto checkpoint = static_cast<std::uint64_t>(IniStore::kCheckpointSeconds * 60);
        // Compares neighbours only, so the time before the first flush is not limited.
        for (std::size_t i = 1; i < flushFrames.size(); ++i)
            EXPECT_GE(flushFrames[i] - flushFrames[i - 1], checkpoint)
                << "flushes at frames " << flushFrames[i - 1] << " and " << flushFrames[i];
    }
}

}  // namespace
}  // namespace ew
