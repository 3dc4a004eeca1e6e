// Cloud scenes on Android: the save going up after every synchronise unless
// the cloud may hold more, the load box in its three states, a load restoring
// the cloud's save and starting the game again, and payloads that try to
// break the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/catalogue.h"
#include "core/cloud_payload.h"
#include "core/reminders.h"
#include "core/save_keys.h"
#include "market/markets.h"
#include "harness.h"
#include "platform/emulated_services.h"
#include "platform/ini_store.h"

namespace ew {
namespace {

using nlohmann::json;
using test::readFile;
using test::Scene;
using test::SceneOptions;

// Plays cloud uploads and loads through driver commands on a Scene whose platform is emulated,
// then checks the results in the running game, in the config file and in the emulated cloud. A
// scene is built from the options of android, brought to the anvil with startUp, and given a
// stored copy with "cloud put". loadFromTheCloud builds on askForTheCloudSave and ends in a new
// run, so startUp is needed again after a confirm just as after a relaunch. The last test leaves
// scenes aside and calls the payload writer and reader directly.
constexpr const char* Seasoned = "[game]\ntutorial=22\n";

// The extra text follows the [game] section, so it has to open with a section header of its own or
// its keys would land in [game].
SceneOptions android(const std::string& extra = "") {
    SceneOptions o;
    o.platform = PlatformKind::Android;
    o.configIni = std::string(Seasoned) + extra;
    return o;
}

// The pointer is dereferenced unchecked, so the scene's platform must have an emulated cloud; the
// Android and iOS scenes below both do.
EmulatedCloud& cloudOf(Scene& s) { return *s.session().platform.controls().cloud(); }

std::vector<std::string> texts(Scene& s) { return s.ok("texts")["texts"].get<std::vector<std::string>>(); }

// Compares whole texts, not parts: "Cloud save file has 800" would not match a line that read
// 800.9.
bool shows(Scene& s, const std::string& text) {
    const auto all = texts(s);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Gives 0 once the last object of the kind is gone, which is how the tests see that a box has
// closed. The cast keeps comparisons with plain int literals free of mixed signs.
int count(Scene& s, const std::string& kind) { return static_cast<int>(s.session().runtime.count(kind)); }

// From the anvil to the settings and a press of the load button; the box
// opens on the next frame.
void askForTheCloudSave(Scene& s) {
    s.ok("tap settingsButton");
    // A failed ASSERT leaves only this helper, and the caller runs on; a test that must stop as
    // well has to ask HasFatalFailure.
    ASSERT_EQ(s.screen(), "settings");
    s.ok("tap loadButton");
    s.ok("frames 2");
}

// The whole load: ask, wait for the reply, confirm, and wait for the anvil
// of the new run.
void loadFromTheCloud(Scene& s, const std::string& payload) {
    // The copy is stored before the load button is pressed, so that the reply to that press
    // carries it.
    s.ok("cloud put " + payload);
    askForTheCloudSave(s);
    ASSERT_EQ(count(s, "loadConfirmButton"), 1);
    s.ok("tap loadConfirmButton");
    ASSERT_EQ(s.screen(), "first") << "the game starts again";
    // The confirm leaves the game on its entry screen, so the new run has to be brought to the
    // anvil before its state can be read.
    s.startUp();
}

// Every key the file holds is one the save-key table knows, and the weapon's
// and the furnace's texts are words of the catalogue.
void expectOnlyTableKeysAndWords(Scene& s) {
    // Reads the file itself and not the game's state, since a foreign key or section would be
    // visible only there.
    const IniDocument doc = IniDocument::parse(readFile(s.configPath()));
    for (const IniDocument::Section& section : doc.sections())
        for (const IniDocument::Entry& e : section.entries)
            EXPECT_NE(save::keyAt(section.name, e.key), nullptr) << section.name << " / " << e.key;
    // A missing key and an empty text are treated alike, as no weapon; any other text has to be
    // found in the catalogue.
    const std::string type = s.ini("weapon", "type").value_or(""), grade = s.ini("weapon", "grade").value_or("");
    EXPECT_TRUE(type.empty() || catalogue::typeByCode(type)) << type;
    EXPECT_TRUE(grade.empty() || catalogue::gradeByLetter(grade)) << grade;
    for (const auto& [section, key] : {std::pair{"weapon", "material"}, std::pair{"resources", "orefurnacetype"}}) {
        const std::string metal = s.ini(section, key).value_or("");
        EXPECT_TRUE(metal.empty() || catalogue::metalByCode(metal)) << key << " " << metal;
    }
}

// The upload is held back only when the stored copy can be read and its renown is strictly
// greater: 500 against 800 stays local, while 800 against 800 and 801 against 800 go up.
TEST(CloudUpload, GoesUpUnlessTheCloudMayHoldMoreRenown) {
    // An empty stored text means that the cloud is cleared; uploads tells whether the local save
    // is to replace what is there.
    struct Case {
        const char* name;
        int localRenown;
        std::string stored;
        bool uploads;
    };
    const Case cases[] = {
        {"the cloud holds more", 500, R"({"renown":800})", false},
        {"equal renown", 800, R"({"renown":800})", true},
        {"the local save holds more", 801, R"({"renown":800})", true},
        {"nothing stored", 0, "", true},
        // A copy that can never be loaded protects nothing: it counts as none.
        {"a payload that cannot be read", 5000, "not a save at all", true},
        {"a truncated payload", 5000, R"({"renown":800,"gold":12)", true},
        {"a renown that is not a number", 5000, R"({"renown":"800"})", true},
        {"not an object", 5000, "[800]", true},
        {"an unreadable copy over a new player", 0, "not a save at all", true},
        {"a readable payload without renown", 5, R"({"gold":9000})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None of the stored copies holds gold 4321, so finding it in the cloud proves that the
        // payload came from this scene's save.
        Scene s(android("[stats]\nrenown=" + std::to_string(c.localRenown) + "\n[resources]\ngold=4321\n"));
        s.startUp();
        // This has to come before the fifth second, when the first request would otherwise meet a
        // cloud not yet set up.
        s.ok(c.stored.empty() ? std::string("cloud clear") : "cloud put " + c.stored);
        // Six seconds pass the first request at five but stay far from the second, two minutes
        // later, so the count is exactly one.
        s.ok("seconds 6");
        ASSERT_EQ(cloudOf(s).synchroniseRequests(), 1) << "the first request 5 seconds after start-up";
        const std::string now = cloudOf(s).stored("Save Data").value_or("");
        if (!c.uploads) {
            EXPECT_EQ(now, c.stored);
            continue;
        }
        const json payload = json::parse(now);
        // The count is the same whatever the local file holds. A change in the set of uploaded
        // entries changes this number, which the payload round trip below expects too.
        EXPECT_EQ(payload.size(), 172u);
        EXPECT_EQ(payload["renown"], c.localRenown);
        EXPECT_EQ(payload["gold"], 4321);
        EXPECT_EQ(payload["resetgame"], 1);
        EXPECT_EQ(payload["client3_2type"], -1) << "a client never made goes up as absent";
        // There is no weapon on the anvil and no ore in the furnace here, yet these four still go
        // up as texts and not as numbers.
        for (const char* text : {"type", "material", "grade", "orefurnacetype"}) EXPECT_TRUE(payload[text].is_string());
        // These two belong to the local file alone: the mark of a revival, and the cloud's payload
        // kept under [Save].
        EXPECT_FALSE(payload.contains("justrevived"));
        EXPECT_FALSE(payload.contains("Desc"));
    }
}

TEST(CloudUpload, TheSettingsSayWhenTheSaveLastWentUp) {
    Scene s(android());
    s.startUp();
    // The settings are opened within the first five seconds, so the line is seen before any upload
    // has taken place.
    s.ok("tap settingsButton");
    s.ok("frames 2");
    EXPECT_TRUE(shows(s, "Not copied to the cloud yet"));
    s.ok("seconds 6");
    ASSERT_TRUE(cloudOf(s).stored("Save Data"));
    EXPECT_TRUE(shows(s, "Last copied less than a minute ago"));
    s.ok("cloud hold");  // no reply, so no upload, from here on
    // The last upload is a second or more old by now, so another 60 seconds bring its age just
    // past one minute.
    s.ok("seconds 60");
    EXPECT_TRUE(shows(s, "Last copied 1 minute ago"));
    s.ok("seconds 240");
    EXPECT_TRUE(shows(s, "Last copied 5 minutes ago"));
    // The upload was made seconds after 14:30, so its age is now about 3 hours and 10 minutes,
    // which is shown as whole hours.
    s.ok("clock 2026-03-10T17:40:00Z");
    s.ok("seconds 2");
    EXPECT_TRUE(shows(s, "Last copied 3 hours ago"));
    EXPECT_FALSE(json::parse(*cloudOf(s).stored("Save Data")).contains("lastcopied")) << "the save's own record";
    // Kept across a start, before the new run's first upload (on a clock
    // that starts again at 14:30, so the copy seems just made).
    s.relaunch();
    s.startUp();
    s.ok("tap settingsButton");
    s.ok("frames 2");
    EXPECT_TRUE(shows(s, "Last copied less than a minute ago"));
}

TEST(CloudUpload, RunsEveryTwoMinutesAndNeverOnTheDesktopOrIos) {
    Scene s(android());
    s.startUp();
    s.ok("seconds 6");
    EXPECT_TRUE(cloudOf(s).stored("Save Data").has_value());
    // Requests fall at about 5 and 125 seconds. At 126 seconds there have been two, and the third
    // is still far off.
    s.ok("seconds 120");
    EXPECT_EQ(cloudOf(s).synchroniseRequests(), 2);

    SceneOptions o = android();
    o.platform = PlatformKind::Ios;
    Scene ios(o);
    ios.startUp();
    // Ten seconds are well past the moment at which an Android scene sends its first request.
    ios.ok("seconds 10");
    EXPECT_EQ(cloudOf(ios).synchroniseRequests(), 0);
}

TEST(CloudLoad, TheBoxWaitsForTheReplyThenOffersTheCloudSaveOrSaysThereIsNone) {
    Scene s(android("[stats]\nrenown=100\n"));
    s.startUp();
    // The fraction shows how renown is made whole: 800.9 is cut to 800, not rounded to 801.
    s.ok("cloud put {\"renown\":800.9}");
    // Holding the reply keeps the box in its waiting state until "cloud release", so that state
    // can be examined.
    s.ok("cloud hold");
    askForTheCloudSave(s);
    EXPECT_EQ(count(s, "loadConfirmBox"), 1);
    EXPECT_TRUE(shows(s, "Connecting..."));
    EXPECT_EQ(count(s, "loadConfirmButton"), 0) << "nothing to confirm before the reply";
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 0) << "the box silences the screen";

    s.ok("cloud release");
    s.ok("frames 2");
    EXPECT_FALSE(shows(s, "Connecting..."));
    EXPECT_TRUE(shows(s, "Cloud save file has 800"));
    EXPECT_TRUE(shows(s, "Renown. Load this game from cloud?"));
    EXPECT_TRUE(shows(s, "Warning: This cannot be undone."));
    EXPECT_EQ(count(s, "loadConfirmButton"), 1);
    // The payload is kept in the file as JSON text, with the renown already cut to a whole number.
    EXPECT_EQ(json::parse(*s.ini("Save", "Desc"))["renown"], 800) << "the payload kept, checked";

    s.ok("tap cancelButton");
    EXPECT_EQ(count(s, "loadConfirmBox"), 0);
    EXPECT_EQ(count(s, "loadConfirmButton"), 0);
    EXPECT_EQ(s.session().runtime.find("backButton")->Active, 1);
    // A request left standing would open the box again within these frames.
    s.ok("frames 5");
    EXPECT_EQ(count(s, "loadConfirmBox"), 0) << "the Cancel cleared the request";

    s.ok("cloud clear");
    // The game is still on the settings screen, so the button is tapped directly;
    // askForTheCloudSave would start from the anvil.
    s.ok("tap loadButton");
    s.ok("frames 2");
    EXPECT_TRUE(shows(s, "No saved data could be found."));
    // The confirm button is there even with nothing to load, and pressing it still restarts the
    // game, hence the startUp that follows.
    s.ok("tap loadConfirmButton");
    s.startUp();
    EXPECT_EQ(s.num("Renown"), 100) << "nothing to load: only the closing time changes";
    EXPECT_EQ(s.ini("stats", "renown"), "100");
}

// The renown decides for the whole payload: when it is missing, -1 or not a number, the other
// entries are not taken either, however sound they are.
TEST(CloudLoad, WhenTheBoxSaysThereIsNothingTheConfirmWritesOnlyTheClosingTime) {
    // These values differ from the local ones, gold 5000 against 777 and gems 99 against 10, so
    // any entry that slipped through would show.
    const std::string rest = R"("gold":5000,"gems":99,"copper":40,"client1_1type":3,"unlockbronze":1,"type":"knife")";
    const struct {
        const char* what;
        std::string payload;
    } cases[] = {
        {"renown as a text", "{" + rest + R"(,"renown":"800"})"},
        {"renown not a number", "{" + rest + R"(,"renown":NaN})"},
        {"renown absent", "{" + rest + "}"},
        {"renown -1", "{" + rest + R"(,"renown":-1})"},
        {"renown null", "{" + rest + R"(,"renown":null})"},
        {"a truncated copy", "{" + rest + R"(,"renown":80)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s(android("[stats]\nrenown=100\n[resources]\ngold=777\n"));
        s.startUp();
        s.ok("cloud put " + c.payload);
        askForTheCloudSave(s);
        ASSERT_TRUE(shows(s, "No saved data could be found."));
        ASSERT_EQ(count(s, "loadConfirmButton"), 1);
        // The snapshot is taken with the box already open, so that only writes made by the confirm
        // can differ from it.
        const IniDocument before = IniDocument::parse(readFile(s.configPath()));
        s.ok("tap loadConfirmButton");
        ASSERT_EQ(s.screen(), "first") << "the game starts again";
        // Read before startUp, while the new run is still on its entry screen, so that writes made
        // on the way to the anvil do not count as the confirm's.
        const IniDocument after = IniDocument::parse(readFile(s.configPath()));
        for (const IniDocument::Section& section : after.sections())
            for (const IniDocument::Entry& e : section.entries) {
                if (section.name == "time" && e.key == "closetime") continue;
                // A key that the confirm added has no earlier entry, so find gives null and the
                // check fails just as for a changed value.
                const IniDocument::Entry* was = before.find(section.name, e.key);
                EXPECT_TRUE(was && was->value == e.value) << section.name << " / " << e.key << " = " << e.value;
            }
        s.startUp();
        EXPECT_EQ(s.num("Gold"), 777);
        EXPECT_EQ(s.num("Gems"), 10);
        EXPECT_EQ(s.num("BronzeUnlocked"), 0);
        EXPECT_EQ(s.text("CurrentWeaponType"), "");
    }
}

// Unlike -1, which stands for an absent renown, -5 counts as a value. It is raised to 0, the load
// is offered, and the 0 replaces the local 100 while the gold of 5000 comes along.
TEST(CloudLoad, ACloudRenownBelowNoneIsHeldToNoneAsTheFilesIs) {
    Scene s(android("[stats]\nrenown=100\n"));
    s.startUp();
    s.ok("cloud put {\"renown\":-5,\"gold\":5000}");
    askForTheCloudSave(s);
    EXPECT_TRUE(shows(s, "Cloud save file has 0"));
    s.ok("tap loadConfirmButton");
    s.startUp();
    EXPECT_EQ(s.num("Renown"), 0);
    EXPECT_EQ(s.ini("stats", "renown"), "0");
    EXPECT_EQ(s.num("Gold"), 5000);
}

TEST(CloudLoad, TheConfirmActsOnlyOnAPressThatBeganOnIt) {
    Scene s(android("[stats]\nrenown=100\n"));
    s.startUp();
    s.ok("cloud put {\"renown\":900}");
    askForTheCloudSave(s);
    // The press starts on one button and ends on the other; neither may act, so the box must stay
    // open and the renown unchanged.
    s.ok("press cancelButton");
    s.ok("move loadConfirmButton");
    s.ok("release loadConfirmButton");
    s.ok("frames 2");
    EXPECT_EQ(s.screen(), "settings");
    EXPECT_EQ(s.ini("stats", "renown"), "100");

    // The second try starts the press at the corner of the screen; the box still being there shows
    // that Cancel did not act either.
    s.ok("press 0 0");
    s.ok("release loadConfirmButton");
    EXPECT_EQ(s.screen(), "settings");
    EXPECT_EQ(count(s, "loadConfirmBox"), 1);
}

TEST(CloudLoad, RestoresEveryKeyAndClientStartsAgainAndKeepsTheOldFileBeside) {
    Scene s(android("[stats]\nrenown=100\n[resources]\ngold=777\n[unlocks]\nbronze=0\n"));
    s.startUp();
    // The reference is taken before the load and read again after the restart, so the
    // notifications have to outlive the run of the game.
    Notifications& n = s.session().platform.notifications();
    // Both reminders are queued by hand, so the last check can tell that the load removed them.
    reminders::schedule(n, reminders::apprentice, 30000);
    reminders::schedule(n, reminders::furnace, 30000);

    // Cloud names are flat, so "unlockbronze" goes to bronze under [unlocks] and "bronze" to
    // bronze under [resources]. The closetime, resetgame and justrevived entries are there to show
    // that the load does not take them over.
    json payload = {{"renown", 800},      {"gold", 5000},    {"unlockbronze", 1},  {"bronze", 12},
                    {"closetime", 12345}, {"resetgame", 1},  {"justrevived", 1},   {"type", "knife"},
                    {"material", "iron"}, {"grade", "C"},    {"gradequality", 2},  {"matquality", 3},
                    {"mass", 2},          {"edges", 2},      {"tutorial", -1},     {"orefurnacetype", "steel"},
                    {"orefurnaceamount", 3}};
    for (int m = 1; m <= markets::Count; ++m)
        for (int place = 1; place <= markets::Slots; ++place) {
            const std::string section = "client" + std::to_string(m) + "_" + std::to_string(place);
            // Market 2, place 3 gets type 4, material 2 and grade 3, so a mix-up of market and
            // place shows in the material and the grade.
            payload[section + "type"] = m + place - 1;
            payload[section + "material"] = m;
            payload[section + "grade"] = place;
        }
    const DateTime loadMoment = s.session().platform.calendar().now();
    loadFromTheCloud(s, payload.dump());

    EXPECT_EQ(s.ini("unlocks", "bronze"), "1");
    EXPECT_EQ(s.ini("resources", "bronze"), "12");
    EXPECT_EQ(s.num("Gold"), 5000);
    EXPECT_EQ(s.num("Renown"), 800);
    EXPECT_EQ(s.text("CurrentWeaponType"), "knife");
    EXPECT_EQ(s.text("OreInFurnaceType"), "steel");
    EXPECT_EQ(s.ini("game", "tutorial"), "1") << "-1 reads as absent and takes the default";
    EXPECT_EQ(s.num("TutorialStep"), 7) << "and the tutorial goes on from the weapon on the anvil";
    for (int m = 1; m <= markets::Count; ++m)
        for (int place = 1; place <= markets::Slots; ++place) {
            const std::string section = "client" + std::to_string(m) + "_" + std::to_string(place);
            EXPECT_EQ(s.ini(section, "type"), std::to_string(m + place - 1)) << section;
            EXPECT_EQ(s.ini(section, "material"), std::to_string(m)) << section;
            EXPECT_EQ(s.ini(section, "grade"), std::to_string(place)) << section;
        }
    const double closeTime = IniStore::parseNumber(*s.ini("time", "closetime")).value();
    // Moments are counted in days, so 1.0 / 24 allows one hour; the cloud's 12345 lies thousands
    // of days away.
    EXPECT_NEAR(closeTime, loadMoment, 1.0 / 24) << "the load's moment, not the cloud's";
    EXPECT_LT(s.num("ApprenticeTimeWorked"), 2) << "no time away across the restart";
    EXPECT_EQ(s.ini("game", "justrevived"), "0");
    // An upload carries resetgame as an entry, but a load must not leave it behind as a key in the
    // file.
    EXPECT_EQ(s.ini("game", "resetgame"), std::nullopt);

    const std::string backup = readFile(s.dataDir() / "config.ini.before-cloud-load");
    EXPECT_NE(backup.find("gold=777"), std::string::npos) << backup;
    for (const Notification& p : n.pending()) EXPECT_TRUE(p.tag != "apprentice" && p.tag != "furnace") << p.tag;
}

TEST(CloudLoad, HostilePayloadsLeaveAFileThatLoadsWithSoundValues) {
    struct Case {
        const char* name;
        std::string payload;
        // GameState fields and their values after the load; null: as before it.
        std::vector<std::pair<std::string, json>> fields;
    };
    // Damage has two outcomes. Text that cannot be read as a whole, such as one with NaN or 1e999,
    // is refused entirely and leaves renown at 0. A single bad entry is skipped or brought into
    // range while the rest loads: in the first case the type is dropped and the 3 gems arrive;
    // elsewhere stone 99 becomes 9 and edges 0.4 becomes 1.
    const Case cases[] = {
        {"a line break and a section in a text", R"({"renown":900,"type":"knife\n[unlocks]\nbronze=1","gems":3})",
         {{"CurrentWeaponType", ""}, {"BronzeUnlocked", 0}, {"Gems", 3}}},
        {"brackets and an equals sign", R"({"renown":900,"material":"[x]=y","grade":"F=1"})",
         {{"CurrentWeaponMaterial", ""}}},
        {"keys the table does not know or never takes from the cloud",
         R"({"renown":900,"justrevived":1,"Desc":"x","hack":5,"resetgame":0,"client9_9type":3,"gold ":1})",
         {{"JustRevived", 0}, {"Gold", 100}}},
        {"texts outside their words", R"({"renown":900,"type":"sword of doom","orefurnacetype":"gold","grade":"S"})",
         {{"CurrentWeaponType", ""}, {"OreInFurnaceType", ""}}},
        {"a NaN makes the whole text unreadable", R"({"renown":900,"gold":NaN})", {{"Gold", 100}, {"Renown", 0}}},
        {"a number too large for a real", R"({"renown":900,"gold":1e999})", {{"Gold", 100}, {"Renown", 0}}},
        {"huge numbers brought into range", R"({"renown":900,"tutorial":1e300,"stone":99,"furnace":-7,"edges":0.4})",
         {{"TutorialStep", 22}, {"Stone", 9}, {"Furnace", 1}, {"Edges", 1}}},
        {"numbers as texts, texts as numbers, objects and nulls",
         R"({"renown":900,"gold":"5000","type":7,"gems":{"a":1},"bronze":null,"copper":[1]})",
         {{"Gold", 100}, {"CurrentWeaponType", ""}, {"Gems", 10}, {"BronzeBar", 0}, {"CopperBar", 5}}},
        {"a client out of its range", R"({"renown":900,"client1_1type":42,"client1_1grade":2.4})", {}},
        {"counts held as the file's are", R"({"renown":1e300,"gold":1e308,"gems":-50,"mass":-3,"copperore":2.5})",
         {{"Renown", save::MaxCount}, {"Gold", save::MaxCount}, {"Gems", 0}, {"Mass", 0}, {"CopperOre", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(android());
        s.startUp();
        std::map<std::string, json> before;
        // Read before the load, while the fields still hold their starting values.
        for (const auto& [field, value] : c.fields) before[field] = s.ok("get " + field)["value"];
        loadFromTheCloud(s, c.payload);
        // The assertions inside loadFromTheCloud end only that helper, so the test has to stop
        // itself here and not go on to check a game that never restarted.
        if (::testing::Test::HasFatalFailure()) return;
        for (const auto& [field, value] : c.fields)
            EXPECT_EQ(s.ok("get " + field)["value"], value.is_null() ? before[field] : value) << field;
        expectOnlyTableKeysAndWords(s);
        // The client's values are checked in the file: type 42 is held to 9, and grade 2.4 is cut
        // to 2.
        if (std::string(c.name) == "a client out of its range") {
            EXPECT_EQ(s.ini("client1_1", "type"), "9");
            EXPECT_EQ(s.ini("client1_1", "grade"), "2");
        }
        // A second start finds nothing left to mend.
        const std::string settled = readFile(s.configPath());
        s.relaunch();
        s.startUp();
        // Only the number of sections is compared, so values that a new start rewrites do not
        // matter.
        EXPECT_EQ(IniDocument::parse(readFile(s.configPath())).sections().size(),
                  IniDocument::parse(settled).sections().size());
    }
}

TEST(CloudPayload, ReadsBackWhatItWrote) {
    cloud::Payload p;
    // Every entry is filled first, so the text written is complete; the lines below then replace a
    // few of them.
    for (const std::string& name : cloud::entryNames()) p.emplace(name, -1.0);
    p["type"] = std::string("wood axe");
    p["material"] = std::string("-1");
    p["orefurnacetype"] = std::string("");
    p["grade"] = std::string("AD");
    // The 14 digits of this moment and the 17 of the closing time below must survive the trip
    // through text exactly, as both are compared without tolerance.
    p["nextbonustime"] = 20260311143001.0;
    p["closetime"] = 20522.604236111114;
    // The bonus lies two and a half hours after the moment passed here, within the one day that a
    // bonus may be ahead.
    const cloud::Reading r = cloud::read(cloud::serialise(p), 20260311120000);
    ASSERT_EQ(r.kind, cloud::Reading::Kind::Readable);
    EXPECT_EQ(r.payload.size(), 172u);
    EXPECT_EQ(std::get<std::string>(r.payload.at("type")), "wood axe");
    EXPECT_EQ(std::get<std::string>(r.payload.at("grade")), "AD");
    EXPECT_EQ(std::get<double>(r.payload.at("nextbonustime")), 20260311143001.0);
    EXPECT_EQ(std::get<double>(r.payload.at("closetime")), 20522.604236111114);
    EXPECT_EQ(r.renown, std::nullopt) << "-1 is no renown";
    // White space alone counts as no copy at all, not as a damaged one.
    EXPECT_EQ(cloud::read("  \n", 0).kind, cloud::Reading::Kind::Empty);
    // Leading spaces before {} are valid JSON, so it is the length of more than 300 KiB that makes
    // this unreadable.
    EXPECT_EQ(cloud::read(std::string(300 * 1024, ' ') + "{}", 0).kind, cloud::Reading::Kind::Unreadable);
}

}  // namespace
}  // namespace ew
