// The phone's services as a player meets them: the rating prompt and its
// three days, the banner on every showing of its screens, the leaderboard and
// the settings screen, on each platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/message_box.h"
#include "core/settings_screen.h"
#include "harness.h"
#include "platform/emulated_services.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;

// 2026-03-10T14:30:00Z, the scenes' start, as a count of days.
constexpr double Start = 20522.604166666668;

SceneOptions on(PlatformKind platform, const std::string& ini) {
    SceneOptions o;
    o.platform = platform;
    o.configIni = ini;
    return o;
}

// to_string keeps six decimals, which is finer than a tenth of a second in a day count: 2.5 days
// ago is written 20520.104167. What more holds follows the [time] keys, so it opens a section of
// its own, or [time] again as the daily bonus case does.
std::string reviewedDaysAgo(double days, const std::string& more = "") {
    return "[game]\ntutorial=22\n[time]\nlastreviewtime=" + std::to_string(Start - days) + "\n" + more;
}

// As an int, to compare with plain literals without mixing signs.
int count(Scene& s, const std::string& kind) { return static_cast<int>(s.session().runtime.count(kind)); }

std::vector<std::string> pagesOpened(Scene& s) { return s.session().platform.controls().ui()->openedPages(); }

TEST(RatingPrompt, ComesThreeDaysAfterTheLastAndNeverAfterOk) {
    // Last asked at 02:30 on 8 March, while the scene starts at 14:30 on the 10th.
    Scene s(on(PlatformKind::Android, reviewedDaysAgo(2.5)));
    s.startUp();
    s.ok("seconds 3");
    EXPECT_EQ(count(s, "reviewBox"), 0) << "two and a half days are not three";

    // Twelve hours on, the three days are just full.
    s.ok("clock 2026-03-11T02:30:00Z");
    s.ok("seconds 2");
    ASSERT_EQ(count(s, "reviewBox"), 1);
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 0);
    // The time is taken and written to the ini as the box appears, before any answer. The
    // tolerance of 0.01 day, some 14 minutes, leaves room for the seconds the scene has run.
    const double shownAt = s.num("LastReviewTime");
    EXPECT_NEAR(shownAt, Start + 0.5, 0.01);
    EXPECT_EQ(s.ini("time", "lastreviewtime"), IniStore::formatNumber(shownAt));

    s.ok("tap cancelButton");
    EXPECT_EQ(count(s, "reviewBox"), 0);
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 1);
    EXPECT_EQ(s.num("Reviewed"), 0);
    // Shown at 02:30 on the 11th, the prompt is due again at 02:30 on the 14th: 02:00 is half an
    // hour short, 03:00 half an hour past. Counted from 8 March it would be back at the first of
    // them.
    s.ok("clock 2026-03-14T02:00:00Z");
    s.ok("seconds 2");
    EXPECT_EQ(count(s, "reviewBox"), 0) << "three days from the cancelled prompt, not from before it";
    s.ok("clock 2026-03-14T03:00:00Z");
    s.ok("seconds 2");
    ASSERT_EQ(count(s, "reviewBox"), 1);

    // The answer is stored with the tap itself, while the store page waits for the third frame.
    s.ok("tap reviewButton");
    EXPECT_EQ(s.ini("game", "reviewed"), "1");
    EXPECT_EQ(count(s, "cancelButton"), 0);
    EXPECT_TRUE(pagesOpened(s).empty()) << "the page opens three frames later";
    s.ok("frames 3");
    EXPECT_EQ(pagesOpened(s), std::vector<std::string>{"https://play.google.com/store/apps/details?id=net.edgewright.game"});
    EXPECT_EQ(count(s, "reviewButton"), 0);
    s.ok("seconds 1");
    EXPECT_EQ(count(s, "reviewBox"), 0);
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 1);

    // More than two months past the last prompt the date no longer holds it back, so the stored
    // answer must, read by a new session.
    s.relaunch();
    s.startUp();
    s.ok("clock 2026-06-01T00:00:00Z");
    s.ok("seconds 3");
    EXPECT_EQ(count(s, "reviewBox"), 0) << "never again once rated";
}

TEST(RatingPrompt, StaysAwayFromAWeaponABoxTheFirstBonusTheTutorialAndTheDesktop) {
    struct Case {
        const char* name;
        PlatformKind platform;
        std::string ini;
    };
    // Forty days make the prompt long due, so in each case the thing named is what keeps it away.
    // reviewedDaysAgo fixes the tutorial at 22, which is why the case at 21 spells out its ini.
    const Case cases[] = {
        {"a weapon on the anvil", PlatformKind::Android,
         reviewedDaysAgo(40, "[weapon]\ntype=knife\nmaterial=copper\nmatquality=1\n")},
        {"the tutorial not done", PlatformKind::Android,
         "[game]\ntutorial=21\n[time]\nlastreviewtime=" + std::to_string(Start - 40) + "\n"},
        {"the first daily-bonus information shown", PlatformKind::Android,
         reviewedDaysAgo(40, "[time]\nnextbonustime=20260301000000\n")},
        {"no store to rate in", PlatformKind::Desktop, reviewedDaysAgo(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(on(c.platform, c.ini));
        s.startUp();
        s.ok("seconds 3");
        // Closes the bonus information, or the three seconds after it would show no more than that
        // an open box holds the prompt back.
        if (s.session().runtime.find("okInfoButton")) s.ok("tap okInfoButton");
        s.ok("seconds 3");
        EXPECT_EQ(count(s, "reviewBox"), 0);
    }

    // An open box first: the prompt waits for it, since its Cancel would take the box's buttons.
    Scene s(on(PlatformKind::Ios, reviewedDaysAgo(40)));
    s.startUp();
    openOkBox(s.session().game, "An announcement", "stands open", "");
    s.ok("seconds 3");
    EXPECT_EQ(count(s, "reviewBox"), 0);
    s.ok("tap okButton");
    s.ok("seconds 2");
    ASSERT_EQ(count(s, "reviewBox"), 1) << "iOS has a store page too";
    s.ok("tap reviewButton");
    // Longer than the three frames the page takes to open.
    s.ok("seconds 2");
    EXPECT_EQ(pagesOpened(s), std::vector<std::string>{"https://apps.apple.com/app/edgewright/id6740000001"});
}

TEST(Banner, ShownFromStepTwentyOnAndroidOnEveryShowingOfItsScreens) {
    Scene s(on(PlatformKind::Android, "[game]\ntutorial=22\n"));
    s.startUp();
    s.ok("frames 1");
    // One emulated service serves the whole scene, so its count of banners runs on across the
    // screens and the pause.
    EmulatedAds& ads = *s.session().platform.controls().ads();
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.bannerX(), 0);
    EXPECT_EQ(ads.bannerY(), 0);
    EXPECT_EQ(ads.bannerUnit(), "edgewright-smithy-banner");

    s.ok("tap backButton");
    ASSERT_EQ(s.screen(), "blacksmith");
    s.ok("frames 1");
    EXPECT_TRUE(ads.bannerShown());
    s.ok("tap workshopButton");
    ASSERT_EQ(s.screen(), "workshop");
    s.ok("frames 1");
    EXPECT_FALSE(ads.bannerShown()) << "the screen without it takes it away";
    s.ok("tap backButton");
    s.ok("tap smithButton");
    ASSERT_EQ(s.screen(), "smith");
    s.ok("frames 1");
    EXPECT_TRUE(ads.bannerShown()) << "the kept anvil asks for it again";
    // Compared as a difference, since the showings before the pause count too. A resume must add
    // one banner, neither none nor a second on top.
    const int added = ads.bannersAdded();
    s.ok("pause");
    s.ok("resume");
    s.ok("frames 3");
    ASSERT_EQ(s.screen(), "smith");
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.bannersAdded(), added + 1);

    // Android one step short of twenty, and iOS past it. The count of banners added is asked, as
    // bannerShown would miss one that was added and taken away again.
    for (const auto& [platform, tutorial] : {std::pair{PlatformKind::Android, 19}, std::pair{PlatformKind::Ios, 22}}) {
        Scene other(on(platform, "[game]\ntutorial=" + std::to_string(tutorial) + "\n"));
        other.startUp();
        other.ok("frames 2");
        EXPECT_EQ(other.session().platform.controls().ads()->bannersAdded(), 0) << platformKindName(platform);
    }
}

TEST(Leaderboard, PostsTheRenownAtStartUpAndOpensTheBoardOnPhones) {
    for (PlatformKind platform : {PlatformKind::Android, PlatformKind::Ios}) {
        SCOPED_TRACE(platformKindName(platform));
        Scene s(on(platform, "[game]\ntutorial=22\n[stats]\nrenown=4321\n"));
        s.startUp();
        EmulatedGames& games = *s.session().platform.controls().games();
        const std::string board = platform == PlatformKind::Android ? "edgewright.renown.android" : "edgewright.renown.ios";
        ASSERT_EQ(games.postedScores().size(), 1u);
        // The extra parentheses keep the comma inside the pair from splitting the macro's
        // arguments.
        EXPECT_EQ(games.postedScores()[0], (std::pair<std::string, double>{board, 4321}));

        games.signOut();
        // Counted after start-up, which may have asked for a sign-in of its own. The one tap below
        // must then both ask for the sign-in and open the board.
        const int signIns = games.signInRequests();
        s.ok("tap leaderboardButton");
        EXPECT_EQ(games.signInRequests(), signIns + 1) << "a signed-out player is asked to sign in first";
        EXPECT_EQ(games.leaderboardsShown(), std::vector<std::string>{board});

        games.setAvailable(false);
        s.ok("tap leaderboardButton");
        EXPECT_EQ(games.leaderboardsShown().size(), 1u) << "nothing to show without the service";
    }

    Scene desktop(on(PlatformKind::Desktop, "[game]\ntutorial=22\n"));
    desktop.startUp();
    EXPECT_EQ(count(desktop, "leaderboardButton"), 0) << "no board to open on the desktop";
    EXPECT_FALSE(desktop.ok("services").contains("games"));
}

// On iOS too the anvil leads to the settings, for the sound: an iOS player
// has no other way to the volumes and the mute. The cloud panel is Android's.
TEST(Settings, ReachedFromTheAnvilOnEveryPlatformWithTheSoundAndTheCloudLoadOnAndroid) {
    struct Case {
        PlatformKind platform;
        bool loadButton;
    };
    for (const Case c : {Case{PlatformKind::Android, true}, Case{PlatformKind::Desktop, false},
                         Case{PlatformKind::Ios, false}}) {
        SCOPED_TRACE(platformKindName(c.platform));
        Scene s(on(c.platform, "[game]\ntutorial=22\n"));
        s.startUp();
        s.ok("frames 1");
        ASSERT_EQ(count(s, "settingsButton"), 1);
        s.ok("tap settingsButton");
        ASSERT_EQ(s.screen(), "settings");
        // Asked before any tap on More, so the cloud and sound controls have to stand on the first
        // page.
        EXPECT_EQ(count(s, "loadButton"), c.loadButton ? 1 : 0);
        EXPECT_EQ(count(s, "soundBoard"), 1);
        EXPECT_EQ(count(s, "muteButton"), 1);
        s.ok("frames 1");
        // The texts of every page, "More" walking them.
        std::vector<std::string> texts;
        // Four rounds bound the walk, because More leads from the last page back to the first and
        // does not go away. With fewer pages some texts are gathered twice, which makes no
        // difference to a search for their presence.
        for (int page = 0; page < 4; ++page) {
            const auto shown = s.ok("texts")["texts"].get<std::vector<std::string>>();
            texts.insert(texts.end(), shown.begin(), shown.end());
            if (count(s, "moreButton") == 0) break;
            s.ok("tap moreButton");
        }
        for (const std::string& t : {std::string("Edgewright"), "Version " + std::string(gameVersion()),
                                     std::string("Credits")})
            EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
        s.ok("tap backButton");
        EXPECT_EQ(s.screen(), "smith");
    }
}

}  // namespace
}  // namespace ew
