// What a tap could show next is worked out on a scratch run of the game: the
// pictures of the screens a screen leads to, and nothing written to the
// player's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/session.h"
#include "platform/calendar.h"
#include "platform/scratch_files.h"
#include "tests/harness.h"

namespace ew {
namespace {

constexpr const char* SmithSave =
    "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n"
    "[resources]\ngold=500\ncopperbars=10\n";

// Maps the path of each regular file under the folder to its full contents, so that comparing two
// results shows a file added, removed, renamed or altered. Folders without files leave no entry,
// and times are not compared.
std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the bytes as they are, with no line ending converted on the way in.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        out[std::filesystem::relative(entry.path(), dir).string()] = text.str();
    }
    return out;
}

// Collects the screens drawn in the lists by the names of their background sprites:
// "background_smith" gives "smith", as rfind at position 0 tests for the prefix and substr(11)
// cuts off its 11 characters. A screen drawn in several lists counts once.
std::set<std::string> backgrounds(const std::vector<DrawList>& lists) {
    std::set<std::string> names;
    for (const DrawList& list : lists)
        for (const DrawCommand& c : list.commands())
            if (const auto* s = std::get_if<DrawSprite>(&c); s && s->name.rfind("background_", 0) == 0)
                names.insert(s->name.substr(11));
    return names;
}

TEST(ScreenPreviewsTest, EachScreenPreviewsWhereItsTapsLeadAndWritesNothing) {
    struct Case {
        std::string screen;
        // Checked one way: each screen named here must be shown, while further screens in the
        // previews do not fail the case.
        std::set<std::string> leadsTo;  // among the screens previewed
    };
    const Case cases[] = {
        {"blacksmith", {"smith", "furnace", "workshop", "town"}},
        {"smith", {"type", "blacksmith"}},
        {"type", {"smith"}},
        {"town", {"blacksmith", "merchantDistrict"}},
    };
    test::Scene scene({.configIni = SmithSave});
    scene.startUp();
    // The session ends before the folder is recorded, so that a later difference would come from
    // the previews and not from the game that set the folder up.
    scene.session().quit();
    const std::map<std::string, std::string> before = folderContents(scene.dataDir());
    PlatformOptions live;
    live.dataDir = scene.dataDir();
    // A fixed time keeps the previews from depending on the day the test runs.
    live.clock = datetime::parseIso("2026-03-10T14:30:00Z");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::set<std::string> shown = backgrounds(previewTaps(live, c.screen));
        for (const std::string& screen : c.leadsTo) EXPECT_TRUE(shown.count(screen)) << screen;
    }
    // One comparison after the loop covers the previews of all four screens.
    EXPECT_EQ(folderContents(scene.dataDir()), before);
}

TEST(ScreenPreviewsTest, ATapThatChangesTheScreenItselfIsPreviewedToo) {
    // Choosing a weapon type marks its card: the type screen once more, changed.
    test::Scene scene({.configIni = SmithSave});
    scene.startUp();
    scene.session().quit();
    PlatformOptions live;
    live.dataDir = scene.dataDir();
    live.clock = datetime::parseIso("2026-03-10T14:30:00Z");
    const std::vector<DrawList> lists = previewTaps(live, "type");
    // Looks at one list at a time. Taken together, the lists also show "smith", as the cases above
    // require, so the joined set could not equal "type" alone.
    EXPECT_TRUE(std::any_of(lists.begin(), lists.end(), [](const DrawList& l) {
        return backgrounds({l}) == std::set<std::string>{"type"};
    }));
}

TEST(ScratchFilesTest, ReadsTheFolderAndKeepsEveryChangeToItself) {
    test::TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the folder is recorded.
    std::ofstream(dir.path() / "config.ini") << "[game]\ngold=5\n";
    const auto before = folderContents(dir.path());
    ScratchFiles files(makeSystemFileSystem());
    EXPECT_EQ(files.read(dir.path() / "config.ini"), "[game]\ngold=5\n");

    const int h = files.create(dir.path() / "config.ini.tmp");
    ASSERT_GE(h, 0);
    EXPECT_TRUE(files.write(h, "[game]\ngold=9\n"));
    EXPECT_TRUE(files.close(h));
    // Taken before the rename, while config.ini still has its first contents, to compare with the
    // stamp afterwards.
    const FileStamp old = files.stamp(dir.path() / "config.ini");
    EXPECT_TRUE(files.rename(dir.path() / "config.ini.tmp", dir.path() / "config.ini"));
    EXPECT_EQ(files.read(dir.path() / "config.ini"), "[game]\ngold=9\n");
    EXPECT_NE(files.stamp(dir.path() / "config.ini"), old) << "a change shows in the stamp";
    EXPECT_FALSE(files.stamp(dir.path() / "config.ini.tmp").exists);
    // A negative handle is a refusal: create does not open a name that is taken, even one that
    // came about through a rename.
    EXPECT_LT(files.create(dir.path() / "config.ini"), 0) << "it exists";

    EXPECT_TRUE(files.makeFolder(dir.path() / "backups"));
    const int b = files.create(dir.path() / "backups" / "one.ini");
    EXPECT_TRUE(files.write(b, "x") && files.close(b));
    EXPECT_EQ(files.list(dir.path() / "backups"), std::vector<std::string>{"one.ini"});
    EXPECT_TRUE(files.remove(dir.path() / "config.ini"));
    // The real config.ini still stands in the folder, so a removal has to be remembered: the read
    // must find nothing and not fall back to the file underneath.
    EXPECT_FALSE(files.read(dir.path() / "config.ini"));
    // Empty although backups was made here and holds one.ini: the list leaves out the folder and
    // what lies inside it.
    EXPECT_TRUE(files.list(dir.path()).empty());

    EXPECT_EQ(folderContents(dir.path()), before) << "the folder itself is as it was";
}

}  // namespace
}  // namespace ew
