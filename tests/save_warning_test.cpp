// Scenes of a save that cannot be written: the player is told once, in a box
// that waits for the screen to be free, and the save goes on trying.
#include <gtest/gtest.h>

#include "forge_scene.h"
#include "power_cut_fs.h"

namespace ew {
namespace {

// A disk that fills up on demand: writes then fail as a full disk's do.
class FillingDisk final : public FileSystem {
public:
    // Read at each write, so a scene can fill the disk or make room again between two steps
    // without starting the game anew.
    bool full = false;

    int create(const std::filesystem::path& p) override { return disk_.create(p); }
    // Of all the calls, this is the one the flag turns away: creating, closing and renaming still
    // reach the disk underneath, so a save learns of the trouble from the false returned here.
    bool write(int handle, std::string_view data) override {
        if (full) return false;
        return disk_.write(handle, data);
    }
    bool sync(int handle) override { return disk_.sync(handle); }
    bool close(int handle) override { return disk_.close(handle); }
    bool rename(const std::filesystem::path& a, const std::filesystem::path& b) override { return disk_.rename(a, b); }
    bool remove(const std::filesystem::path& p) override { return disk_.remove(p); }
    bool syncFolder(const std::filesystem::path& f) override { return disk_.syncFolder(f); }
    bool makeFolder(const std::filesystem::path& f) override { return disk_.makeFolder(f); }
    std::optional<std::string> read(const std::filesystem::path& p) override { return disk_.read(p); }
    FileStamp stamp(const std::filesystem::path& p) override { return disk_.stamp(p); }
    std::vector<std::string> list(const std::filesystem::path& f) override { return disk_.list(f); }
    std::string error() const override { return full ? "No space left on device" : disk_.error(); }

private:
    test::PowerCutFileSystem disk_{{"/data"}};
};

const std::vector<std::string> Warning{"Your progress can't be saved!", "The device is full or won't let me write.",
                                       "I'll keep trying as you play."};

struct Warned {
    explicit Warned(const std::string& ini) : scene(options(ini)) { scene.startUp(); }
    Runtime& rt() { return scene.session().runtime; }
    // Also false when two boxes are open or when an okBox shows other lines. The count is tested
    // first, so the texts are looked up only when one box is there.
    bool warning() {
        return rt().count("okBox") == 1 && scene.text("OKBoxText1") == Warning[0] &&
               scene.text("OKBoxText2") == Warning[1] && scene.text("OKBoxText3") == Warning[2];
    }
    double sharpOnDisk() {
        const auto text = disk.read("/data/config.ini");
        const auto* e = IniDocument::parse(text.value_or("")).find("edges", "sharp");
        return e ? std::stod(e->value) : -1;
    }
    test::SceneOptions options(const std::string& ini) {
        test::SceneOptions o;
        o.configIni = ini;
        o.files = &disk;
        return o;
    }
    // Must stay declared before scene: members are built in the order of their declaration and
    // destroyed in reverse, so the disk exists when options() hands out its address and outlives
    // the game that writes to it.
    FillingDisk disk;
    test::Scene scene;
};

TEST(SaveWarning, AFullDiskIsToldOnceAndTheSaveKeepsTrying) {
    Warned w(test::storedKnife(0, 0, 0));
    w.scene.ok("seconds 1.1");
    EXPECT_FALSE(w.warning());
    w.disk.full = true;
    test::swipe(w.scene, {0, 1});
    w.scene.ok("seconds 1.1");
    ASSERT_TRUE(w.warning()) << "the player is told on screen";
    w.scene.ok("tap okButton");
    w.scene.ok("seconds 1");
    EXPECT_EQ(w.rt().count("okBox"), 0u);
    // A new change while the disk is still full. Five seconds is far longer than the 1.1 that
    // brought up the first box, so a second warning would have had time to show.
    test::swipe(w.scene, {0, 1});
    w.scene.ok("seconds 5");
    EXPECT_EQ(w.rt().count("okBox"), 0u) << "once";
    EXPECT_EQ(w.sharpOnDisk(), 0) << "nothing reached the full disk";
    // No swipe follows, so the sharpness made while the disk was full can reach it only by the
    // save's own next try.
    w.disk.full = false;
    w.scene.ok("seconds 1.1");
    EXPECT_EQ(w.sharpOnDisk(), w.scene.num("Sharp")) << "the save kept trying";
    // Without this the comparison above would also pass if the swipes had done nothing and both
    // numbers were 0.
    EXPECT_GT(w.scene.num("Sharp"), 0);
}

// The warning never opens over another box or the tutorial's page: it waits
// until the screen is free.
TEST(SaveWarning, TheWarningWaitsForTheScreenToBeFree) {
    {
        SCOPED_TRACE("a box already open");
        Warned w(test::PastTutorial);
        w.scene.ok("tap newWeaponButton");
        w.scene.ok("tap spadeChoose");
        ASSERT_EQ(w.rt().count("okBox"), 1u);
        w.disk.full = true;
        w.scene.ok("seconds 3");
        // The warning uses an okBox too, so the count alone could not tell whether it had replaced
        // the open box; the first line of text does.
        EXPECT_EQ(w.scene.text("OKBoxText1"), "To make this you'll need to") << "the open box stays as it is";
        EXPECT_EQ(w.rt().count("okBox"), 1u);
        w.scene.ok("tap okButton");
        w.scene.ok("seconds 1");
        EXPECT_TRUE(w.warning()) << "told once the box is closed";
    }
    {
        SCOPED_TRACE("the tutorial's page");
        Warned w("");
        w.scene.ok("seconds 1");
        // Stops here if the page is not up, since the checks after the wait mean something only
        // while it covers the screen.
        ASSERT_EQ(w.rt().count("tutorialBox"), 1u);
        w.disk.full = true;
        w.scene.ok("seconds 3");
        EXPECT_EQ(w.rt().count("okBox"), 0u);
        EXPECT_EQ(w.rt().count("tutorialBox"), 1u);
    }
}

}  // namespace
}  // namespace ew
