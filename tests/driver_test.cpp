// The automation driver: every command answers with one JSON reply, refused
// commands say why, and the game can be played through it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "core/game_object.h"
#include "core/purchase_record.h"
#include "harness.h"
#include "platform/emulated_services.h"

namespace ew {
namespace {

using nlohmann::json;
using test::Scene;
using test::SceneOptions;

// A tappable test object that counts its taps and shows the count.
class Counter final : public Object {
public:
    // The tests press and release at 240 400, this object's own x and y, when they aim by position
    // instead of by name.
    Counter() : Object("counterButton") {
        x = 240;
        y = 400;
        w = 120;
        h = 48;
    }
    void onPress() override { Pressed = 1; }
    // Counts a release over the object only if the press began on it too. This relies on onRelease
    // running before onReleaseAnywhere: the other way round, Pressed would already be 0 and no tap
    // would count.
    void onRelease() override {
        if (Pressed) ++taps;
    }
    // Clears the press wherever the finger lifts. Without it, a press here let go elsewhere would
    // make a later release over the object count as a tap.
    void onReleaseAnywhere() override { Pressed = 0; }
    // Drawing the count lets a test read it from outside through the texts command.
    void onDraw(DrawList& list) override { list.text({"taps " + std::to_string(taps), x, y}); }
    int taps = 0;
};

class DriverScene : public ::testing::Test {
protected:
    DriverScene() {
        scene.startUp();
        // The object is made when the runtime builds the screen, not here, so counter stays null
        // until gotoScreen and the frame after it have run. The runtime owns the object; the
        // fixture just keeps its address.
        scene.session().runtime.defineScreen("test", [this](Runtime& rt) { counter = &rt.create<Counter>(); });
        scene.session().runtime.gotoScreen("test");
        scene.ok("frames 1");
    }
    Scene scene;
    Counter* counter = nullptr;
};

TEST_F(DriverScene, FramesAndSecondsReportTheTotalAndTheScreen) {
    // Asking for 0 frames moves nothing and returns the current total, which the later checks
    // count from.
    const auto before = scene.ok("frames 0")["frame"].get<long long>();
    json r = scene.ok("frames 30");
    EXPECT_EQ(r["frame"], before + 30);
    EXPECT_EQ(r["screen"], "test");
    // 30 frames and then 1.5 seconds at 60 frames a second make 30 + 90 = 120.
    EXPECT_EQ(scene.ok("seconds 1.5")["frame"], before + 120);
}

TEST_F(DriverScene, TapByNameOrByPositionReachesTheObject) {
    const auto before = scene.ok("frames 0")["frame"].get<long long>();
    // A tap by name takes two frames, where a touches line sends all its events in one.
    EXPECT_EQ(scene.ok("tap counterButton")["frame"], before + 2);
    EXPECT_EQ(counter->taps, 1);
    scene.ok("press 240 400");
    scene.ok("release 240 400");
    EXPECT_EQ(counter->taps, 2);
    // Pressed elsewhere, released over it: no tap.
    scene.ok("press 10 10");
    scene.ok("move 240 400");
    scene.ok("release counterButton");
    EXPECT_EQ(counter->taps, 2);
    EXPECT_EQ(scene.ok("texts")["texts"], json::array({"taps 2"}));
}

TEST_F(DriverScene, TouchesSendsEveryEventInOneFrameOrNone) {
    const auto before = scene.ok("frames 0")["frame"].get<long long>();
    // Two presses and two releases in a single frame still make two taps, so events are handled
    // one by one and not merged. Names and positions may be mixed, and the space after a comma may
    // be left out.
    EXPECT_EQ(scene.ok("touches press counterButton, release counterButton, press 240 400,release 240 400")["frame"],
              before + 1);
    EXPECT_EQ(counter->taps, 2);
    // The lines fail in different ways: an unknown event, an unknown object, an empty event in the
    // middle, an event with no place, and an empty event at the start. Most of them open with a
    // good press, which must not be sent either.
    const char* refused[] = {"touches press 240 400, jump 1 2", "touches press 240 400, release nobody",
                             "touches press 240 400,, release 240 400", "touches press 240 400, release",
                             "touches , press 240 400"};
    for (const char* line : refused) {
        json r = scene.cmd(line);
        EXPECT_EQ(r["ok"], false) << line;
        EXPECT_NE(r.value("error", "").find("touches: event "), std::string::npos) << r.value("error", "");
    }
    scene.ok("frames 1");
    EXPECT_FALSE(scene.session().runtime.fingerDown()) << "a refused line sends no event";
    // Had a press slipped through from a refused line, this release would complete it and the
    // count would be 3.
    scene.ok("release 240 400");
    EXPECT_EQ(counter->taps, 2);
}

TEST_F(DriverScene, ObjectsListsTheScreenAndThePersistentOnes) {
    json list = scene.ok("objects")["objects"];
    std::vector<std::string> names;
    for (const auto& o : list) names.push_back(o["name"]);
    // The order counts: the four persistent objects come first and the screen's own after them,
    // which is why counterButton is at index 4 below.
    EXPECT_EQ(names, (std::vector<std::string>{"config", "apprenticeControl", "tutorialControl", "playClock",
                                               "counterButton"}));
    EXPECT_EQ(list[4], (json{{"name", "counterButton"}, {"x", 240}, {"y", 400}, {"w", 120}, {"h", 48},
                             {"active", 1}, {"frame", 0}}));
}

TEST_F(DriverScene, GetAndIniReadTheStateAndTheFileOnDisk) {
    // get answers from the running state with a number, while ini answers from the file with its
    // text, so the same gold is 100 in one and "100" in the other.
    EXPECT_EQ(scene.ok("get Gold")["value"], 100);
    EXPECT_EQ(scene.ok("get CurrentWeaponType")["value"], "");
    EXPECT_EQ(scene.ok("ini resources gold")["value"], "100");
    // A missing key or section is not a refusal: the reply is ok and its value is null.
    EXPECT_TRUE(scene.ok("ini resources nothing")["value"].is_null());
    EXPECT_TRUE(scene.ok("ini nowhere gold")["value"].is_null());
}

TEST_F(DriverScene, RefusedCommandsSayWhyAndTheDriverGoesOn) {
    // Besides wrong counts and unknown names, the list holds values of the wrong kind: a negative
    // or broken frame count, and a 30th of February. The store and cloud lines are refused because
    // this scene runs on the desktop, which has neither.
    const char* refused[] = {"",           "dance",          "frames",          "frames -1",  "frames 1.5",
                             "seconds x",  "tap",            "tap nobody",      "tap counterButton 1",
                             "press 1",    "press a b c",    "get",             "get NoSuchField",
                             "ini gold",   "clock tomorrow", "clock 2026-02-30T00:00:00Z", "screenshot",
                             "store approve", "cloud put x",  "pause now"};
    for (const char* line : refused) {
        json r = scene.cmd(line);
        EXPECT_EQ(r["ok"], false) << line;
        EXPECT_FALSE(r.value("error", "").empty()) << line;
    }
    EXPECT_EQ(scene.ok("screen")["screen"], "test");
}

// Each command refuses a count of arguments its row does not allow with its
// own usage line, and a family of two-word commands asked by its first word
// alone lists its members.
TEST_F(DriverScene, WrongArgumentCountsAnswerWithTheUsageLine) {
    for (const DriverVerb& v : Driver::verbs()) {
        std::vector<std::string> lines;
        // Builds a line one argument short of the least. For a least of 2 the loop adds one " 1";
        // for a least of 1 it adds none and the bare name is sent. A verb that needs no argument
        // has no such line.
        if (v.least > 0) {
            std::string line = v.name;
            for (std::size_t i = 1; i < v.least; ++i) line += " 1";
            lines.push_back(line);
        }
        // Builds a line one argument over the most: for a most of 1 the loop runs twice. Rest
        // marks a verb that takes the remainder of the line, so it cannot be given too many.
        if (v.most != DriverVerb::Rest) {
            std::string line = v.name;
            for (std::size_t i = 0; i <= v.most; ++i) line += " 1";
            lines.push_back(line);
        }
        for (const std::string& line : lines) {
            json r = scene.cmd(line);
            EXPECT_EQ(r["ok"], false) << line;
            EXPECT_EQ(r.value("error", ""), "usage: " + v.form()) << line;
        }
    }
    EXPECT_EQ(scene.cmd("store")["error"], "usage: store approve [STATUS]; store decline [STATUS]; store status N");
    EXPECT_EQ(scene.cmd("cloud jump")["error"], "usage: cloud put TEXT; cloud clear; cloud hold; cloud release");
    EXPECT_EQ(scene.cmd("dance")["error"], "unknown command: dance (help lists the commands)");
    EXPECT_FALSE(scene.session().driver.quitRequested()) << "quit 1 was refused, not obeyed";
}

TEST_F(DriverScene, HelpListsEveryCommandOnce) {
    json list = scene.ok("help")["commands"];
    // Stops the test on a difference in size, since the loop indexes both lists together.
    ASSERT_EQ(list.size(), Driver::verbs().size());
    std::set<std::string> forms;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["command"], Driver::verbs()[i].form());
        EXPECT_FALSE(list[i]["does"].get<std::string>().empty()) << list[i]["command"];
        forms.insert(list[i]["command"]);
    }
    // The set drops repeated forms, so equal sizes mean that no command is listed twice.
    EXPECT_EQ(forms.size(), list.size());
}

// The README's table of commands and the driver's are the same commands.
TEST(DriverVerbs, TheReadmeDocumentsEveryCommandAndNoOther) {
    std::ifstream readme(std::string(EW_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme);
    std::set<std::string> documented;
    bool inDriver = false;
    const std::regex code("`([^`]+)`");
    for (std::string line; std::getline(readme, line);) {
        // A second-level heading switches the section on or off. Deeper headings do not begin with
        // "## " and leave it as it is.
        if (line.rfind("## ", 0) == 0) inDriver = line == "## Automation driver";
        if (!inDriver || line.rfind("| `", 0) != 0) continue;
        // Takes the text between the first two bars, so "| `quit` | ends |" gives " `quit` ". Code
        // quoted in the description column is not mistaken for a command, and a cell may name
        // several commands.
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator m(cell.begin(), cell.end(), code), end; m != end; ++m) documented.insert((*m)[1]);
    }
    std::set<std::string> table;
    for (const DriverVerb& v : Driver::verbs()) table.insert(v.form());
    EXPECT_EQ(documented, table);
}

TEST_F(DriverScene, ClockSetsTheCalendarWhichThenMovesWithTheFrames) {
    scene.ok("clock 2027-01-01T00:00:00Z");
    scene.ok("seconds 2");
    const double now = scene.session().platform.calendar().now();
    // The calendar counts in days, so the tolerance of 0.01 / 86400 is a hundredth of a second.
    EXPECT_NEAR(now, *datetime::parseIso("2027-01-01T00:00:02Z"), 0.01 / 86400);
}

TEST(DriverNotifications, ListsThePendingReminders) {
    Scene s;
    s.startUp();
    json n = s.ok("notifications")["notifications"];
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0], (json{{"tag", "daily1"},
                          {"title", "Daily Bonus!"},
                          {"text", "Get a free Stone Bonus from the Docks."},
                          {"at", "2026-03-11T14:30:01Z"}}));
}

SceneOptions onPhone(PlatformKind kind) {
    SceneOptions o;
    o.platform = kind;
    return o;
}

TEST(PhoneStart, AndroidRegistersTheProductsMakesThePurchaseRecordAndSynchronises) {
    Scene s(onPhone(PlatformKind::Android));
    s.startUp();
    json svc = s.ok("services");
    EXPECT_EQ(svc["platform"], "android");
    EXPECT_EQ(svc["store"]["products"], (json::array({{{"id", "gem_buy1"}, {"title", "Some Gems"}},
                                                       {{"id", "gem_buy2"}, {"title", "Tons of Gems"}}})));
    EXPECT_EQ(svc["games"]["signInRequests"], 1);
    EXPECT_EQ(s.gs().purchaseMap, (std::map<std::string, double>{{"gem_buy1", 0}, {"gem_buy2", 0}}));
    EXPECT_TRUE(std::filesystem::exists(s.dataDir() / "iap_data.dat"));

    // Steps along the timer: none at the start, the first request within 5 seconds, none in the
    // next 119, and the second when 120 have passed since that check.
    EXPECT_EQ(svc["cloud"]["synchroniseRequests"], 0);
    s.ok("seconds 5");
    EXPECT_EQ(s.ok("services")["cloud"]["synchroniseRequests"], 1);
    s.ok("seconds 119");
    EXPECT_EQ(s.ok("services")["cloud"]["synchroniseRequests"], 1);
    s.ok("seconds 1");
    EXPECT_EQ(s.ok("services")["cloud"]["synchroniseRequests"], 2);
}

TEST(PhoneStart, IosHasNoCloudTimerAndKeepsAGoodPurchaseRecord) {
    SceneOptions o = onPhone(PlatformKind::Ios);
    Scene s(o);
    s.startUp();
    // The reference belongs to the running session, so the store is fetched anew after the
    // relaunch below.
    ProtectedStore& storage = *s.session().platform.protectedStore();
    storage.save("iap_data.dat", {{"gem_buy1", 1}, {"gem_buy2", 0}, {"gem_buy9", 4}});
    // Called directly, preparePurchaseRecord keeps the 1 of gem_buy1 and drops gem_buy9, which is
    // not sold. The full start that follows goes further: it compares the entry with what the
    // store holds and sets it back to 0.
    EXPECT_EQ(preparePurchaseRecord(storage), (std::map<std::string, double>{{"gem_buy1", 1}, {"gem_buy2", 0}}))
        << "a complete record is kept, with the products sold only";
    s.relaunch();
    s.startUp();
    EXPECT_EQ(s.gs().purchaseMap.at("gem_buy1"), 0) << "a purchase the store no longer holds was consumed";
    // Ten seconds is well past the 5 at which Android has made its first request, so a count of 0
    // shows that no timer runs here.
    s.ok("seconds 10");
    EXPECT_EQ(s.ok("services")["cloud"]["synchroniseRequests"], 0);

    s.session().platform.protectedStore()->save("iap_data.dat", {{"gem_buy1", 1}});
    s.relaunch();
    s.startUp();
    EXPECT_EQ(s.gs().purchaseMap, (std::map<std::string, double>{{"gem_buy1", 0}, {"gem_buy2", 0}}))
        << "a record lacking a product is made anew";
}

TEST(DesktopStart, HasNoPhoneServices) {
    Scene s;
    s.startUp();
    json svc = s.ok("services");
    // A service the platform lacks is left out of the reply altogether, not listed as empty.
    EXPECT_FALSE(svc.contains("store"));
    EXPECT_FALSE(svc.contains("cloud"));
    EXPECT_TRUE(s.gs().purchaseMap.empty());
    EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "iap_data.dat"));
}

}  // namespace
}  // namespace ew
