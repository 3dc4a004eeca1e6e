// The web build's settings row: it says what the browser answered about
// keeping the save, and follows the answer when it comes while shown.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/keeping_row.h"
#include "harness.h"

namespace ew {
namespace {

using Keeping = BrowserStorage::Keeping;

// The answer is read through the pointer at each call, so a test can change its own variable after
// the platform has taken this object and the next call gives the new answer.
struct Browser final : BrowserStorage {
    Keeping* answer;
    explicit Browser(Keeping* a) : answer(a) {}
    Keeping keeping() const override { return *answer; }
};

bool drawn(test::Scene& s, std::string_view text) {
    const auto reply = s.ok("texts");
    for (const auto& t : reply["texts"])
        if (t.get<std::string>() == text) return true;
    return false;
}

TEST(KeepingRow, SaysEachAnswerOfTheBrowserAndFollowsItWhileShown) {
    test::SceneOptions o;
    o.configIni = "[game]\ntutorial=22\n";
    test::Scene s(o);
    s.startUp();
    Keeping answer = Keeping::Asking;
    s.session().platform.setBrowserStorage(std::make_unique<Browser>(&answer));
    s.session().runtime.gotoScreen("settings");
    s.ok("frames 2");
    ASSERT_EQ(s.screen(), "settings");
    // The set compares the words themselves, so two answers with the same wording leave fewer than
    // six entries and fail the last check.
    std::set<std::string_view> said;
    for (Keeping k : {Keeping::Asking, Keeping::Kept, Keeping::MayBeCleared, Keeping::NotSaving, Keeping::SmallStore,
                      Keeping::Unknown}) {
        answer = k;
        // The settings screen is not opened again between answers: a single frame has to be enough
        // for the row to follow.
        s.ok("frames 1");
        const std::string_view text = keepingText(k);
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(drawn(s, text)) << "the row shows the browser's answer of this frame";
        said.insert(text);
    }
    EXPECT_EQ(said.size(), 6u) << "no two answers read alike";
}

TEST(KeepingRow, IsNotShownWhereNoBrowserKeepsTheSave) {
    test::SceneOptions o;
    o.configIni = "[game]\ntutorial=22\n";
    test::Scene s(o);
    s.startUp();
    s.session().runtime.gotoScreen("settings");
    s.ok("frames 2");
    // No browser storage is set in this scene. The count shows that the row's object is absent,
    // and the next check that its words are not drawn by anything else either.
    EXPECT_EQ(s.session().runtime.count("keepingLine"), 0u);
    EXPECT_FALSE(drawn(s, keepingText(Keeping::Asking)));
}

}  // namespace
}  // namespace ew
