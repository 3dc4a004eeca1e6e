// The settings screen's rows: stacked under the title, paged when they pass
// the foot, every control of a size a finger hits and inside the canvas.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/settings_rows.h"
#include "harness.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;
using namespace settings_layout;

// In the units of the objects' x, y, w and h. Finger is the least width as well as the least
// height of a control.
constexpr double CanvasW = 480, CanvasH = 800, Finger = 48;

TEST(SettingsRows, StackUnderTheTitleAndStartAPageWhenARowPassesTheFoot) {
    // The cases take their heights from the band, so the exact fit and the one unit too many keep
    // their meaning when Top or Foot moves. The expected 310 and 410 hold for a Gap of 10: rows of
    // 300 and band - 310 end at Top + band, which is Foot, and a row may end there.
    const double band = Foot - Top;
    struct Case {
        const char* what;
        std::vector<double> heights;
        std::vector<std::vector<double>> tops;
    };
    // A gap counts between two rows and not under the last. In the three pages case 400 + 10 + 400
    // passes the foot, 400 + 10 + 100 does not, and the last 400 starts over at Top. The oversized
    // row comes first, which also shows that no empty page is put before it.
    const Case cases[] = {
        {"one row", {200}, {{Top}}},
        {"rows filling the band exactly", {300, band - 300 - Gap}, {{Top, Top + 310}}},
        {"a pixel too many", {300, band - 300 - Gap + 1}, {{Top}, {Top}}},
        {"three pages", {400, 400, 100, 400}, {{Top}, {Top, Top + 410}, {Top}}},
        {"a row taller than a page stands alone", {band + 50, 100}, {{Top}, {Top}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SettingsRow> rows;
        for (double h : c.heights) rows.push_back({.name = "row", .height = h, .build = {}});
        // Pointers are taken once rows is full: a later push_back could move the rows and leave
        // them dangling.
        std::vector<const SettingsRow*> pointers;
        for (const SettingsRow& r : rows) pointers.push_back(&r);
        const auto pages = paginate(pointers);
        ASSERT_EQ(pages.size(), c.tops.size());
        // Not set back for a new page, so the rows of all pages together must follow the table
        // from first to last.
        std::size_t next = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            ASSERT_EQ(pages[p].size(), c.tops[p].size()) << "page " << p;
            for (std::size_t i = 0; i < pages[p].size(); ++i) {
                EXPECT_EQ(pages[p][i].row, pointers[next++]) << "rows keep the table's order";
                EXPECT_EQ(pages[p][i].top, c.tops[p][i]) << "page " << p << " row " << i;
            }
        }
    }
}

struct Box {
    std::string name;
    double left, top, right, bottom;
};

// x and y are an object's centre: at x 240 with a width of 100 it spans 190 to 290.
Box boxOf(const Object& o) { return {o.kind(), o.x - o.w / 2, o.y - o.h / 2, o.x + o.w / 2, o.y + o.h / 2}; }

// Every page of the screen, from the first, by its "More" button: each row
// once, inside the band, none over another; every control inside the canvas
// and its row, at least a finger's size.
void checkEveryPage(Scene& s) {
    Runtime& rt = s.session().runtime;
    auto* pager = rt.firstOf<SettingsPager>();
    ASSERT_NE(pager, nullptr);
    const auto expected = settingsPages(s.session().game);
    ASSERT_EQ(pager->pageCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(rt.count("moreButton"), expected.size() > 1 ? 1u : 0u);
    std::map<std::string, int> seen;
    for (int page = 0; page < pager->pageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        ASSERT_EQ(pager->page(), page);
        // Leads from an object's serial to the row that lists it. The pointers go into the shown
        // rows, so the map is filled afresh for each page and not used past the tap on More.
        std::map<std::uint64_t, const SettingsPager::Shown*> ownerOf;
        const auto& shown = pager->shown();
        ASSERT_EQ(shown.size(), expected[static_cast<std::size_t>(page)].size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& row = shown[i];
            ++seen[std::string(row.name)];
            EXPECT_GE(row.top, Top) << row.name;
            EXPECT_LE(row.top + row.height, Foot) << row.name << " passes the foot";
            // Comparing with the row before is enough: when each row starts at or below the end of
            // the last, no two further apart can overlap.
            if (i > 0) {
                EXPECT_GE(row.top, shown[i - 1].top + shown[i - 1].height) << row.name << " overlaps";
            }
            for (std::uint64_t serial : row.objects) ownerOf[serial] = &row;
        }
        for (Object* o : rt.objects()) {
            if (!o->alive() || o->w <= 0 || o->h <= 0) continue;
            const Box b = boxOf(*o);
            SCOPED_TRACE(b.name);
            EXPECT_GE(b.left, 0);
            EXPECT_GE(b.top, 0);
            EXPECT_LE(b.right, CanvasW);
            EXPECT_LE(b.bottom, CanvasH);
            EXPECT_GE(o->w, Finger);
            EXPECT_GE(o->h, Finger);
            if (auto it = ownerOf.find(o->serial()); it != ownerOf.end()) {
                EXPECT_GE(b.top, it->second->top) << "outside its row " << it->second->name;
                EXPECT_LE(b.bottom, it->second->top + it->second->height) << "outside its row " << it->second->name;
            } else {
                EXPECT_GE(b.top, Foot) << "only the foot's buttons stand outside the rows";
            }
        }
        // Tapped on the last page too: with three pages the walk goes 0, 1, 2 and back to 0, which
        // the check after the loop needs. A single page has no button and stays at 0.
        if (pager->pageCount() > 1) s.ok("tap moreButton");
    }
    EXPECT_EQ(pager->page(), 0) << "More after the last page shows the first again";
    std::size_t rows = 0;
    for (const auto& page : expected) rows += page.size();
    // The number of names falls short when a row is missing; the counts below catch a row shown
    // twice.
    EXPECT_EQ(seen.size(), rows);
    for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
}

// A browser's storage that has not answered yet.
struct AskingBrowser final : BrowserStorage {
    Keeping keeping() const override { return Keeping::Asking; }
};

TEST(SettingsRows, EveryRowOnceInsideItsPageWithControlsAFingerCanHit) {
    struct Where {
        PlatformKind platform;
        bool browser;
    };
    for (const Where& w : {Where{PlatformKind::Desktop, false}, Where{PlatformKind::Desktop, true},
                           Where{PlatformKind::Android, false}, Where{PlatformKind::Ios, false}}) {
        SCOPED_TRACE(std::string(platformKindName(w.platform)) + (w.browser ? " in a browser" : ""));
        SceneOptions o;
        o.platform = w.platform;
        o.configIni = "[game]\ntutorial=22\n";
        Scene s(o);
        s.startUp();
        // Set before the screen is opened, so the rows it builds and those checkEveryPage expects
        // both take the browser into account.
        if (w.browser) s.session().platform.setBrowserStorage(std::make_unique<AskingBrowser>());
        s.session().runtime.gotoScreen("settings");
        s.ok("frames 2");
        ASSERT_EQ(s.screen(), "settings");
        checkEveryPage(s);
    }
}

TEST(SettingsRows, AreThoseOfThePlatformAndItsServices) {
    struct Case {
        PlatformKind platform;
        bool browser;
        std::set<std::string> rows;
    };
    for (const Case& c : {Case{PlatformKind::Desktop, false, {"sound", "transfer", "about", "text"}},
                          Case{PlatformKind::Desktop, true, {"sound", "transfer", "keeping", "about", "text"}},
                          Case{PlatformKind::Android, false, {"sound", "cloud", "transfer", "about", "text"}},
                          Case{PlatformKind::Ios, false, {"sound", "transfer", "about", "text"}}}) {
        SCOPED_TRACE(std::string(platformKindName(c.platform)) + (c.browser ? " in a browser" : ""));
        SceneOptions o;
        o.platform = c.platform;
        o.configIni = "[game]\ntutorial=22\n";
        Scene s(o);
        s.startUp();
        if (c.browser) s.session().platform.setBrowserStorage(std::make_unique<AskingBrowser>());
        // A set leaves order and repeats aside, as only the presence of a row counts here. The
        // rows come straight from settingsPages, without opening the screen.
        std::set<std::string> rows;
        for (const auto& page : settingsPages(s.session().game))
            for (const PlacedRow& r : page) rows.insert(std::string(r.row->name));
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace
}  // namespace ew
