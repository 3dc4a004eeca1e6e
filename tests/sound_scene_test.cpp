// Scenes of play heard through the driver's "sounds": each moment with a
// picture plays its sound in the same frame, the background and the mute keep
// quiet, the volumes scale what is played, and the settings file keeps them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/sound_controls.h"
#include "forge_scene.h"
#include "market_scene.h"
#include "platform/file_seal.h"
#include "platform/sound_events.h"
#include "platform/sound_settings_file.h"

namespace ew {
namespace {

using nlohmann::json;
using test::Scene;
using test::SceneOptions;

// Keeps the order of play and any repeats, so a whole reply can be compared with a list. Asking
// for "sounds" also empties the driver's list: the next reply holds what was played since.
std::vector<std::string> names(const json& reply) {
    std::vector<std::string> out;
    for (const json& s : reply["sounds"]) out.push_back(s["name"].get<std::string>());
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

SceneOptions withFiles(const std::string& ini) {
    SceneOptions o;
    o.configIni = ini;
    return o;
}

// A scene whose data folder holds a settings file before the start; settled,
// it waits until the anvil's edges take hits.
struct Heard {
    // Without settings no file is written; an empty string writes an empty file, which is a
    // different case. The scene has to be made first, as its data folder comes with it, so it is
    // launched again to start with the file in place.
    explicit Heard(const std::string& ini, const std::optional<std::string>& settings = std::nullopt,
                   bool settle = true)
        : scene(withFiles(ini)) {
        if (settings) {
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete before the relaunch. Binary, so that damaged texts arrive unchanged.
            std::ofstream(scene.dataDir() / SoundSettingsFile::FileName, std::ios::binary) << *settings;
            scene.relaunch();
        }
        scene.startUp();
        if (settle) scene.ok("seconds 1.1");
        // Drops what the start has played, so a test hears what it causes itself.
        scene.ok("sounds");
    }
    json sounds() { return scene.ok("sounds"); }
    // The file between the lines of its seal, which must be whole.
    std::string file() {
        std::ifstream in(scene.dataDir() / SoundSettingsFile::FileName, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A broken seal comes back as text that no expected body equals, so the comparison fails
        // and prints the file.
        if (seal::check(text).state != seal::State::Whole) return "<not sealed whole>\n" + text;
        return std::string(seal::bodyOf(text));
    }
    Runtime& rt() { return scene.session().runtime; }
    Scene scene;
};

const std::string Bars = "[resources]\ncopper=4\n";
// The added keys carry on in the section PastTutorial ends with, and whatever is put after Visited
// starts with a section line of its own.
const std::string Visited = test::PastTutorial + "firsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n";
const std::string Ready = "seconds 1.1";

// The save's last tick an hour before the scene's clock, with an apprentice.
std::string anHourAway() {
    // For a clock at 14:30 this is 13:30. Ten decimals of a day keep it to about a hundredth of a
    // millisecond.
    const DateTime close = datetime::addMinutes(*datetime::parseIso(SceneOptions{}.clock), -60);
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", close);
    return "[time]\nclosetime=" + std::string(text) + "\n[game]\napprentice=1\n";
}

// finish is a stamp of year, month, day, hour, minute and second. Against a start at 14:30:00,
// 20260310150000 leaves half an hour of smelting, 20260310143010 ten seconds, and 20260310140000
// means a load that is ready from the start.
std::string furnaceHolding(const std::string& finish) {
    return Visited + "[resources]\norefurnacetype=\"copper\"\norefurnaceamount=7\n[time]\nfurnacetime=" + finish + "\n";
}

// Each row: the save, the screen to start from when it is not the anvil, the
// steps that lead up to the moment (their sounds are dropped), and the steps
// of the moment, one frame or touch at a time, taken again until the sound
// comes when `again`. The effect's object must appear (or, with a leading
// '-', one go) during the very step that plays the sound.
struct Moment {
    const char* sound;
    std::string ini;
    const char* screen;
    std::vector<std::string> before, steps;
    const char* effect;
    bool again = false;
};

std::size_t countOf(Runtime& rt, const char* effect) { return rt.count(effect[0] == '-' ? effect + 1 : effect); }

TEST(SoundMoments, EachPlaysInTheFrameItsPictureAppears) {
    // The two saves differ in two numbers, weaponAt's third and the last of client 0: 2 and 1 for
    // the plain sale, 3 and 3 for the one that also unlocks.
    const std::string knifeSale = test::weaponAt("knife", "copper", 2, test::storedClients(1, {{1, 1, 1}, {2, 1, 1}, {1, 1, 3}, {1, 2, 1}}));
    const std::string unlockingSale = test::weaponAt("knife", "copper", 3, test::storedClients(1, {{1, 1, 3}, {2, 1, 1}, {1, 1, 3}, {1, 2, 1}}));
    const std::vector<std::string> toClients = {"tap backButton", "tap townButton", "tap merchantDistrictButton",
                                                "tap marketButton", "tap ruralCommonsButton", "frames 2"};
    std::vector<std::string> toSale = toClients;
    toSale.push_back("tap client 0");
    const std::vector<std::string> claim = {"tap okButton", "frames 1"};
    // Press and release are separate steps where a touch makes the sound, which pins it to one
    // half of the touch: an edge rasps on the press, a grade rises on the release. The moments
    // marked again need a number of rounds not fixed beforehand, such as hits on a rock or frames
    // until the apprentice speaks.
    const Moment moments[] = {
        {sfx::Strike, test::PastTutorial + Bars, nullptr,
         {"tap newWeaponButton", "tap knifeChoose", "tap confirmButton", "tap copperBarButtonChoose", "press confirmButton"},
         {"release confirmButton", "frames 1", "frames 1", "frames 1"}, "strike"},
        {sfx::Sharpen, test::storedKnife(0, 0, 0), nullptr, {Ready}, {"press edge 0"}, "spark"},
        {sfx::ZoneFull, test::storedKnife(10, 10, 0), nullptr, {Ready}, {"press edge 0"}, "weaponGlow"},
        {sfx::GradeReady, test::storedKnife(21, 11, 10), nullptr, {Ready}, {"press edge 1", "frames 1", "frames 1"}, "gradeGlow"},
        {sfx::GradeRaise, test::storedKnife(21, 11, 10), nullptr,
         {Ready, "press edge 1", "release edge 1", "frames 2", "press gradeDisplay"}, {"release gradeDisplay"}, "upgradeFlash"},
        {sfx::KnifeWarning, test::storedKnife(200, 100, 100), nullptr, {Ready, "press gradeDisplay"}, {"release gradeDisplay"}, "infoBox"},
        {sfx::BoxOpen, test::PastTutorial, nullptr, {"tap newWeaponButton", "press spadeChoose"}, {"release spadeChoose"}, "okBox"},
        {sfx::BoxOpen, knifeSale, nullptr, toClients, {"press client 0", "release client 0"}, "buyConfirm"},
        {sfx::Sale, knifeSale, nullptr, toSale, {"press sellButtonSell", "release sellButtonSell"}, nullptr},
        {sfx::Unlock, unlockingSale, nullptr, toSale, {"press sellButtonSell", "release sellButtonSell"}, "unlockBox"},
        {sfx::ShopBuy, Visited + "[resources]\ngold=1000\n", "shop1", {"tap copperBarButtonBuy", "press shopConfirmButton"},
         {"release shopConfirmButton"}, nullptr},
        {sfx::ShopBuy, Visited + "[resources]\ngold=1000\n", "gemSeller", {"tap gemBuyButtonGold", "press docksConfirmButton"},
         {"release docksConfirmButton"}, nullptr},
        {sfx::RockHit, Visited, "smallCave", claim, {"press miningRock 0"}, "pickStrike"},
        {sfx::OreFound, Visited, "smallCave", claim, {"press miningRock 0", "release miningRock 0"}, "fadeOre", true},
        {sfx::RockBreak, Visited, "smallCave", claim, {"press miningRock 0", "release miningRock 0"}, "-miningRock", true},
        {sfx::GemFound, Visited + "[unlocks]\nstarmetal=1\n[game]\nminedgem=0\n", "arcaneCrater", claim,
         {"press miningRock 0", "release miningRock 0"}, "fadeOre", true},
        {sfx::Bellows, furnaceHolding("20260310150000"), "furnace", {}, {"press bellows", "release bellows"}, "furnaceGlow"},
        {sfx::SmeltDone, furnaceHolding("20260310143010"), "blacksmith", {}, {"seconds 1"}, nullptr, true},
        {sfx::SmeltCollect, furnaceHolding("20260310140000"), "furnace", {},
         {"press furnaceCollectButton", "release furnaceCollectButton"}, nullptr},
        {sfx::DailyBonus, Visited + "[time]\nnextbonustime=20260101000000\n", "importer", {},
         {"press stoneEnhanceDaily", "release stoneEnhanceDaily"}, nullptr},
        {sfx::ApprenticeHello, test::storedKnife(1078, 539, 539, anHourAway()), nullptr, {}, {"frames 1"}, "okAvatarBox", true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string(m.sound) + " from " + (m.screen ? m.screen : "smith"));
        // Not settled: the second of waiting could use up the very moment, such as the
        // apprentice's hello, before the steps begin.
        Heard h(m.ini, std::nullopt, false);
        if (m.screen) {
            h.rt().gotoScreen(m.screen);
            h.scene.ok("frames 2");
        }
        for (const std::string& step : m.before) h.scene.ok(step);
        ASSERT_FALSE(has(names(h.sounds()), m.sound)) << "heard before its moment";
        bool heard = false;
        // The limit of 300 rounds ends a moment that does not come. heard is looked at between
        // rounds, not between steps, so the rest of the round still runs and a second play in a
        // later step is caught.
        for (int round = 0; round < (m.again ? 300 : 1) && !heard; ++round) {
            for (const std::string& step : m.steps) {
                // Counted around one step and not over the round: a picture that came a step
                // before the sound, or a step after it, does not pass.
                const std::size_t before = m.effect ? countOf(h.rt(), m.effect) : 0;
                h.scene.ok(step);
                const std::vector<std::string> now = names(h.sounds());
                if (!has(now, m.sound)) continue;
                EXPECT_FALSE(heard) << "heard twice";
                heard = true;
                if (!m.effect) continue;
                const std::size_t after = countOf(h.rt(), m.effect);
                // For -miningRock the count must fall as the rock goes. For a plain name it must
                // rise, so an older object of that kind does not pass for the picture.
                EXPECT_TRUE(m.effect[0] == '-' ? after < before : after > before)
                    << "heard at " << step << " without " << m.effect;
            }
        }
        EXPECT_TRUE(heard);
    }
}

TEST(SoundMoments, TheFurnaceBellRingsOnceAsTheBarsBecomeReadyNotAtEachShowing) {
    // The load is done ten seconds in, so the fifteen seconds on the screen cover the end and some
    // time after it, where a bell rung frame after frame would count as more than one.
    Heard h(furnaceHolding("20260310143010"), std::nullopt, false);
    h.rt().gotoScreen("blacksmith");
    h.scene.ok("seconds 15");
    const std::vector<std::string> heard = names(h.sounds());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), sfx::SmeltDone), 1);
    h.rt().gotoScreen("smith");
    h.scene.ok("seconds 3");
    EXPECT_FALSE(has(names(h.sounds()), sfx::SmeltDone)) << "the alarm of a load long ready is silent";
}

TEST(SoundMoments, AButtonTicksAsItGoesDownAndADisabledOneStaysQuiet) {
    Heard h(test::PastTutorial);
    h.scene.ok("press newWeaponButton");
    EXPECT_EQ(names(h.sounds()), std::vector<std::string>{sfx::Button});
    h.scene.ok("release newWeaponButton");
    EXPECT_TRUE(names(h.sounds()).empty()) << "the release is silent";
    // The confirm starts disabled and takes no press.
    h.scene.ok("tap confirmButton");
    EXPECT_TRUE(names(h.sounds()).empty());
}

TEST(SoundMoments, TheStoneSingsHigherAsTheEdgeFills) {
    Heard h(test::storedKnife(0, 0, 0, "[weapon]\nstone=3\n"));
    std::vector<double> pitches;
    for (int hit = 0; hit < 4; ++hit) {
        test::swipe(h.scene, {0});
        const json heard = h.sounds();
        for (const json& s : heard["sounds"])
            if (s["name"] == sfx::Sharpen) pitches.push_back(s["pitch"].get<double>());
    }
    // One swipe, one rasp; with another count the front and back would not stand for the first and
    // last swipe.
    ASSERT_EQ(pitches.size(), 4u);
    // is_sorted lets equal neighbours pass, and so would four equal pitches; the comparison of
    // first and last rules that out.
    EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()) && pitches.front() < pitches.back());
    EXPECT_GT(pitches.front(), 1.0);
    EXPECT_LE(pitches.back(), 1.2);
}

TEST(SoundQuiet, NothingPlaysInTheBackgroundAndTheAmbienceHolds) {
    Heard h(test::storedKnife(0, 0, 0));
    EXPECT_EQ(h.sounds()["paused"], false);
    h.scene.ok("press edge 0");
    h.scene.ok("pause");
    // The reading also takes away the rasp of the press before the pause, so the empty list below
    // speaks for the background alone.
    EXPECT_EQ(h.sounds()["paused"], true);
    h.scene.ok("release edge 0");
    h.scene.ok("press edge 1");
    h.scene.ok("seconds 2");
    EXPECT_TRUE(names(h.sounds()).empty());
    h.scene.ok("resume");
    h.scene.startUp();
    EXPECT_EQ(h.sounds()["paused"], false);
}

TEST(SoundQuiet, TheVolumesScaleWhatIsPlayedAndTheMuteSilencesAll) {
    struct Case {
        const char* settings;
        double effect, ambience;  // as heard; 0 for nothing
    };
    // Effects play at their percentage, the ambience at half of its own: 60 is heard as 0.3, 100
    // as 0.5. In the last case both volumes are full, so the silence comes from the mute.
    const Case cases[] = {
        {"[sound]\neffects=80\nambience=60\nmute=0\n", 0.8, 0.3},
        {"[sound]\neffects=40\nambience=100\nmute=0\n", 0.4, 0.5},
        {"[sound]\neffects=0\nambience=20\nmute=0\n", 0, 0.1},
        {"[sound]\neffects=100\nambience=100\nmute=1\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Heard h(test::storedKnife(0, 0, 0), std::string(c.settings));
        h.scene.ok("press edge 0");
        const json reply = h.sounds();
        EXPECT_NEAR(reply["ambience"].get<double>(), c.ambience, 1e-9);
        // At 0 the play is left out of the list, not listed with a volume of 0, so there is no
        // entry to read.
        if (c.effect == 0) {
            EXPECT_TRUE(reply["sounds"].empty()) << reply.dump();
            continue;
        }
        ASSERT_EQ(reply["sounds"].size(), 1u) << reply.dump();
        EXPECT_NEAR(reply["sounds"][0]["volume"].get<double>(), c.effect, 1e-9);
    }
}

// On the settings screen, as a finger does it.
struct SettingsScreen : Heard {
    SettingsScreen() : Heard(test::PastTutorial) {
        scene.ok("tap settingsButton");
        // EXPECT and not ASSERT, which returns from its function in a way that does not compile in
        // a constructor.
        EXPECT_EQ(scene.screen(), "settings");
        sounds();
    }
    // The control must be on the page that is open, since the pointer found is used straight away.
    Object& control(const char* kind) { return *rt().find(kind); }
    void drag(const char* kind, double toX) {
        Object& o = control(kind);
        scene.ok("press " + std::to_string(o.x) + " " + std::to_string(o.y));
        scene.ok("move " + std::to_string(toX) + " " + std::to_string(o.y + 40));
        scene.ok("release " + std::to_string(toX) + " " + std::to_string(o.y + 40));
    }
    json settings() { return scene.ok("settings"); }
};

TEST(SoundSettingsScreen, EachControlIsBigEnoughForAFinger) {
    SettingsScreen s;
    for (const char* kind : {"effectsVolume", "ambienceVolume", "muteButton"}) {
        SCOPED_TRACE(kind);
        EXPECT_GE(s.control(kind).w, 48);
        EXPECT_GE(s.control(kind).h, 48);
    }
}

TEST(SoundSettingsScreen, ADragSetsAVolumeInStepsAndStoresEveryStep) {
    SettingsScreen s;
    auto& effects = dynamic_cast<VolumeSlider&>(s.control("effectsVolume"));
    // Dragged off the track, and below it: the finger still holds the thumb.
    s.drag("effectsVolume", 0);
    EXPECT_EQ(s.settings()["stored"]["effects"], 0);
    EXPECT_FALSE(has(names(s.sounds()), sfx::ZoneFull)) << "at 0 even the sample of the level is silent";
    // x is the centre, so this point lies half a width past the right end and has to be held at
    // 100. The effects slider's place serves for the ambience too, which works while the two stand
    // in line.
    s.drag("ambienceVolume", effects.x + effects.w);
    EXPECT_EQ(s.settings()["stored"]["ambience"], 100);
    EXPECT_NEAR(s.sounds()["ambience"].get<double>(), 0.5, 1e-9);
    // Half way along picks the middle; nearby points round to the step.
    EXPECT_EQ(effects.valueAt(effects.x), 50);
    EXPECT_EQ(effects.valueAt(effects.x + 3), 50);
    // Volumes go in steps of five: 3 along is still nearest to 50, while 8 along is nearer to 55.
    EXPECT_EQ(effects.valueAt(effects.x + 8), 55);
    s.drag("effectsVolume", effects.x);
    EXPECT_EQ(s.settings()["stored"]["effects"], 50);
    const json heard = s.sounds()["sounds"];
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back()["name"], sfx::ZoneFull) << "a sample of the level as the finger lets go";
    EXPECT_NEAR(heard.back()["volume"].get<double>(), 0.5, 1e-9);
}

TEST(SoundSettingsScreen, TheMuteTogglesAndEverythingSurvivesARestart) {
    SettingsScreen s;
    s.scene.ok("tap muteButton");
    EXPECT_EQ(s.settings()["stored"]["mute"], true);
    EXPECT_EQ(s.sounds()["ambience"], 0);
    s.drag("ambienceVolume", 0);
    s.scene.relaunch();
    s.scene.startUp();
    const json after = s.settings();
    // stored is what the file keeps and applied what the sound runs with; equal after a restart,
    // they show that the file was read and put to use.
    EXPECT_EQ(after["applied"], after["stored"]);
    EXPECT_EQ(after["applied"]["mute"], true);
    EXPECT_EQ(after["applied"]["ambience"], 0);
    EXPECT_EQ(after["applied"]["effects"], 80);
    s.scene.ok("tap settingsButton");
    s.scene.ok("tap muteButton");
    EXPECT_EQ(s.settings()["stored"]["mute"], false);
}

TEST(SoundSettingsFile, TheFirstStartWritesTheDefaults) {
    Heard h(test::PastTutorial);
    EXPECT_EQ(h.file(), SoundSettingsFile::serialise(SoundSettings{}));
    // Spelled out as numbers, because the check above would follow along if the defaults in
    // SoundSettings changed. largerText is kept in the same file.
    EXPECT_EQ(h.scene.ok("settings")["stored"], (json{{"effects", 80}, {"ambience", 60}, {"mute", false}, {"largerText", false}}));
}

TEST(SoundSettingsFile, ADamagedFileFallsBackValueByValueAndIsWrittenWhole) {
    struct Case {
        std::string text;
        SoundSettings read;
    };
    const std::string whole = seal::wrap("[sound]\neffects=30\nambience=10\nmute=1\n", 4);
    // A cut seal throws everything away, although effects=30 and ambience=10 can still be read in
    // what is left. A text with no seal is read value by value: 12.5 and nan give way to the
    // defaults 80 and 60 while mute=1 stays. A value out of range is replaced, not clamped, so 150
    // becomes 80 and not 100. The section counts too: effects=30 under [other] changes nothing.
    const Case cases[] = {
        {whole, {.effects = 30, .ambience = 10, .mute = true}},
        // Cut short: none of what was read is trusted.
        {whole.substr(0, whole.find("mute")), {}},
        {"\x01\xff\xfe garbage\n[[[", {}},
        {"", {}},
        {"[sound]\neffects=abc\nambience=\"40\"\nmute=yes\n", {}},
        {"[sound]\neffects=150\nambience=-5\nmute=2\n", {}},
        {"[sound]\neffects=12.5\nambience=nan\nmute=1\n", {.mute = true}},
        {"[sound]\neffects=30\n", {.effects = 30}},
        {"[other]\neffects=30\n[sound]\nambience=10\n", {.ambience = 10}},
        {"[sound]\neffects=30\n[text]\nlarger=1\n", {.effects = 30, .largerText = true}},
        {"[text]\nlarger=2\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Heard h(test::PastTutorial, c.text);
        const SoundSettings& applied = h.scene.session().platform.sound().settings();
        EXPECT_EQ(applied, c.read);
        // By the end of the start the file has been written again with a seal and all its keys,
        // refused values replaced by their defaults.
        EXPECT_EQ(h.file(), SoundSettingsFile::serialise(c.read));
    }
}

}  // namespace
}  // namespace ew
