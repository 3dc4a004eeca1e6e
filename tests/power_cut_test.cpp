// Power cuts during play: the game runs on a file system that remembers what
// reached the disk; after a cut at any step the next start must find a whole
// save, the latest or one at most a few seconds older, never a new player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "forge_scene.h"
#include "platform/file_seal.h"
#include "platform/emulated_services.h"
#include "platform/ini_store.h"
#include "platform/save_backups.h"
#include "power_cut_fs.h"

namespace ew {
namespace {

using test::CutChoice;
using test::DiskImage;
using test::PowerCutFileSystem;
using test::whole;

const std::string Config = "/data/config.ini";
const std::string Good = "/data/config.ini.good";
// Two durable copies apart plus a frame: a cut while the newer copy is being
// made may still leave the one before.
constexpr double MostSecondsLost = 2 * IniStore::kCheckpointSeconds + 1;

// What the game wrote to each of its files (between the lines of a seal), and when.
struct Versions {
    struct Version {
        std::string text;
        std::uint64_t frame;
    };
    std::map<std::string, std::vector<Version>> of;
    // The newest version of config.ini that no cut may lose, by the frame of
    // each pause (the game going to the background must make it durable).
    std::vector<std::pair<std::uint64_t, std::size_t>> pauses;

    // The index of text among path's versions, the newest if written twice.
    std::optional<std::size_t> find(const std::string& path, const std::string& text) const {
        auto it = of.find(path);
        if (it == of.end()) return std::nullopt;
        for (std::size_t i = it->second.size(); i-- > 0;)
            if (it->second[i].text == text) return i;
        return std::nullopt;
    }
    // The oldest version of config.ini a cut at this frame may go back to.
    std::size_t floor(std::uint64_t frame, std::size_t written) const {
        const auto& list = of.at(Config);
        const double limit = double(frame) - MostSecondsLost * Runtime::FramesPerSecond;
        std::size_t floor = 0;
        for (std::size_t i = 0; i < written; ++i)
            if (double(list[i].frame) <= limit) floor = i;
        for (const auto& [at, index] : pauses)
            if (at <= frame) floor = std::max(floor, index);
        return floor;
    }
};

struct Cut {
    DiskImage image;
    std::uint64_t frame;
    std::size_t written;  // versions of config.ini written before it
    std::string where;
};

// Runs a scene on the recording file system and keeps what a cut could
// leave at the steps chosen.
class PowerCutPlay {
public:
    explicit PowerCutPlay(const std::string& ini, PlatformKind platform = PlatformKind::Android)
        : files_({"/data"}), scene_(options(ini, platform)) {
        // The file written before the start is the first version, on the disk.
        versions_.of[Config].push_back({IniDocument::parse(ini).serialise(), 0});
        files_.afterStep = [this](const PowerCutFileSystem::Step& step) { onStep(step); };
    }

    test::Scene& scene() { return scene_; }
    std::function<bool(std::size_t step)> cutHere = [](std::size_t) { return true; };
    std::vector<CutChoice> choices{{CutChoice::Names::Durable, CutChoice::Data::Dropped},
                                   {CutChoice::Names::Latest, CutChoice::Data::Zeroed},
                                   {CutChoice::Names::Latest, CutChoice::Data::Dropped},
                                   {CutChoice::Names::Any, CutChoice::Data::Any}};
    const std::vector<Cut>& cuts() const { return cuts_; }
    const Versions& versions() const { return versions_; }
    const PowerCutFileSystem& files() const { return files_; }

    void pause() {
        scene_.ok("pause");
        versions_.pauses.emplace_back(frame(), versions_.of[Config].size() - 1);
        scene_.ok("resume");
    }

private:
    test::SceneOptions options(const std::string& ini, PlatformKind platform) {
        test::SceneOptions o;
        o.configIni = ini;
        o.platform = platform;
        o.files = &files_;
        return o;
    }
    std::uint64_t frame() { return scene_.session().runtime.frameCount(); }

    void onStep(const PowerCutFileSystem::Step& step) {
        if (step.kind == "rename")
            versions_.of[step.to].push_back({std::string(seal::bodyOf(*files_.read(step.to))), frame()});
        if (!cutHere(files_.steps().size())) return;
        for (const CutChoice& choice : choices)
            cuts_.push_back({files_.cut(choice, rng_), frame(), versions_.of[Config].size(),
                             "step " + std::to_string(files_.steps().size()) + " (" + step.kind + " " + step.path +
                                 "), names " + std::to_string(int(choice.names)) + ", data " +
                                 std::to_string(int(choice.data))});
    }

    PowerCutFileSystem files_;
    Versions versions_;
    std::vector<Cut> cuts_;
    std::mt19937 rng_{14};
    test::Scene scene_;
};

// The save a start on this disk reads, before the load changes anything,
// between the lines of its seal.
std::string saveAfterCut(const Cut& cut, const std::set<std::string>& folders) {
    PowerCutFileSystem disk(folders, cut.image);
    IniStore store("/data", disk);
    store.open("config.ini");
    store.close();
    const auto save = store.contents("config.ini");
    return save ? std::string(seal::bodyOf(*save)) : "<unreadable>";
}

// Checks one cut: a whole save, not older than the floor, and every other
// file of the game one of its whole versions.
void expectWholeAndRecent(const Cut& cut, const Versions& versions, const std::set<std::string>& folders) {
    SCOPED_TRACE(cut.where);
    const std::string save = saveAfterCut(cut, folders);
    const auto index = versions.find(Config, save);
    ASSERT_TRUE(index.has_value()) << "not a whole save the game wrote:\n" << save;
    EXPECT_LT(*index, cut.written) << "a save from after the cut";
    EXPECT_GE(*index, versions.floor(cut.frame, cut.written))
        << "went back further than a few seconds (to the save of frame " << versions.of.at(Config)[*index].frame
        << ", cut at frame " << cut.frame << ")";
    for (const std::string other : {"/data/notifications.json", "/data/iap_data.dat", "/data/cloud.json"}) {
        auto it = cut.image.find(other);
        if (it == cut.image.end()) continue;
        EXPECT_TRUE(versions.find(other, std::string(seal::bodyOf(it->second))).has_value()) << other << " is not whole";
    }
}

// A start on the cut's disk goes on with the player it saved.
void expectPlayerGoesOn(const Cut& cut, const std::set<std::string>& folders, const std::string& save) {
    SCOPED_TRACE(cut.where);
    PowerCutFileSystem disk(folders, cut.image);
    test::SceneOptions o;
    o.files = &disk;
    o.platform = PlatformKind::Android;
    test::Scene again(o);
    again.startUp();
    IniDocument saved = IniDocument::parse(save);
    for (const auto& [section, key, field] : {std::tuple{"resources", "gold", "Gold"}, {"edges", "sharp", "Sharp"},
                                               {"weapon", "dailybonuspoints", "DailyBonusPoints"},
                                               {"game", "tutorial", "TutorialStep"}})
        EXPECT_EQ(again.num(field), std::stod(saved.find(section, key)->value)) << field;
    EXPECT_EQ(again.text("CurrentWeaponType"), "knife") << "the weapon on the anvil is kept";
}

const std::string Player = test::storedKnife(0, 0, 0, "[resources]\ngold=640\n[weapon]\ndailybonuspoints=40\n");

TEST(PowerCut, AtEveryStepOfAShortSessionTheNextStartFindsAWholeRecentSave) {
    PowerCutPlay play(Player);
    test::Scene& s = play.scene();
    s.startUp();
    s.ok("seconds 1.1");
    for (int i = 0; i < 4; ++i) test::swipe(s, {0, 1});
    s.ok("seconds 2");
    s.ok("tap backButton");
    play.pause();  // back on the anvil after it
    test::swipe(s, {0, 1});
    s.ok("seconds 8");
    s.ok("tap backButton");
    s.ok("seconds 3");
    s.ok("tap smithButton");

    const std::set<std::string> folders = play.files().folders();
    ASSERT_GT(play.cuts().size(), 400u) << "the session is too short to show much";
    for (const Cut& cut : play.cuts()) expectWholeAndRecent(cut, play.versions(), folders);
    // Every fortieth cut, a whole start on it.
    for (std::size_t i = 0; i < play.cuts().size(); i += 40)
        expectPlayerGoesOn(play.cuts()[i], folders, saveAfterCut(play.cuts()[i], folders));
    std::printf("[   info   ] %zu cuts over %zu steps, %d fsyncs\n", play.cuts().size(), play.files().steps().size(),
                play.files().fsyncs());
}

// Going to the background and quitting make the latest save durable: a cut
// right after keeps everything, whatever had not reached the disk before.
TEST(PowerCut, AfterAPauseOrQuittingACutLosesNothing) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        PowerCutPlay play(Player);
        play.cutHere = [](std::size_t) { return false; };
        test::Scene& s = play.scene();
        s.startUp();
        s.ok("seconds 1.1");
        test::swipe(s, {0, 1});
        if (quit) s.session().quit();
        else s.ok("pause");
        std::mt19937 rng(1);
        const Cut cut{play.files().cut({CutChoice::Names::Durable, CutChoice::Data::Dropped}, rng), 0, 0, "after"};
        const auto& written = play.versions().of.at(Config);
        EXPECT_EQ(saveAfterCut(cut, play.files().folders()), written.back().text);
        EXPECT_EQ(IniDocument::parse(written.back().text).find("edges", "sharp")->value, whole(s.num("Sharp")));
    }
}

// A kill at any step of a new player's first start: wherever the save already
// says the first start happened, its two reminders are there; elsewhere the
// next start is a first start again and schedules them once.
TEST(PowerCut, AKillAnywhereInAFirstStartLeavesItsRemindersOrAFirstStartAgain) {
    PowerCutFileSystem files({"/data"});
    std::vector<DiskImage> kills;
    files.afterStep = [&](const PowerCutFileSystem::Step&) { kills.push_back(files.now()); };
    test::SceneOptions o;
    o.files = &files;
    test::Scene first(o);
    first.startUp();
    ASSERT_FALSE(kills.empty());
    auto tags = [](test::Scene& s) {
        std::vector<std::string> out;
        const nlohmann::json reply = s.ok("notifications");
        for (const auto& n : reply["notifications"]) out.push_back(n["tag"]);
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> both{"daily1", "daily2"};
    for (std::size_t i = 0; i < kills.size(); ++i) {
        SCOPED_TRACE("kill after step " + std::to_string(i + 1));
        const auto config = kills[i].find(Config);
        const bool started = config != kills[i].end() && IniDocument::parse(config->second).find("time", "nextbonustime");
        PowerCutFileSystem disk({"/data"}, kills[i]);
        test::SceneOptions again;
        again.files = &disk;
        test::Scene next(again);
        if (started) {
            EXPECT_EQ(tags(next), both) << "the save says the first start is over";
        }
        next.startUp();
        EXPECT_EQ(tags(next), both);
    }
}

// A save or its durable copy cut short after any byte is never taken for the
// whole: a save cut short gives way to its copy, and a copy cut short beside
// a save a cut emptied is not loaded at all: the start offers the newest
// whole backup.
TEST(PowerCut, ASaveOrItsCopyCutShortAtAnyByteIsNeverTakenForTheWhole) {
    PowerCutPlay play(Player);
    play.cutHere = [](std::size_t) { return false; };
    test::Scene& s = play.scene();
    s.startUp();
    s.ok("seconds 1.1");
    for (int i = 0; i < 4; ++i) test::swipe(s, {0, 1});
    play.pause();
    test::swipe(s, {0, 1});
    s.ok("seconds 1.1");  // the save is now newer than its copy
    const DiskImage played = play.files().now();
    const std::set<std::string> folders = play.files().folders();
    const std::string save = played.at(Config), copy = played.at(Good);
    const std::string copyBody(seal::bodyOf(copy));
    ASSERT_NE(seal::bodyOf(save), copyBody);

    for (std::size_t n = 0; n < save.size(); ++n) {
        Cut cut{played, 0, 0, "the save cut to " + std::to_string(n) + " bytes"};
        cut.image[Config] = save.substr(0, n);
        ASSERT_EQ(saveAfterCut(cut, folders), copyBody) << cut.where;
        PowerCutFileSystem disk(folders, cut.image);
        ASSERT_FALSE(SaveBackups(disk, "/data").trouble()) << cut.where << ": the start goes on from the copy";
        if (n % 500 == 250) expectPlayerGoesOn(cut, folders, copyBody);
    }
    for (std::size_t n = 0; n < copy.size(); ++n) {
        SCOPED_TRACE("the copy cut to " + std::to_string(n) + " bytes beside an empty save");
        Cut cut{played, 0, 0, {}};
        cut.image[Config] = "";
        cut.image[Good] = copy.substr(0, n);
        ASSERT_TRUE(IniDocument::parse(saveAfterCut(cut, folders)).sections().empty()) << "a part was loaded";
        PowerCutFileSystem disk(folders, cut.image);
        ASSERT_TRUE(SaveBackups(disk, "/data").trouble()) << "the start offers a copy";
        const auto copies = SaveBackups(disk, "/data").loadable();
        ASSERT_FALSE(copies.empty());
        ASSERT_TRUE(play.versions().find(Config, std::string(seal::bodyOf(*disk.read(copies.front().path)))))
            << "the copy offered is not one the game wrote";
    }
    std::printf("[   info   ] every cut of a %zu-byte save and of its %zu-byte copy\n", save.size(), copy.size());
}

// A gem pack paid for: a cut at any file step from the tap to seconds after
// the reply leaves the gems to be credited exactly once, by the save or by
// the store still holding the purchase at the next start.
TEST(PowerCut, AGemPackBoughtIsCreditedExactlyOnceWhateverStepTheCutFalls) {
    const std::string docked = "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimedocks=0\n[resources]\ngems=4\n";
    PowerCutPlay play(docked);
    bool cutting = false;
    play.cutHere = [&](std::size_t) { return cutting; };
    test::Scene& s = play.scene();
    s.startUp();
    for (const char* sign : {"backButton", "townButton", "merchantDistrictButton", "docksButton"}) {
        s.ok(std::string("tap ") + sign);
        s.ok("frames 2");
    }
    s.ok("seconds 5");  // nothing left to make durable before the tap
    cutting = true;
    s.ok("tap gemBuyButton1");
    const std::size_t beforePayment = play.cuts().size();
    ASSERT_TRUE(s.session().platform.controls().store()->approve());
    const std::size_t paid = play.cuts().size();
    s.ok("frames 1");
    ASSERT_EQ(s.num("Gems"), 14);
    s.ok("seconds " + test::whole(2 * IniStore::kCheckpointSeconds));
    ASSERT_GT(play.cuts().size(), paid + 40) << "the purchase touched too few files to show much";

    int lost = 0, twice = 0;
    for (std::size_t i = beforePayment; i < play.cuts().size(); ++i) {
        const Cut& cut = play.cuts()[i];
        SCOPED_TRACE(cut.where);
        // A cut inside the store's own write may leave it unpaid.
        const auto store = cut.image.find("/data/store.json");
        const bool charged = i >= paid || (store != cut.image.end() && store->second.find("gem_buy1") != std::string::npos);
        PowerCutFileSystem disk(play.files().folders(), cut.image);
        test::SceneOptions o;
        o.files = &disk;
        o.platform = PlatformKind::Android;
        test::Scene again(o);
        again.startUp();
        const double gems = again.num("Gems");
        lost += gems < (charged ? 14 : 4);
        twice += gems > (charged ? 14 : 4);
        EXPECT_EQ(gems, charged ? 14 : 4);
        again.relaunch();
        again.startUp();
        EXPECT_EQ(again.num("Gems"), charged ? 14 : 4) << "and never again";
    }
    std::printf("[   info   ] %zu cut states from the tap on: %d lost the gems, %d gave them twice\n",
                play.cuts().size() - beforePayment, lost, twice);
}

TEST(PowerCut, AtAThousandRandomStepsOfALongSessionTheNextStartFindsAWholeRecentSave) {
    PowerCutPlay play(Player);
    std::mt19937 pick(2026);
    // About one step in five, so the cuts spread over a quarter of an hour of play.
    play.cutHere = [&](std::size_t) { return play.cuts().size() < 1000 && pick() % 5 == 0; };
    play.choices = {{CutChoice::Names::Any, CutChoice::Data::Any}};
    test::Scene& s = play.scene();
    s.startUp();
    for (int round = 0; round < 60 && play.cuts().size() < 1000; ++round) {
        s.ok("seconds 1.1");
        for (int i = 0; i < 5; ++i) test::swipe(s, {0, 1});
        s.ok("seconds " + std::to_string(3 + round % 5));
        s.ok("tap backButton");
        s.ok("seconds " + std::to_string(7 + round % 4));
        if (round % 3 == 0) play.pause();  // back on the anvil after it
        else s.ok("tap smithButton");
        s.ok("seconds 20");
    }
    ASSERT_EQ(play.cuts().size(), 1000u);
    const std::set<std::string> folders = play.files().folders();
    for (const Cut& cut : play.cuts()) expectWholeAndRecent(cut, play.versions(), folders);
    for (std::size_t i = 0; i < play.cuts().size(); i += 100)
        expectPlayerGoesOn(play.cuts()[i], folders, saveAfterCut(play.cuts()[i], folders));
    std::printf("[   info   ] %zu cuts over %zu steps, %d fsyncs in %.0f s of play\n", play.cuts().size(),
                play.files().steps().size(), play.files().fsyncs(),
                double(s.session().runtime.frameCount()) / Runtime::FramesPerSecond);
}

}  // namespace
}  // namespace ew
