/*
 * Tests the platform layer: the emulated phone services, the file-backed store for protected
 * values, and the Platform object that ties services, clock, random numbers and notifications
 * together. The emulations separate asking from answering, so a test makes a request, lets it be
 * answered, and sees the handler called only at the next pump. Tests that touch the disk get a
 * folder of their own from ServicesTest and often open a second object on it, to show that state
 * was really written. The last tests check the data folder's preparation, on the real disk and on
 * a simulated one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop_services.h"
#include "platform/emulated_services.h"
#include "platform/platform.h"
#include "power_cut_fs.h"

namespace ew {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process too: other checkouts on the machine run the same tests at the same time.
        std::string name = std::string("ew_services_") + std::to_string(::getpid()) + "_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::path(testing::TempDir()) / name;
        // A run that was cut short may have left a folder of this name behind, and its files would
        // be read as saved state.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode here and in writeText keeps the bytes exactly as they are, which matters for
    // tests that damage a file by a single character.
    static std::string readText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeText(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    PlatformOptions options(PlatformKind kind) const {
        PlatformOptions o;
        o.kind = kind;
        o.dataDir = folder_;
        return o;
    }

    fs::path folder_;
};

TEST(PlatformKindNames, RoundTripAndRejectOthers) {
    for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Android, PlatformKind::Ios})
        EXPECT_EQ(platformKindFromName(platformKindName(kind)), kind);
    // Names match in full and by case: a capital, a trailing space or an extra digit is enough for
    // a refusal.
    for (const char* name : {"", "Android", "web", "ios ", "desktop2"})
        EXPECT_EQ(platformKindFromName(name), std::nullopt) << name;
}

// A purchase passes through three steps: the request, an answer by approve() or decline(), and a
// pump that hands the reply to onReply. The empty checks after the first two show that neither
// calls the handler by itself.
TEST(EmulatedStore, PurchaseIsAnsweredOnlyWhenApprovedAndPumped) {
    EmulatedStore store;
    std::vector<StoreReply> got;
    store.onReply = [&](const StoreReply& r) { got.push_back(r); };
    EXPECT_EQ(store.status(), StoreService::Available);
    store.registerProducts({{"gem_buy1", "Some Gems"}, {"gem_buy2", "Tons of Gems"}});
    ASSERT_EQ(store.products().size(), 2u);
    EXPECT_EQ(store.products()[1].title, "Tons of Gems");

    store.requestPurchase("gem_buy2");
    store.pump();
    EXPECT_TRUE(got.empty()) << "nothing before an answer";
    ASSERT_TRUE(store.approve());
    EXPECT_TRUE(got.empty()) << "nothing before the pump";
    store.pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, 2);
    EXPECT_EQ(got[0].product, "gem_buy2");
    EXPECT_EQ(got[0].status, 0);
    EXPECT_FALSE(got[0].token.empty());
    store.consume(got[0].token);
    EXPECT_EQ(store.consumed(), std::vector<std::string>{got[0].token});

    store.requestPurchase("gem_buy1");
    store.requestPurchase("gem_buy2");
    // Answers go to the oldest open request first: this one settles gem_buy1 and the next settles
    // gem_buy2. A code of 0 would read as a success, so the reply carries some other status, while
    // 7 is passed on unchanged.
    EXPECT_TRUE(store.decline(0));  // a decline never reads as success
    EXPECT_TRUE(store.decline(7));
    EXPECT_FALSE(store.approve()) << "nothing left to answer";
    store.pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].product, "gem_buy1");
    EXPECT_NE(got[1].status, 0);
    EXPECT_EQ(got[2].status, 7);
    // Declined purchases get tokens too, and each has its own.
    EXPECT_NE(got[1].token, got[2].token);
    EXPECT_EQ(store.delivered().size(), 3u);
}

// With no handler set, a pump leaves the queue as it is. With one set, it delivers only what was
// queued when it began: t1 makes the handler queue t3, which waits for the next pump. Otherwise a
// handler that kept queuing replies could hold a single pump forever.
TEST(EmulatedStore, RepliesWaitForAHandlerAndThoseQueuedByItWaitForTheNextPump) {
    EmulatedStore store;
    store.queueReply({2, "gem_buy1", 0, "t1"});
    store.queueReply({2, "elsewhere", 3, "t2"});
    store.pump();
    EXPECT_EQ(store.queuedReplies(), 2u) << "a paid purchase is not dropped";

    std::vector<std::string> got;
    store.onReply = [&](const StoreReply& r) {
        got.push_back(r.token);
        if (r.token == "t1") store.queueReply({2, "gem_buy2", 0, "t3"});
    };
    store.pump();
    EXPECT_EQ(got, (std::vector<std::string>{"t1", "t2"}));
    store.pump();
    EXPECT_EQ(got, (std::vector<std::string>{"t1", "t2", "t3"}));
}

// The text of a reply is fixed when synchronise() is called, not when it is delivered. Both
// replies here come out of one pump, yet the first has no save in it, as it was asked for before
// any was made, and the second has renown 25, the later of the two saves.
TEST_F(ServicesTest, CloudRepliesCarryTheLastSaveAndOutliveTheProcess) {
    {
        EmulatedCloud cloud(folder_);
        std::vector<CloudReply> got;
        cloud.onReply = [&](const CloudReply& r) { got.push_back(r); };
        cloud.synchronise();
        cloud.save("Save Data", "{\"renown\":10}");
        cloud.save("Other", "x");
        cloud.save("Save Data", "{\"renown\":25}");
        cloud.synchronise();
        EXPECT_TRUE(got.empty());
        cloud.pump();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].id, 1);
        EXPECT_EQ(got[0].description, "") << "nothing stored at that moment";
        EXPECT_EQ(got[1].id, 2);
        EXPECT_EQ(got[1].description, "{\"renown\":25}");
    }
    // A new object on the same folder stands in for a restart. The first one is already destroyed,
    // so what is read here can only come from the disk. The reply carries the entry called Save
    // Data; Other is stored but not sent.
    EmulatedCloud again(folder_);
    std::vector<CloudReply> got;
    again.onReply = [&](const CloudReply& r) { got.push_back(r); };
    EXPECT_EQ(again.stored("Other"), "x");
    again.synchronise();
    again.pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_GT(got[0].id, 0);
    EXPECT_EQ(got[0].description, "{\"renown\":25}");
}

TEST_F(ServicesTest, HeldCloudRepliesWaitForRelease) {
    EmulatedCloud cloud(folder_);
    int replies = 0;
    cloud.onReply = [&](const CloudReply&) { ++replies; };
    cloud.putSaveData("{\"renown\":3}");
    // A hold stops delivery, not requests: synchronise() still queues its reply, and pumping twice
    // neither delivers nor loses it.
    cloud.hold();
    cloud.synchronise();
    cloud.pump();
    cloud.pump();
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(cloud.queuedReplies(), 1u);
    cloud.release();
    cloud.pump();
    EXPECT_EQ(replies, 1);
}

// An hour of two-minute synchronisations, and then some, with no one taking
// the replies: only the newest few are kept, each with the text of its moment.
TEST_F(ServicesTest, CloudRepliesNoOneTakesAreBoundedToTheNewest) {
    // Replies pile up in two ways, with no handler at all or with one that is held back, and the
    // same bound has to apply to both.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "no handler");
        EmulatedCloud cloud(folder_);
        std::vector<CloudReply> got;
        if (held) {
            cloud.onReply = [&](const CloudReply& r) { got.push_back(r); };
            cloud.hold();
        }
        for (int i = 1; i <= 1000; ++i) {
            // The save changes at rounds 250, 500, 750 and 1000, before that round's
            // synchronise(). Reply 1000 therefore carries the text ending in 1000.
            if (i % 250 == 0) cloud.putSaveData(std::string(4096, 'x') + std::to_string(i));
            cloud.synchronise();
            cloud.pump();
        }
        EXPECT_EQ(cloud.queuedReplies(), EmulatedCloud::MaxUnanswered);
        cloud.onReply = [&](const CloudReply& r) { got.push_back(r); };
        cloud.release();
        cloud.pump();
        ASSERT_EQ(got.size(), EmulatedCloud::MaxUnanswered);
        // Ids count up from 1, one for each round, so with a bound of N the replies left are 1000
        // - N + 1 to 1000. The older ones were dropped as new ones came in. Ids start again with
        // each new object, which is why the second pass expects the same numbers.
        EXPECT_EQ(got.front().id, 1000 - static_cast<int>(EmulatedCloud::MaxUnanswered) + 1) << "oldest first";
        EXPECT_EQ(got.back().id, 1000);
        EXPECT_EQ(got.back().description, std::string(4096, 'x') + "1000");
    }
}

TEST_F(ServicesTest, ADamagedCloudFileReadsAsAnEmptyCloud) {
    for (const char* text : {"", "{", "[1,2]", "{\"Save Data\":5}", "\xff\xfe"}) {
        // Each round overwrites the file that the round before had repaired, so every text is met
        // as damage. The save that follows must work on top of it and be readable by a new object.
        writeText(folder_ / EmulatedCloud::FileName, text);
        EmulatedCloud cloud(folder_);
        EXPECT_TRUE(cloud.entries().empty()) << text;
        cloud.save("Save Data", "ok");
        EXPECT_EQ(EmulatedCloud(folder_).stored("Save Data"), "ok");
    }
}

TEST_F(ServicesTest, ProtectedStoreRoundTripsAndRefusesADamagedFile) {
    FileProtectedStore store(folder_);
    EXPECT_EQ(store.load("iap_data.dat"), std::nullopt) << "absent";
    // 0.1 has no exact binary form, and the maps are compared with ==, so the file must keep
    // enough digits to give back the very same double.
    const std::map<std::string, double> values = {{"gem_buy1", 0}, {"gem_buy2", 1}, {"x", 0.1}};
    ASSERT_TRUE(store.save("iap_data.dat", values));
    EXPECT_EQ(store.load("iap_data.dat"), values);
    EXPECT_EQ(FileProtectedStore(folder_).load("iap_data.dat"), values);

    const std::string good = readText(folder_ / "iap_data.dat");
    // Replacing one digit keeps the length of the file and its layout, so only a check over the
    // contents can notice it.
    const std::size_t one = good.rfind('1');
    ASSERT_NE(one, std::string::npos);
    std::string edited = good, recheck = good;
    edited[one] = '0';
    // Index 6 is the first character after the word "check" and its space, so this alters the
    // check value and leaves the contents alone. Choosing between a and b makes sure that the
    // character really changes.
    recheck[6] = recheck[6] == 'a' ? 'b' : 'a';
    // The other texts cut the file short, put a space after it or a newline before it, or pair a
    // check value with contents it does not belong to. Even the added space must be refused: a
    // load gives back values only for a file that is whole.
    const std::string tampered[] = {edited, recheck, good.substr(0, good.size() - 2), "",
                                    good + " ", "check 0000000000000000\n{}", "\n" + good};
    for (const std::string& text : tampered) {
        writeText(folder_ / "iap_data.dat", text);
        EXPECT_EQ(store.load("iap_data.dat"), std::nullopt) << text;
    }
}

TEST_F(ServicesTest, ProtectedStoreTakesPlainNamesAndFiniteNumbersOnly) {
    FileProtectedStore store(folder_);
    // A name must be a plain file name: one with a folder part could reach outside the store's
    // folder. Both save and load refuse it.
    for (const char* name : {"", ".", "..", "../escape.dat", "a/b.dat"}) {
        EXPECT_FALSE(store.save(name, {{"a", 1}})) << name;
        EXPECT_EQ(store.load(name), std::nullopt) << name;
    }
    EXPECT_FALSE(store.save("iap_data.dat", {{"a", std::nan("")}}));
    EXPECT_FALSE(store.save("iap_data.dat", {{"a", HUGE_VAL}}));
    // A refused save must leave nothing behind, not even an empty file, which would later read as
    // a damaged one.
    EXPECT_FALSE(fs::exists(folder_ / "iap_data.dat"));
}

TEST(EmulatedGames, SignInAndRecordsScoresAndBoards) {
    EmulatedGames games;
    EXPECT_TRUE(games.available());
    EXPECT_FALSE(games.signedIn());
    // Unlike a purchase, signing in takes effect at once and needs no pump.
    games.signIn();
    EXPECT_TRUE(games.signedIn());
    games.postScore("renown", 120);
    games.showLeaderboard("renown");
    EXPECT_EQ(games.postedScores(), (std::vector<std::pair<std::string, double>>{{"renown", 120}}));
    EXPECT_EQ(games.leaderboardsShown(), std::vector<std::string>{"renown"});
}

TEST(EmulatedAds, RecordsTheBanner) {
    EmulatedAds ads;
    ads.addBanner("unit-7");
    ads.moveBanner(0, 0);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.bannerUnit(), "unit-7");
    ads.removeBanner();
    EXPECT_FALSE(ads.bannerShown());
}

TEST_F(ServicesTest, DesktopHasNoPhoneServices) {
    Platform p(options(PlatformKind::Desktop));
    EXPECT_FALSE(p.isPhone());
    EXPECT_EQ(p.games(), nullptr);
    EXPECT_EQ(p.store(), nullptr);
    EXPECT_EQ(p.cloud(), nullptr);
    EXPECT_EQ(p.ads(), nullptr);
    EXPECT_EQ(p.protectedStore(), nullptr);
    EXPECT_EQ(p.controls().store(), nullptr);
    EXPECT_EQ(p.controls().ui(), nullptr);
    // There is a clock to control only when the options set a time, as the manual clock test does.
    EXPECT_EQ(p.controls().clock(), nullptr);
    // Both calls must cope with a platform that has no services to pump and no clock to move.
    p.pumpEvents();
    p.frameElapsed();
}

TEST_F(ServicesTest, PhonesHaveEmulatedServicesPumpedBetweenFrames) {
    for (PlatformKind kind : {PlatformKind::Android, PlatformKind::Ios}) {
        Platform p(options(kind));
        ASSERT_NE(p.games(), nullptr);
        ASSERT_NE(p.store(), nullptr);
        ASSERT_NE(p.cloud(), nullptr);
        ASSERT_NE(p.ads(), nullptr);
        ASSERT_NE(p.protectedStore(), nullptr);
        ASSERT_NE(p.controls().ui(), nullptr);
        // The controls give the very objects that the game uses, so an approval made through them
        // answers the purchase requested through p.store().
        EXPECT_EQ(p.controls().store(), p.store());
        EXPECT_EQ(p.controls().cloud(), p.cloud());

        int store = 0, cloud = 0;
        p.store()->onReply = [&](const StoreReply&) { ++store; };
        p.cloud()->onReply = [&](const CloudReply&) { ++cloud; };
        p.store()->requestPurchase("gem_buy1");
        p.controls().store()->approve();
        p.cloud()->synchronise();
        // One call pumps the store and the cloud alike, and each handler runs exactly once.
        p.pumpEvents();
        EXPECT_EQ(store, 1);
        EXPECT_EQ(cloud, 1);

        p.ui().alert("Store not available");
        EXPECT_EQ(p.controls().ui()->alerts(), std::vector<std::string>{"Store not available"});
    }
}

// What the shell replaces leaves the controls with it: the driver must not
// read alerts or sounds from an emulation no longer in use.
TEST_F(ServicesTest, TheShellCanReplaceTheSystemUiAndTheSound) {
    Platform p(options(PlatformKind::Android));
    ASSERT_NE(p.controls().sounds(), nullptr);
    p.setSoundOutput(std::make_unique<NullSoundOutput>());
    EXPECT_EQ(p.controls().sounds(), nullptr);

    std::vector<std::string> shown;
    p.setSystemUi(std::make_unique<DesktopSystemUi>(
        [&](const std::string& t) { shown.push_back("alert " + t); },
        [&](const std::string& u) { shown.push_back("open " + u); }));
    EXPECT_EQ(p.controls().ui(), nullptr);
    p.ui().alert("hi");
    p.ui().openWebPage("https://example.com");
    EXPECT_EQ(shown, (std::vector<std::string>{"alert hi", "open https://example.com"}));
    // A null replacement changes nothing: the alert still reaches the functions set above and
    // becomes the third entry in shown.
    p.setSystemUi(nullptr);
    p.ui().alert("still there");
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(ServicesTest, ManualClockMovesOneSecondPerSixtyFrames) {
    PlatformOptions o = options(PlatformKind::Desktop);
    // Two seconds before the year ends, so 60 frames reach 23:59:59 and 60 more must carry through
    // minute, hour, day, month and year.
    o.clock = *datetime::parseIso("2026-12-31T23:59:58Z");
    Platform p(o);
    ASSERT_NE(p.controls().clock(), nullptr);
    for (int i = 0; i < 60; ++i) p.frameElapsed();
    EXPECT_EQ(datetime::formatIso(p.calendar().now()), "2026-12-31T23:59:59Z");
    for (int i = 0; i < 60; ++i) p.frameElapsed();
    EXPECT_EQ(datetime::formatIso(p.calendar().now()), "2027-01-01T00:00:00Z");
}

TEST_F(ServicesTest, SeedAndNotificationOptionsAreHonoured) {
    PlatformOptions o = options(PlatformKind::Desktop);
    o.seed = 99;
    Platform a(o);
    // A seed given in the options wins over the clock: the first number equals that of Random(99),
    // whatever time is passed here.
    a.random().seedFromClock(123456);
    EXPECT_EQ(a.random().next(), Random(99).next());

    a.notifications().schedule(20000, "t", "x", "daily1");
    // The first platform is still alive, so the notification must have been written when it was
    // scheduled and not on destruction.
    EXPECT_EQ(Platform(o).notifications().pending().size(), 1u) << "kept in the data folder";
    o.persistNotifications = false;
    Platform memory(o);
    // The folder still holds daily1 from above, so an empty list shows that the file is not read
    // when persistence is off.
    EXPECT_TRUE(memory.notifications().pending().empty());
    memory.notifications().schedule(20000, "t", "x", "daily2");
    // The options still have persistence off, so this shows that two such platforms share nothing;
    // it does not mean that the file was emptied.
    EXPECT_EQ(Platform(o).notifications().pending().size(), 0u);
}

TEST_F(ServicesTest, PrepareDataDirCreatesTheFolderOrSaysWhyNot) {
    const fs::path nested = folder_ / "a" / "b";
    EXPECT_EQ(prepareDataDir(nested), std::nullopt);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(fs::is_empty(nested)) << "the probe is removed";
    EXPECT_EQ(prepareDataDir(nested), std::nullopt) << "an existing folder is fine";
    fs::create_directories(nested / "backups");
    EXPECT_EQ(prepareDataDir(nested), std::nullopt) << "a folder in it is not a file to read";

    writeText(folder_ / "plain", "x");
    // One path is a file where a folder is needed, the other lies below that file and cannot be
    // created. The message has to name the path, so that the user can tell which folder is meant.
    for (const fs::path& bad : {folder_ / "plain", folder_ / "plain" / "data"}) {
        const auto error = prepareDataDir(bad);
        ASSERT_TRUE(error.has_value()) << bad;
        EXPECT_NE(error->find(bad.string()), std::string::npos) << *error;
    }
    EXPECT_TRUE(prepareDataDir("").has_value());
}

// A disk on which some files cannot be read, whoever asks.
class UnreadableFiles final : public FileSystem {
public:
    UnreadableFiles(std::set<std::string> folders, const test::DiskImage& files) : disk(std::move(folders), files) {}
    int create(const fs::path& p) override { return disk.create(p); }
    bool write(int h, std::string_view d) override { return disk.write(h, d); }
    bool sync(int h) override { return disk.sync(h); }
    bool close(int h) override { return disk.close(h); }
    bool rename(const fs::path& f, const fs::path& t) override { return disk.rename(f, t); }
    bool remove(const fs::path& p) override { return disk.remove(p); }
    bool syncFolder(const fs::path& f) override { return disk.syncFolder(f); }
    bool makeFolder(const fs::path& f) override { return disk.makeFolder(f); }
    // Only the file name decides, whatever the folder. The outcome is kept in refused_ because
    // error() is asked afterwards: it answers "Permission denied" from a refused read until the
    // next read, and otherwise passes on the disk's own error.
    std::optional<std::string> read(const fs::path& p) override {
        refused_ = unreadable.count(p.filename().string()) > 0;
        return refused_ ? std::nullopt : disk.read(p);
    }
    FileStamp stamp(const fs::path& p) override { return disk.stamp(p); }
    std::vector<std::string> list(const fs::path& f) override { return disk.list(f); }
    std::string error() const override { return refused_ ? "Permission denied" : disk.error(); }

    test::PowerCutFileSystem disk;
    std::set<std::string> unreadable;

private:
    bool refused_ = false;
};

// The save itself is left to the start, which offers a backup of it.
TEST_F(ServicesTest, PrepareDataDirRefusesASavedFileItCannotRead) {
    const struct {
        const char* unreadable;
        // Whether an unreadable file stops the start depends on which file it is:
        // notifications.json and iap_data.dat do, config.ini does not.
        bool refused;
    } cases[] = {{"notifications.json", true}, {"iap_data.dat", true}, {"config.ini", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreadable);
        UnreadableFiles files({"/data", "/data/backups"}, {{"/data/config.ini", "[game]\n"},
                                                            {"/data/notifications.json", "{}"},
                                                            {"/data/iap_data.dat", "x"}});
        files.unreadable = {c.unreadable};
        // The disk is passed in, so /data exists only in memory and the refusal does not depend on
        // the rights of the user running the tests.
        const auto error = prepareDataDir("/data", files);
        ASSERT_EQ(error.has_value(), c.refused) << error.value_or("");
        if (c.refused) {
            EXPECT_NE(error->find(c.unreadable), std::string::npos) << *error;
            // The reason comes from error() of the file system, so it must be fetched before
            // another read replaces it.
            EXPECT_NE(error->find("Permission denied"), std::string::npos) << *error;
        }
    }
}

}  // namespace
}  // namespace ew
