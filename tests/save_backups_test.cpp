// Scenes of the save's copies: the durable one standing in for a save a power
// cut emptied, a backup for each day of play, and a save that cannot be read
// offered back from its newest copy, the copies kept before a rewrite newest
// first, and the backup folder's name on the disk before its first backup.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "platform/atomic_file.h"
#include "platform/file_seal.h"
#include "platform/ini_store.h"
#include "platform/save_backups.h"
#include "power_cut_fs.h"

namespace ew {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The text ends with a newline, so a test can append a further section to it.
const std::string Seasoned = "[game]\ntutorial=22\nfirsttimebonus=0\n[resources]\ngold=640\ngems=33\n";

test::SceneOptions withConfig(std::string ini) {
    test::SceneOptions o;
    o.configIni = std::move(ini);
    return o;
}

// A save a cut emptied, zero-filled or gutted, or whose new name never reached
// the disk (a missing save is a lost write: a player starts over in the game),
// starts from its durable copy, and the next copy made is the player's still.
TEST(SaveCopies, ASaveACutEmptiedOrLostStartsFromItsDurableCopy) {
    const std::optional<std::string> saves[] = {std::string(), std::string(2048, '\0'), std::string("[time]\n"),
                                                std::nullopt};
    for (const auto& save : saves) {
        SCOPED_TRACE(save ? "damaged: " + std::to_string(save->size()) + " bytes" : "missing");
        test::SceneOptions o;
        o.configIni = save;
        test::Scene s(o);
        std::ofstream(s.dataDir() / "config.ini.good") << Seasoned << "[time]\nclosetime=46000\n";
        s.startUp();
        EXPECT_EQ(s.num("Gold"), 640);
        EXPECT_EQ(s.num("Gems"), 33);
        EXPECT_EQ(s.num("TutorialStep"), 22) << "not a new player";
        EXPECT_EQ(s.ini("resources", "gold"), "640") << "the save is whole again on disk";
        EXPECT_FALSE(s.session().platform.ini().recovered("config.ini").empty());
        s.ok("seconds " + std::to_string(int(IniStore::kCheckpointSeconds) + 1));
        const IniDocument copy = IniDocument::parse(test::readFile(s.dataDir() / "config.ini.good"));
        ASSERT_TRUE(copy.find("game", "tutorial"));
        EXPECT_EQ(copy.find("game", "tutorial")->value, "22") << "the copy made after is no new player's";
        EXPECT_EQ(test::readFile(s.dataDir() / "config.ini.unreadable-1"), save.value_or(""));
    }
}

// The game owns its save while it runs: a save emptied or gutted from outside
// is not taken in; the game's next writes put the whole of it back, and the
// durable copy made after is the player's.
TEST(SaveCopies, ASaveChangedFromOutsideWhileTheGameRunsIsNotTakenIn) {
    for (const std::string& outside : {std::string(), std::string("[time]\nclosetime=5\n")}) {
        SCOPED_TRACE(outside.empty() ? "emptied" : "gutted");
        test::Scene s(withConfig(Seasoned));
        s.startUp();
        s.ok("seconds 2");
        std::ofstream(s.configPath(), std::ios::trunc) << outside;
        s.ok("seconds " + std::to_string(2 * int(IniStore::kCheckpointSeconds)));
        EXPECT_EQ(s.num("Gold"), 640);
        for (const fs::path& file : {s.configPath(), s.dataDir() / "config.ini.good"}) {
            const IniDocument doc = IniDocument::parse(test::readFile(file));
            ASSERT_TRUE(doc.find("resources", "gold")) << file;
            EXPECT_EQ(doc.find("resources", "gold")->value, "640") << file;
            EXPECT_EQ(doc.find("game", "tutorial")->value, "22") << file;
        }
    }
}

TEST(SaveCopies, EachDayOfPlayKeepsItsOwnBackupAndTheLastFiveStay) {
    test::Scene s(withConfig(Seasoned));
    s.startUp();
    s.ok("seconds 5");
    for (int day = 11; day <= 16; ++day) {
        // The gems carry the day's number, so each backup's contents can be matched to the date in
        // its name.
        s.gs().Gems = day;
        s.ok("clock 2026-03-" + std::to_string(day) + "T09:00:00Z");
        s.session().game.save().write(s.gs(), &GameState::Gems);
        // Time has to pass after the write, so that the day's backup is made before the clock
        // moves on.
        s.ok("seconds 5");
    }
    SaveBackups backups(systemFileSystem(), s.dataDir());
    std::vector<std::string> names;
    for (const fs::path& p : backups.daily()) names.push_back(p.filename().string());
    // The list runs from oldest to newest. The loop plays six days, 11 to 16, so the backup of the
    // 11th has to make way.
    EXPECT_EQ(names, (std::vector<std::string>{"config-20260312.ini", "config-20260313.ini", "config-20260314.ini",
                                               "config-20260315.ini", "config-20260316.ini"}));
    for (const fs::path& p : backups.daily()) {
        IniDocument doc = IniDocument::parse(readWholeFile(p).value_or(""));
        ASSERT_TRUE(doc.find("resources", "gems")) << p;
        // The stem "config-20260312" has 7 characters before the date and 6 for year and month, so
        // cutting 13 leaves "12", the gems of that day.
        EXPECT_EQ(doc.find("resources", "gems")->value, p.stem().string().substr(13)) << "the day's own save";
        EXPECT_EQ(doc.find("resources", "gold")->value, "640");
    }
    // Every copy reads whole, the durable one newest.
    const auto copies = backups.loadable();
    // Five daily backups and the durable copy make 6.
    ASSERT_EQ(copies.size(), 6u);
    EXPECT_EQ(copies.front().path.filename(), "config.ini.good");
}

// A clock set far ahead for a while (or set back after it) leaves backups
// dated in the future: they are offered by when they were written, and go
// once a backup is written that is dated before them.
TEST(SaveCopies, BackupsGoByWhenTheyWereWrittenNotByTheirDate) {
    test::Scene s(withConfig(Seasoned));
    s.startUp();
    s.ok("seconds 5");
    SaveBackups backups(systemFileSystem(), s.dataDir());
    auto playDay = [&](const std::string& day, double gems) {
        s.gs().Gems = gems;
        s.ok("clock " + day + "T09:00:00Z");
        s.session().game.save().write(s.gs(), &GameState::Gems);
        s.ok("seconds 5");
    };
    auto names = [&] {
        std::vector<std::string> out;
        for (const fs::path& p : backups.daily()) out.push_back(p.filename().string().substr(7, 8));
        return out;
    };
    auto offeredGems = [&] {
        std::vector<std::string> out;
        for (const SaveBackups::Candidate& c : backups.loadable()) {
            if (c.path.filename() == "config.ini.good") continue;
            out.push_back(IniDocument::parse(readWholeFile(c.path).value_or("")).find("resources", "gems")->value);
        }
        return out;
    };
    playDay("2126-01-01", 2126);
    playDay("9999-12-31", 9999);
    playDay("2026-03-11", 11);
    EXPECT_EQ(names(), (std::vector<std::string>{"20260310", "20260311"})) << "the clock was ahead for those";
    EXPECT_EQ(offeredGems(), (std::vector<std::string>{"11", "33"}));

    // Ahead again, then back within the same day: that day's backup is written
    // again, after the one dated ahead.
    playDay("2126-01-01", 2126);
    EXPECT_EQ(offeredGems(), (std::vector<std::string>{"2126", "11", "33"}));
    s.relaunch();
    s.startUp();
    playDay("2026-03-11", 12);
    EXPECT_EQ(names(), (std::vector<std::string>{"20260310", "20260311"}));
    EXPECT_EQ(offeredGems(), (std::vector<std::string>{"12", "33"}));
}

// A new game begun beside an earlier game's backups (the offer answered with
// a new game) writes on from their write numbers: its own copies are the
// newest, offered first and kept longest.
TEST(SaveCopies, ANewGameBesideOldBackupsWritesOnFromTheirNumbers) {
    test::Scene s(withConfig(""));
    fs::create_directories(s.dataDir() / "backups");
    for (int day : {7, 8, 9})
        std::ofstream(s.dataDir() / "backups" / ("config-2026030" + std::to_string(day) + ".ini"))
            << seal::wrap(Seasoned, 50 + day);
    s.relaunch();
    s.startUp();
    s.ok("seconds 5");
    const auto copies = SaveBackups(systemFileSystem(), s.dataDir()).loadable();
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies.front().path.filename(), "config.ini.good");
    EXPECT_GT(copies.front().writeNumber, 59u);
    EXPECT_EQ(copies.front().text.find("gold=640"), std::string::npos) << "the new game's";
}

// The day's backup is made durable at its folder's flush; the new folder's own
// name must be on the disk by then, or a cut takes the folder with the backup.
TEST(SaveCopies, TheBackupFolderIsOnTheDiskBeforeTheFirstBackupInIt) {
    test::PowerCutFileSystem files({"/data"});
    std::mt19937 rng(1);
    std::optional<test::DiskImage> cut;
    files.afterStep = [&](const test::PowerCutFileSystem::Step& step) {
        if (step.kind == "fsync folder" && step.path == "/data/backups" && !cut)
            cut = files.cut({.names = test::CutChoice::Names::Durable, .data = test::CutChoice::Data::Dropped}, rng);
    };
    test::SceneOptions o = withConfig(Seasoned);
    o.files = &files;
    test::Scene s(o);
    s.startUp();
    s.ok("seconds 5");
    ASSERT_TRUE(cut) << "no backup was kept";
    ASSERT_TRUE(cut->count("/data/backups/config-20260310.ini")) << "the backup went with its folder's name";
    EXPECT_NE(cut->at("/data/backups/config-20260310.ini").find("gold=640"), std::string::npos);
}

// The copies kept before a revival or a cloud load come after the durable copy,
// the newer first whatever their names.
TEST(SaveCopies, TheCopiesKeptBeforeARewriteAreOfferedNewestFirst) {
    const struct {
        const char* older;
        const char* newer;
    } cases[] = {{"revival", "cloud-load"}, {"cloud-load", "revival"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("the ") + c.newer + " copy newer");
        test::PowerCutFileSystem files({"/data"});
        for (const std::string& name : {std::string("config.ini.good"), std::string("config.ini.before-") + c.older,
                                       std::string("config.ini.before-") + c.newer})
            ASSERT_TRUE(writeFileAtomically(files, "/data/" + name, Seasoned, Durability::PowerSafe));
        std::vector<std::string> order;
        for (const SaveBackups::Candidate& copy : SaveBackups(files, "/data").loadable())
            order.push_back(copy.path.filename().string());
        EXPECT_EQ(order, (std::vector<std::string>{"config.ini.good", std::string("config.ini.before-") + c.newer,
                                                   std::string("config.ini.before-") + c.older}));
    }
}

struct GameRun {
    // Stays -1 if the program could not be started or did not exit by itself, so it cannot be
    // taken for an exit code.
    int status = -1;
    std::vector<json> replies;
};

// The program itself on a data folder, fed lines on standard input, after
// the shell commands of `before` (a limit on what it may write, say).
GameRun drive(const fs::path& dir, const std::string& input, const std::string& before = "") {
    const fs::path in = dir.parent_path() / (dir.filename().string() + ".in");
    std::ofstream(in) << input;
    const std::string command = before + std::string(EW_GAME_BINARY) +
                                " --headless --drive --clock 2026-03-10T14:30:00Z --data-dir " + dir.string() + " < " +
                                in.string() + " 2>/dev/null";
    GameRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) r.replies.push_back(json::parse(line, nullptr, false));
    return r;
}

// A save that cannot be read (here a folder where the file should be, which
// no one can read, root included) is not played over: the driver is told, and
// may take the newest backup or leave.
TEST(SaveCopies, ASaveThatCannotBeReadIsOfferedBackFromItsNewestBackup) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "config.ini");
    fs::create_directories(data / "backups");
    std::ofstream(data / "backups" / "config-20260301.ini") << "[resources]\ngold=5\n";
    std::ofstream(data / "backups" / "config-20260309.ini") << Seasoned;
    std::ofstream(data / "backups" / "config-20260310.ini") << std::string(100, '\0');  // cut short by a power cut

    // While the question is open, "get Gold" is refused with a hint at the possible answers.
    // Leaving then ends with status 1, since no game was played.
    GameRun left = drive(data, "get Gold\nquit\n");
    EXPECT_EQ(left.status, 1);
    ASSERT_EQ(left.replies.size(), 2u);
    EXPECT_EQ(left.replies[0]["ok"], false);
    EXPECT_NE(left.replies[0]["error"].get<std::string>().find("answer restore"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(data / "config.ini")) << "nothing changed on leaving";

    // One reply is expected for each of the five lines. The input ends without "quit", and that
    // counts as a normal end with status 0.
    GameRun restored = drive(data, "recovery\nrestore\nframes 100\nget Gold\nget TutorialStep\n");
    EXPECT_EQ(restored.status, 0);
    ASSERT_EQ(restored.replies.size(), 5u);
    // The backup of the 10th is newer by name but holds only zero bytes, so the choice falls on
    // the 9th, whose 640 gold is read below.
    EXPECT_NE(restored.replies[0]["backup"].get<std::string>().find("config-20260309.ini"), std::string::npos)
        << "the newest backup that loads";
    EXPECT_NE(restored.replies[0]["problem"].get<std::string>().find("cannot be read"), std::string::npos);
    EXPECT_EQ(restored.replies[1]["ok"], true);
    EXPECT_EQ(restored.replies[2]["screen"], "smith");
    EXPECT_EQ(restored.replies[3]["value"], 640);
    EXPECT_EQ(restored.replies[4]["value"], 22);
    EXPECT_TRUE(fs::is_directory(data / "config.ini.unreadable-1")) << "the unreadable save is kept aside";

    fs::remove_all(data / "backups");
    // The restore put a file in this place, and a folder cannot be renamed onto a file, so the
    // file goes first.
    fs::remove(data / "config.ini");
    fs::rename(data / "config.ini.unreadable-1", data / "config.ini");
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "config.ini") fs::remove_all(entry.path());
    // With no copy to offer there is no question to answer, so the program leaves without a reply
    // even to the first line.
    GameRun none = drive(data, "get Gold\n");
    EXPECT_EQ(none.status, 1) << "no copy reads: the game does not start";
    EXPECT_TRUE(none.replies.empty());
}

// A played game's copies: the newest by when it was written is the day's
// backup of the 9th, although the copy kept before a revival sorts first by
// name and kind.
const std::string Played = "[stats]\nrenown=5400\n[unlocks]\nspade=1\nbronze=1\nmedsand=1\n[game]\ntutorial=22\n"
                           "firsttimebonus=0\n[resources]\ngold=640\ngems=33\n";

void keepCopies(const fs::path& data) {
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* name;
        std::string text;
        int daysAgo;
    } copies[] = {
        {"backups/config-20260301.ini", "[stats]\nrenown=100\n[resources]\ngold=5\n", 9},
        {"config.ini.before-revival", "[stats]\nrenown=9000\n[resources]\ngold=2500\n", 4},
        {"backups/config-20260309.ini", Played, 1},
    };
    fs::create_directories(data / "backups");
    for (const auto& c : copies) {
        std::ofstream(data / c.name) << c.text;
        fs::last_write_time(data / c.name, now - std::chrono::hours(24 * c.daysAgo));
    }
}

// Every start that would otherwise meet a new player, or a save it cannot
// read, while a copy loads: the driver is told the problem and the newest
// copy with what it holds; restored, the player goes on from that copy, and
// what was damaged is kept aside, byte for byte.
TEST(SaveCopies, AStartThatWouldMeetANewPlayerOffersTheNewestCopy) {
    const std::string zeros(4096, '\0');
    const struct {
        const char* what;
        std::optional<std::string> save, good;  // nullopt: no file
        const char* problem;
    } cases[] = {
        {"both empty", "", "", "config.ini is empty and its durable copy is empty"},
        {"both zero-filled", zeros, zeros, "config.ini holds zero bytes and its durable copy holds zero bytes"},
        {"the save empty, no copy", "", std::nullopt, "config.ini is empty and its durable copy is missing"},
        {"the save zero-filled, no copy", zeros, std::nullopt, "holds zero bytes and its durable copy is missing"},
        {"both missing", std::nullopt, std::nullopt, "config.ini is missing and its durable copy is missing"},
        {"the save unreadable", std::nullopt, "", "config.ini cannot be read"},
        {"the save cut short, no copy", seal::wrap(Played, 40).substr(0, 150), std::nullopt,
         "and its durable copy is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directories(data);
        keepCopies(data);
        if (c.save) std::ofstream(data / "config.ini") << *c.save;
        else if (std::string(c.problem).find("cannot be read") != std::string::npos) fs::create_directories(data / "config.ini");
        if (c.good) std::ofstream(data / "config.ini.good") << *c.good;

        GameRun r = drive(data, "recovery\nrestore\nframes 100\nget Gold\nget Renown\nget TutorialStep\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(r.replies.size(), 6u);
        const json& offer = r.replies[0];
        EXPECT_NE(offer.value("problem", "").find(c.problem), std::string::npos) << offer.value("problem", "");
        EXPECT_NE(offer.value("backup", "").find("config-20260309.ini"), std::string::npos) << "the newest written";
        EXPECT_EQ(offer["renown"], 5400);
        EXPECT_EQ(offer["unlocks"], 3);
        EXPECT_EQ(offer["gold"], 640);
        EXPECT_EQ(offer.value("written", "").size(), 20u) << offer.value("written", "");
        EXPECT_EQ(r.replies[1]["ok"], true);
        EXPECT_EQ(r.replies[2]["screen"], "smith");
        EXPECT_EQ(r.replies[3]["value"], 640);
        EXPECT_EQ(r.replies[4]["value"], 5400);
        EXPECT_EQ(r.replies[5]["value"], 22) << "not a new player";
        if (c.save) {
            EXPECT_EQ(test::readFile(data / "config.ini.unreadable-1"), *c.save) << "the damaged save kept";
        }
        if (c.good) {
            EXPECT_EQ(test::readFile(data / "config.ini.good.unreadable-1"), *c.good) << "the damaged copy kept";
            EXPECT_TRUE(fs::exists(data / "config.ini.good.unreadable-1"));
        }
    }
}

// Copies sealed with their write number are ordered by it, not by a clock
// that may have been set years ahead when one was written.
TEST(SaveCopies, TheCopiesAreOrderedByTheirWriteNumberWhateverTheClockSaid) {
    test::TempDir dir;
    const fs::path data = dir.path();
    fs::create_directories(data / "backups");
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* name;
        std::uint64_t number;
        int daysAhead;
    } copies[] = {
        {"backups/config-21260101.ini", 30, 36500},  // a clock a century ahead
        {"backups/config-20260309.ini", 50, -1},
        {"config.ini.before-import", 40, -2},
        {"backups/config-20260301.ini", 0, 0},  // from before seals: after every sealed one
    };
    for (const auto& c : copies) {
        std::ofstream(data / c.name) << (c.number ? seal::wrap(Played, c.number) : Played);
        fs::last_write_time(data / c.name, now + std::chrono::hours(24 * c.daysAhead));
    }
    std::vector<std::string> order;
    for (const SaveBackups::Candidate& copy : SaveBackups(systemFileSystem(), data).loadable())
        order.push_back(copy.path.filename().string());
    EXPECT_EQ(order, (std::vector<std::string>{"config-20260309.ini", "config.ini.before-import", "config-21260101.ini",
                                               "config-20260301.ini"}));
}

// The offer answered with a new game: the damaged save is kept aside, the new
// player starts, the copies stay, and the next start asks nothing.
TEST(SaveCopies, TheOfferCanBeAnsweredWithANewGame) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    keepCopies(data);
    std::ofstream(data / "config.ini") << std::string(100, '\0');

    GameRun quit = drive(data, "get Gold\nquit\n");
    EXPECT_EQ(quit.status, 1);
    ASSERT_EQ(quit.replies.size(), 2u);
    EXPECT_NE(quit.replies[0].value("error", "").find("newgame"), std::string::npos);
    EXPECT_EQ(test::readFile(data / "config.ini"), std::string(100, '\0')) << "nothing changed on leaving";

    GameRun fresh = drive(data, "newgame\nframes 100\nget Gold\nget TutorialStep\n");
    EXPECT_EQ(fresh.status, 0);
    ASSERT_EQ(fresh.replies.size(), 4u);
    EXPECT_EQ(fresh.replies[0]["newgame"], true);
    EXPECT_EQ(fresh.replies[2]["value"], 100);
    EXPECT_EQ(fresh.replies[3]["value"], 1);
    EXPECT_EQ(test::readFile(data / "config.ini.unreadable-1"), std::string(100, '\0'));
    EXPECT_NE(test::readFile(data / "backups" / "config-20260309.ini").find("renown=5400"), std::string::npos);

    GameRun again = drive(data, "get TutorialStep\n");
    EXPECT_EQ(again.status, 0);
    ASSERT_EQ(again.replies.size(), 1u);
    EXPECT_EQ(again.replies[0]["value"], 1) << "the new game goes on";
}

// A limit on the size of the files the program may write ends a write with
// an error, not the program: the player is told the save cannot be written.
TEST(SaveCopies, AFileSizeLimitIsAWriteErrorNotTheEnd) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "config.ini") << Seasoned;
    // A save grows past one block of 1024 bytes at its first write.
    const GameRun r = drive(data, "seconds 3\nget OKBoxText1\nget OKBoxText2\nquit\n", "ulimit -f 1; ");
    EXPECT_EQ(r.status, 0) << "the program was ended";
    ASSERT_EQ(r.replies.size(), 4u);
    EXPECT_EQ(r.replies[1]["value"], "Your progress can't be saved!");
    EXPECT_EQ(r.replies[2]["value"], "The device is full or won't let me write.");
}

// Two copies of the game on one data folder would each write over the
// other's save: the second says the game is already open and quits, touching
// nothing, and once the first has gone a new one starts as usual.
TEST(SaveCopies, ASecondCopyOfTheGameOnTheFolderQuits) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data", firstOut = dir.path() / "first.out";
    fs::create_directories(data);
    std::ofstream(data / "config.ini") << Seasoned;
    const std::string options = " --headless --drive --clock 2026-03-10T14:30:00Z --data-dir " + data.string();
    FILE* first = popen((std::string(EW_GAME_BINARY) + options + " > " + firstOut.string() + " 2>/dev/null").c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs("get Gold\n", first);
    std::fflush(first);
    for (int i = 0; i < 1000 && test::readFile(firstOut).empty(); ++i) usleep(10'000);
    ASSERT_FALSE(test::readFile(firstOut).empty()) << "the first copy did not start";
    const std::string before = test::readFile(data / "config.ini");

    // Left to play, it would write the save within a second.
    FILE* second = popen(("printf 'seconds 3\\nquit\\n' | " + std::string(EW_GAME_BINARY) + options + " 2>&1").c_str(), "r");
    ASSERT_NE(second, nullptr);
    std::string said;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, second)) > 0;) said.append(buf, n);
    const int raw = pclose(second);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) != 0) << said;
    EXPECT_NE(said.find("already open"), std::string::npos) << said;
    EXPECT_EQ(test::readFile(data / "config.ini"), before) << "the second copy wrote nothing";

    std::fputs("quit\n", first);
    EXPECT_EQ(pclose(first), 0);
    const GameRun next = drive(data, "seconds 3\nget Gold\nquit\n");
    EXPECT_EQ(next.status, 0);
    ASSERT_EQ(next.replies.size(), 3u);
    EXPECT_EQ(next.replies[1]["value"], 640);
}

}  // namespace
}  // namespace ew
