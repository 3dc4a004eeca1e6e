// Revival scenes: the offer and its confirmation, what the save file keeps
// and loses, the new start with its welcome-back page and free gem, and a
// program ended before that page's OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/reminders.h"
#include "core/revival.h"
#include "core/save_keys.h"
#include "harness.h"

namespace ew {
namespace {

using test::readFile;
using test::Scene;
using test::SceneOptions;

// Everything unlocked, gold for the offer, and the values a revival keeps.
SceneOptions readyToRevive(int revivals = 0) {
    // The string carries its own section header, so it can be set between two other sections of
    // the save below. Every counted key gets 1, whatever the table holds.
    std::string unlocks = "[unlocks]\n";
    for (const SaveKey& k : save::keys())
        if (k.counted) unlocks += std::string(k.key) + "=1\n";
    SceneOptions o;
    // The values differ from those a new start gives, so the tests can tell a reset from a value
    // that was kept: gold 5000 becomes 100, while gems stay at 7.
    o.configIni = "[game]\ntutorial=22\nrevivals=" + std::to_string(revivals) +
                  "\nreviewed=1\ntimesgemspurchased=4\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\n"
                  "firsttimedocks=0\nminedgem=1\nknifewarningdisplayed=1\napprentice=2\n"
                  "[time]\nlastreviewtime=20000\nnextbonustime=20260311143000\nfurnacetime=20260310150000\n"
                  "[resources]\ngold=5000\ngems=7\niron=30\nfurnace=4\n[stats]\nrenown=12345\n"
                  "[weapon]\nstone=6\n[market]\nreset1=0\nreset5=0\n" +
                  unlocks +
                  "[client1_1]\ntype=1\nmaterial=1\ngrade=0\n[client5_1]\ntype=9\nmaterial=7\ngrade=8\n"
                  "[Save]\nDesc=\"{}\"\n";
    return o;
}

int count(Scene& s, const std::string& kind) { return static_cast<int>(s.session().runtime.count(kind)); }

bool shows(Scene& s, const std::string& text) {
    const auto reply = s.ok("texts");
    // The whole text has to match; a longer line that contains it does not count.
    for (const auto& t : reply["texts"])
        if (t.get<std::string>() == text) return true;
    return false;
}

// The medal's box in its ready form: its Cancel and Revive come a frame later.
void offerRevival(Scene& s) {
    s.ok("tap medal");
    s.ok("frames 1");
    // A failed ASSERT leaves this helper only. The calling test runs on, so its later checks may
    // fail as well.
    ASSERT_EQ(count(s, "okMedalBox"), 1);
    ASSERT_EQ(count(s, "reviveButton"), 1);
}

// The number drawn over the medal, if any.
std::optional<std::string> numberOverTheMedal(Scene& s) {
    const Object* medal = s.session().runtime.find("medal");
    if (!medal) return std::nullopt;
    // The number is known by its place: its x and y must equal the medal's exactly. A missing
    // medal and a medal without a number both give nullopt.
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (auto* t = std::get_if<DrawText>(&c); t && t->x == medal->x && t->y == medal->y) return t->text;
    return std::nullopt;
}

void reviveThroughBothSteps(Scene& s) {
    offerRevival(s);
    // Both steps name their button reviveButton. This tap swaps the offer for the confirmation,
    // and the next tap on the same name is the one that revives.
    s.ok("tap reviveButton");
    ASSERT_EQ(count(s, "okMedalBox"), 0);
    ASSERT_EQ(count(s, "reviveConfirmBox"), 1);
    s.ok("frames 1");
    ASSERT_TRUE(shows(s, "Are you sure you want to revive?"));
    s.ok("tap reviveButton");
    ASSERT_EQ(s.screen(), "first") << "the game starts again";
    // The new start stands on the first screen, so it is led through the start-up like a fresh
    // program before play can be checked.
    s.startUp();
    s.ok("frames 1");
}

TEST(Revival, StartsOverKeepingRenownGemsAndTheOneTimeFlagsThenGivesOneGem) {
    Scene s(readyToRevive());
    s.startUp();
    Notifications& n = s.session().platform.notifications();
    // Three reminders are set so that the end of the test can tell the two that must go from the
    // one that must stay.
    reminders::schedule(n, reminders::apprentice, 30000);
    reminders::schedule(n, reminders::furnace, 30000);
    reminders::schedule(n, reminders::daily1, 30000);
    reviveThroughBothSteps(s);

    EXPECT_EQ(s.num("Revivals"), 1);
    EXPECT_EQ(s.num("Renown"), 12345);
    EXPECT_EQ(s.num("Gems"), 7) << "the free gem waits for the OK";
    EXPECT_EQ(s.num("JustRevived"), 1);
    struct Kept {
        const char* field;
        double value;
    };
    // The table mixes values that start over with values that are kept. Stone goes from 6 to 1,
    // Furnace from 4 to 1 and Apprentice from 2 to 0, while TimesGemsPurchased stays 4 and
    // NextBonusTime keeps its full number.
    for (const Kept& k : {Kept{"Gold", 100}, {"CopperBar", 5}, {"IronBar", 0}, {"TutorialStep", 22},
                          {"TotalUnlocks", 0}, {"BronzeUnlocked", 0}, {"Stone", 1}, {"Furnace", 1},
                          {"Apprentice", 0}, {"FurnaceFinishTime", 0}, {"CloseTime", 0},
                          {"ResetClients1", 1}, {"ResetClients5", 1}, {"Reviewed", 1}, {"TimesGemsPurchased", 4},
                          {"FirstTimeBonus", 0}, {"FirstTimeShop", 0}, {"FirstTimeMines", 0}, {"FirstTimeDocks", 0},
                          {"MinedGem", 1}, {"KnifeWarningDisplayed", 1}, {"LastReviewTime", 20000},
                          {"NextBonusTime", 20260311143000}})
        EXPECT_EQ(s.num(k.field), k.value) << k.field;
    // nullopt means the key is gone from the file, which is stricter than finding it there as 0.
    EXPECT_EQ(s.ini("client1_1", "type"), std::nullopt) << "the first four markets' clients go";
    EXPECT_EQ(s.ini("client5_1", "type"), "9") << "the fifth's stay";
    EXPECT_EQ(s.ini("Save", "Desc"), "{}");
    // The save from before the revival is kept beside the new one, still with the old 5000 gold.
    EXPECT_NE(readFile(s.dataDir() / "config.ini.before-revival").find("gold=5000"), std::string::npos);
    for (const Notification& p : n.pending()) EXPECT_TRUE(p.tag != "apprentice" && p.tag != "furnace") << p.tag;
    // The loop above would also pass on an empty list. The count closes that gap: three were set,
    // two go, one is left.
    EXPECT_EQ(n.pending().size(), 1u) << "the daily reminder stays";

    ASSERT_EQ(count(s, "tutorialBox"), 1);
    ASSERT_EQ(count(s, "justRevivedOKButton"), 1);
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 0) << "nothing but the page's OK answers";
    EXPECT_NE(s.text("TutorialText").find("gem"), std::string::npos);

    s.ok("tap justRevivedOKButton");
    EXPECT_EQ(count(s, "tutorialBox"), 0);
    EXPECT_EQ(s.num("Gems"), 8);
    // The gem and the cleared flag are both checked on disk right after the tap, before another
    // frame runs. A program ended here must neither lose the gem nor offer it again.
    EXPECT_EQ(s.ini("resources", "gems"), "8");
    EXPECT_EQ(s.ini("game", "justrevived"), "0");
    // The box goes with the tap, but the button and the rest of the screen are judged a frame
    // later.
    s.ok("frames 1");
    EXPECT_EQ(count(s, "justRevivedOKButton"), 0);
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 1);
}

TEST(Revival, AProgramEndedBeforeTheWelcomeBackOkStillGivesExactlyOneGem) {
    Scene s(readyToRevive());
    s.startUp();
    reviveThroughBothSteps(s);
    ASSERT_EQ(count(s, "justRevivedOKButton"), 1);

    // The program ends with the page still open, so the pending gem has to be known from the save
    // file alone.
    s.relaunch();
    s.startUp();
    s.ok("frames 1");
    ASSERT_EQ(count(s, "justRevivedOKButton"), 1) << "the page comes again";
    EXPECT_EQ(s.num("Gems"), 7);
    s.ok("tap justRevivedOKButton");
    // The second tap stands for an impatient finger. Its reply is not looked at; what counts is
    // that the gems go from 7 to 8 and not to 9.
    s.cmd("tap justRevivedOKButton");
    EXPECT_EQ(s.num("Gems"), 8);

    // This further start shows that the OK itself was saved: the page stays away and the gems are
    // still 8.
    s.relaunch();
    s.startUp();
    s.ok("frames 1");
    EXPECT_EQ(count(s, "justRevivedOKButton"), 0);
    EXPECT_EQ(s.num("Gems"), 8);
}

TEST(Revival, CancelAtEitherStepChangesNothing) {
    for (bool atConfirmation : {false, true}) {
        SCOPED_TRACE(atConfirmation ? "the confirmation" : "the offer");
        // Each turn gets its own scene, so a cancel at the offer cannot affect the cancel at the
        // confirmation.
        Scene s(readyToRevive());
        s.startUp();
        const std::string before = readFile(s.configPath());
        offerRevival(s);
        if (atConfirmation) s.ok("tap reviveButton");
        s.ok("tap cancelButton");
        // Counts cannot be negative, so a sum of 0 means that all three are gone.
        EXPECT_EQ(count(s, "okMedalBox") + count(s, "reviveConfirmBox") + count(s, "reviveButton"), 0);
        s.ok("frames 1");
        EXPECT_EQ(s.session().runtime.find("backButton")->Active, 1);
        EXPECT_EQ(s.screen(), "smith");
        EXPECT_EQ(s.ini("game", "revivals"), "0");
        EXPECT_EQ(s.ini("resources", "gold"), "5000");
        // The copy belongs to a revival that goes through; a cancelled one must not leave it
        // behind.
        EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "config.ini.before-revival"));
    }
}

TEST(Revival, TheMedalCountsTheRevivals) {
    Scene s(readyToRevive());
    s.startUp();
    s.ok("frames 1");
    EXPECT_EQ(numberOverTheMedal(s), std::nullopt) << "nothing before the first revival";
    reviveThroughBothSteps(s);
    // The page is answered first, so that the medal is looked at in ordinary play.
    s.ok("tap justRevivedOKButton");
    s.ok("frames 1");
    EXPECT_EQ(numberOverTheMedal(s), "1");

    // Everything unlocked again, and the gold the second revival costs.
    Scene again(readyToRevive(1));
    again.startUp();
    reviveThroughBothSteps(again);
    again.ok("tap justRevivedOKButton");
    again.ok("frames 1");
    // The save began at 1, so 2 shows that the count is added to and not just set to 1.
    EXPECT_EQ(again.num("Revivals"), 2);
    EXPECT_EQ(again.ini("game", "revivals"), "2");
    EXPECT_EQ(numberOverTheMedal(again), "2");
}

}  // namespace
}  // namespace ew
