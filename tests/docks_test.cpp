// Scenes at the docks: gems for gold, the store's packs on a phone (and what
// a kill at any moment of a purchase leaves), and the importer's two
// enhancements with the daily countdown.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game.h"
#include "forge/gem_purchase.h"
#include "forge/forge_common.h"
#include "forge/gem_seller.h"
#include "forge/importer.h"
#include "forge_scene.h"
#include "platform/emulated_services.h"
#include "platform/ini_store.h"
#include "power_cut_fs.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;
using nlohmann::json;

// Ends with a newline, so a test can append another section such as [resources] straight after it.
// Used alone it names no gems, and the tests that do so count from StartGems.
const std::string Docked = "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimedocks=0\n";
// A new player starts with 10 gems.
constexpr double StartGems = 10;

// Options not named here keep their defaults. A test that needs more, such as its own file system,
// sets it on the result before building Docks.
SceneOptions at(PlatformKind kind, const std::string& ini) {
    SceneOptions o;
    o.platform = kind;
    o.configIni = ini;
    return o;
}

// From the anvil through the town to the docks.
void walkToDocks(Scene& s) {
    // The order is the route itself: a sign is tapped on the screen that the sign before it
    // opened. The two frames after a tap let the change of screen finish before the next name is
    // looked up.
    for (const char* sign : {"backButton", "townButton", "merchantDistrictButton", "docksButton"}) {
        s.ok(std::string("tap ") + sign);
        s.ok("frames 2");
    }
}

// The constructor starts the game and walks to the docks, so a test body begins on the gem
// seller's screen. The accessors go through scene.session() at every call and keep no pointer,
// which is why they still work after a relaunch.
struct Docks {
    explicit Docks(SceneOptions o) : scene(std::move(o)) {
        scene.startUp();
        walkToDocks(scene);
    }
    // Needs a phone platform, since the pointer is dereferenced as it comes and the desktop has no
    // store.
    EmulatedStore& store() { return *scene.session().platform.controls().store(); }
    const std::vector<std::string>& alerts() { return scene.session().platform.controls().ui()->alerts(); }
    // Reads the purchase record back through the protected store, not from the game's purchaseMap,
    // so it shows what was saved. The record must exist, as it does once a phone start has run.
    std::map<std::string, double> record() {
        return *scene.session().platform.protectedStore()->load("iap_data.dat");
    }
    Scene scene;
};

TEST(GemsForGold, ThePriceGrowsByHalfWithEveryGemBought) {
    // The growth runs on the unrounded price and rounding comes last: 25 x 1.5 is 37.5, shown as
    // 38, and 25 x 1.5 x 1.5 is 56.25, shown as 56. Growing from the rounded 38 would give 57
    // instead.
    const double prices[] = {25, 38, 56, 84, 127, 190, 285, 427, 641, 961};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(forge::gemGoldPrice(n), prices[n]) << n;
}

TEST(GemsForGold, TheOfferIsChosenThenConfirmedAndTheNextCostsMore) {
    Docks d(at(PlatformKind::Desktop, Docked + "[resources]\ngold=70\ngems=2\n"));
    Scene& s = d.scene;
    ASSERT_EQ(s.screen(), "gemSeller");
    // Frame 2 is the button's picture while nothing is chosen; it turns to frame 0 below once an
    // offer is held.
    EXPECT_EQ(s.session().runtime.find("docksConfirmButton")->pictureFrame(), 2);
    s.ok("tap docksConfirmButton");
    EXPECT_EQ(s.num("Gold"), 70) << "nothing chosen, nothing bought";

    s.ok("tap gemBuyButtonGold");
    EXPECT_EQ(s.num("ShopSubtotal"), 25);
    s.ok("frames 1");
    EXPECT_EQ(s.session().runtime.find("docksConfirmButton")->pictureFrame(), 0);
    s.ok("tap gemBuyButtonGold");
    EXPECT_EQ(s.num("ShopSubtotal"), 0) << "a second tap lets go";
    s.ok("tap gemBuyButtonGold");
    s.ok("tap docksConfirmButton");
    // 70 - 25 leaves 45 gold, and 2 gems become 3. The ini checks then read the file, so the
    // purchase has to be saved at the confirm and not at some later exit. The saved count of 1 is
    // what moves the price on to 38.
    EXPECT_EQ(s.num("Gold"), 45);
    EXPECT_EQ(s.num("Gems"), 3);
    EXPECT_EQ(s.ini("resources", "gold"), "45");
    EXPECT_EQ(s.ini("resources", "gems"), "3");
    EXPECT_EQ(s.ini("game", "timesgemspurchased"), "1");
    EXPECT_EQ(s.num("ShopSubtotal"), 0);

    // 38 now, and 45 gold buys one more but not a third.
    s.ok("tap gemBuyButtonGold");
    s.ok("tap docksConfirmButton");
    EXPECT_EQ(s.num("Gold"), 7);
    // 45 - 38 left 7 gold. An offer beyond the gold is turned away at the tap, so the subtotal
    // stays 0 and there is nothing to confirm.
    s.ok("tap gemBuyButtonGold");
    EXPECT_EQ(s.num("ShopSubtotal"), 0) << "56 is more than 7 gold";
    s.ok("frames 1");
    // Two passes are needed because the label may stand before the price in the draw list: the
    // first finds "56 G" and its height, the second finds the "Price: " label drawn at exactly
    // that height. The height tells this row's label from others with the same text.
    bool red = false, crossed = false;
    double priceY = -1;
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (auto* t = std::get_if<DrawText>(&c); t && t->text == "56 G") {
            red = t->colour == forge::priceRed;
            priceY = t->y;
        }
    for (const DrawCommand& c : s.session().runtime.drawList().commands())
        if (auto* t = std::get_if<DrawText>(&c); t && t->text == "Price: " && t->y == priceY)
            crossed = t->mark == Mark::Cross;
    EXPECT_TRUE(red) << "a price beyond the gold shows red";
    EXPECT_TRUE(crossed) << "and is crossed, for eyes that see no red";
}

TEST(GemsForGold, LeavingTheScreenDropsTheChoice) {
    Docks d(at(PlatformKind::Desktop, Docked + "[resources]\ngold=100\n"));
    Scene& s = d.scene;
    s.ok("tap gemBuyButtonGold");
    s.ok("tap importerButton");
    s.ok("frames 2");
    s.ok("tap gemSellerButton");
    s.ok("frames 2");
    EXPECT_EQ(s.num("ShopSubtotal"), 0);
    // 100 gold would cover the first price of 25, so unchanged gold shows that the choice is gone
    // and not that it was too dear.
    s.ok("tap docksConfirmButton");
    EXPECT_EQ(s.num("Gold"), 100);
}

TEST(GemPacks, OnTheDesktopThePacksDoNothing) {
    Docks d(at(PlatformKind::Desktop, Docked));
    d.scene.ok("tap gemBuyButton1");
    d.scene.ok("tap gemBuyButton2");
    EXPECT_EQ(d.scene.num("PurchaseInProgress"), 0);
    EXPECT_EQ(d.scene.num("Gems"), StartGems);
    // Neither the start nor the taps create a purchase record on the desktop.
    EXPECT_FALSE(std::filesystem::exists(d.scene.dataDir() / "iap_data.dat"));
}

TEST(GemPacks, ApprovedPacksAddTheirGemsAndCanBeBoughtAgain) {
    Docks d(at(PlatformKind::Android, Docked));
    Scene& s = d.scene;
    // The gems are running totals above the starting 10, not the size of a pack: 10, then 20, then
    // 70, so the first pack gives 10 and the second 50.
    const struct {
        const char* offer;
        double gems;
    } buys[] = {{"gemBuyButton1", 10}, {"gemBuyButton1", 20}, {"gemBuyButton2", 70}};
    for (const auto& b : buys) {
        s.ok(std::string("tap ") + b.offer);
        // The flag is up from the tap until the store's answer has been handled.
        EXPECT_EQ(s.num("PurchaseInProgress"), 1);
        s.ok("store approve");
        EXPECT_EQ(s.num("Gems"), StartGems + b.gems) << b.offer;
        EXPECT_EQ(s.ini("resources", "gems"), test::whole(StartGems + b.gems));
        EXPECT_EQ(s.num("PurchaseInProgress"), 0);
        // Both entries must be back at 0 after a purchase. One left at 1 would refuse the next tap
        // on that pack, and the second gemBuyButton1 in the list would fail.
        EXPECT_EQ(d.record(), (std::map<std::string, double>{{"gem_buy1", 0}, {"gem_buy2", 0}}));
    }
    EXPECT_EQ(d.store().consumed().size(), 3u);
    EXPECT_TRUE(d.store().unconsumed().empty());
    EXPECT_TRUE(d.alerts().empty());
}

TEST(GemPacks, ADeclineOrAnAbsentStoreGivesNoGems) {
    Docks d(at(PlatformKind::Android, Docked));
    Scene& s = d.scene;
    s.ok("tap gemBuyButton2");
    s.ok("store decline");
    EXPECT_EQ(s.num("Gems"), StartGems);
    EXPECT_EQ(s.num("PurchaseInProgress"), 0);
    EXPECT_TRUE(d.store().unconsumed().empty());

    // These statuses stop the purchase at the tap: the player gets an alert, the flag stays down
    // and no request reaches the store. The latest alert is read, as the list still holds the one
    // from the round before.
    const struct {
        int status;
        const char* message;
    } answers[] = {{-1, "Store not available"}, {-2, "Not initialized."}};
    for (const auto& a : answers) {
        s.ok("store status " + std::to_string(a.status));
        s.ok("tap gemBuyButton1");
        EXPECT_EQ(s.num("PurchaseInProgress"), 0);
        ASSERT_FALSE(d.alerts().empty());
        EXPECT_EQ(d.alerts().back(), a.message);
    }
    EXPECT_TRUE(d.store().pendingRequests().empty());
}

TEST(GemPacks, TapsWhileAPurchaseIsOpenAskNothingMore) {
    Docks d(at(PlatformKind::Ios, Docked));
    Scene& s = d.scene;
    s.ok("tap gemBuyButton1");
    // The second and third taps meet the raised flag and are dropped, even the one for the other
    // pack, so a single request is pending.
    s.ok("tap gemBuyButton1");
    s.ok("tap gemBuyButton2");
    EXPECT_EQ(d.store().pendingRequests().size(), 1u);
    // The store's own screen sends the game to the background; the player stays.
    s.ok("pause");
    // The answer comes while the game is paused, and the gems are checked after the resume. With a
    // purchase open the resume leaves the player at the gem seller; with none open it leads to the
    // smith, as the timeout test shows.
    s.ok("store approve");
    s.ok("resume");
    s.ok("frames 2");
    EXPECT_EQ(s.screen(), "gemSeller");
    EXPECT_EQ(s.num("Gems"), StartGems + 10);
    EXPECT_EQ(s.num("PurchaseInProgress"), 0);
}

TEST(GemPacks, TheReplyIsTakenOnWhateverScreenIsShown) {
    Docks d(at(PlatformKind::Android, Docked));
    Scene& s = d.scene;
    s.ok("tap gemBuyButton2");
    // The purchase is still open when the gem seller is left, so crediting it cannot depend on an
    // object of that screen.
    s.ok("tap backButton");
    s.ok("frames 2");
    ASSERT_EQ(s.screen(), "merchantDistrict");
    s.ok("store approve");
    EXPECT_EQ(s.num("Gems"), StartGems + 50);
    EXPECT_EQ(s.num("PurchaseInProgress"), 0);
}

TEST(GemPacks, RepliesNotAskedForCreditNothing) {
    Docks d(at(PlatformKind::Android, Docked));
    Scene& s = d.scene;
    // queueReply hands the game an answer that no request led to. This one comes with no purchase
    // open. The two below come while gem_buy1 is open: one names a product that is not sold, the
    // other a real pack that was not asked for.
    d.store().queueReply({2, "gem_buy1", 0, "forged-1"});
    s.ok("frames 1");
    s.ok("tap gemBuyButton1");
    d.store().queueReply({2, "gem_buy9", 0, "forged-2"});
    d.store().queueReply({2, "gem_buy2", 0, "forged-3"});
    s.ok("frames 2");
    EXPECT_EQ(s.num("Gems"), StartGems);
    EXPECT_EQ(s.num("PurchaseInProgress"), 1) << "still waiting for its own answer";
    EXPECT_EQ(d.record(), (std::map<std::string, double>{{"gem_buy1", 0}, {"gem_buy2", 0}}));
    // The stray replies have not used up the open purchase: its own answer still credits 10,
    // giving 20.
    s.ok("store approve");
    EXPECT_EQ(s.num("Gems"), StartGems + 10);
    // A successful reply for the pack asked for, but not a purchase.
    s.ok("tap gemBuyButton2");
    d.store().queueReply({1, "gem_buy2", 0, "forged-4"});
    s.ok("frames 2");
    EXPECT_EQ(s.num("Gems"), StartGems + 10) << "only a purchase reply credits";
}

TEST(GemPacks, AReplyThatNeverComesEndsThePurchaseWithNoGems) {
    Docks d(at(PlatformKind::Android, Docked));
    Scene& s = d.scene;
    s.ok("tap gemBuyButton1");
    // One second short of the limit the purchase is still open. The next 1.1 seconds carry it past
    // the limit with a tenth to spare, so the test does not hang on the exact frame.
    s.ok("seconds " + test::whole(GemPurchases::TimeoutSeconds - 1));
    EXPECT_EQ(s.num("PurchaseInProgress"), 1);
    s.ok("seconds 1.1");
    EXPECT_EQ(s.num("PurchaseInProgress"), 0);
    s.ok("pause");
    s.ok("resume");
    s.ok("frames 2");
    EXPECT_EQ(s.screen(), "smith") << "pauses count again";

    // Paid late: nothing now, since nothing is asked; the store keeps it for the next start.
    s.ok("store approve");
    EXPECT_EQ(s.num("Gems"), StartGems);
    // The late payment is still unconsumed in the store. The start finds it there, adds its 10
    // gems and consumes it, without any request from this run.
    s.relaunch();
    s.startUp();
    EXPECT_EQ(s.num("Gems"), StartGems + 10);
    EXPECT_TRUE(s.session().platform.controls().store()->unconsumed().empty());
}

// What a kill at each moment of a purchase leaves on disk, and the start that
// follows: the gems are counted exactly once.
TEST(GemPacks, AKillAtAnyMomentOfAPurchaseCountsItsGemsOnce) {
    // The steps of finishing a purchase in the order they happen. Each value names the last step
    // done before the kill, and the steps before it are done too.
    enum class Left { NothingHandled, GemsWritten, RecordMarked, Consumed };
    for (Left left : {Left::NothingHandled, Left::GemsWritten, Left::RecordMarked, Left::Consumed}) {
        SCOPED_TRACE(static_cast<int>(left));
        Docks d(at(PlatformKind::Android, Docked + "[resources]\ngems=3\n"));
        Scene& s = d.scene;
        s.ok("tap gemBuyButton2");
        // Paid, and the process dies before it handles the reply.
        ASSERT_TRUE(d.store().approve());
        // Approving on the store object runs no frame, so the reply is still unhandled here. The
        // token identifies this one purchase, and the save below uses it to say which purchase has
        // been counted.
        const std::string token = d.store().unconsumed().at(0).token;
        // Both products are written, since a record lacking one would be made anew at the start
        // and the mark under test would be lost.
        auto record = [&](double entry) {
            s.session().platform.protectedStore()->save("iap_data.dat", {{"gem_buy1", 0}, {"gem_buy2", entry}});
        };
        // Writes by hand what crediting leaves in the save: 3 + 50 = 53 gems and the token of the
        // purchase they came from. The two belong in one save. Gems without the token would be
        // added again at the next start, and the token without the gems would lose them.
        auto credited = [&] {
            IniStore save(s.dataDir());
            save.open("config.ini");
            save.writeNumber("resources", "gems", 53);
            save.writeText("game", "creditedpurchase", token);
            save.close();
        };
        // The conditions add up: RecordMarked gets the save and the mark, Consumed gets these and
        // the store's consumption, NothingHandled gets none of them.
        if (left != Left::NothingHandled) credited();
        if (left == Left::RecordMarked || left == Left::Consumed) record(1);
        if (left == Left::Consumed) d.store().consume(token);

        s.relaunch();
        s.startUp();
        // Every case must end at 53 by its own way. With nothing handled, the start adds 50 to the
        // saved 3. With the gems written, the store still holds the purchase, but its token
        // matches the save, so the start finishes it without adding.
        EXPECT_EQ(s.num("Gems"), 53);
        EXPECT_EQ(s.ini("resources", "gems"), "53");
        // The entry ends at 0 in memory and on disk, whichever step the kill followed, so the pack
        // can be bought again.
        EXPECT_EQ(s.gs().purchaseMap.at("gem_buy2"), 0);
        EXPECT_EQ(d.record().at("gem_buy2"), 0);
        EXPECT_TRUE(s.session().platform.controls().store()->unconsumed().empty());
        s.relaunch();
        s.startUp();
        EXPECT_EQ(s.num("Gems"), 53) << "and never again";
    }
}

// The disk refuses to flush: files are written, none can be made to last.
class NoFlushFileSystem final : public FileSystem {
public:
    int create(const std::filesystem::path& p) override { return disk.create(p); }
    bool write(int h, std::string_view d) override { return disk.write(h, d); }
    // Only the two flushes, of a file and of its folder, obey refuse. Creating, writing and
    // renaming go on working, so a save made meanwhile can be read back though it was never
    // confirmed as lasting.
    bool sync(int h) override { return !refuse && disk.sync(h); }
    bool close(int h) override { return disk.close(h); }
    bool rename(const std::filesystem::path& f, const std::filesystem::path& t) override { return disk.rename(f, t); }
    bool remove(const std::filesystem::path& p) override { return disk.remove(p); }
    bool syncFolder(const std::filesystem::path& f) override { return !refuse && disk.syncFolder(f); }
    bool makeFolder(const std::filesystem::path& f) override { return disk.makeFolder(f); }
    std::optional<std::string> read(const std::filesystem::path& p) override { return disk.read(p); }
    FileStamp stamp(const std::filesystem::path& p) override { return disk.stamp(p); }
    std::vector<std::string> list(const std::filesystem::path& f) override { return disk.list(f); }
    std::string error() const override { return refuse ? "Input/output error" : disk.error(); }

    test::PowerCutFileSystem disk{{"/data"}};
    // Starts false so that the start and the walk to the docks save normally; the test raises it
    // in the middle of the run.
    bool refuse = false;
};

TEST(GemPacks, GemsThatCannotBeMadeSafeOnDiskLeaveThePurchaseWithTheStore) {
    // Declared before the Docks, which reaches it through a plain pointer, so that it is destroyed
    // after the scene that uses it.
    NoFlushFileSystem files;
    SceneOptions o = at(PlatformKind::Android, Docked);
    o.files = &files;
    Docks d(o);
    d.scene.ok("tap gemBuyButton1");
    ASSERT_TRUE(d.store().approve());
    // Raised after the payment and before the frame that handles the reply, so the save that
    // credits the gems is the one that meets the refusal.
    files.refuse = true;
    d.scene.ok("frames 1");
    EXPECT_EQ(d.scene.num("Gems"), StartGems + 10);
    EXPECT_EQ(d.store().unconsumed().size(), 1u) << "not consumed while the gems may still be lost";

    files.refuse = false;
    // The save was written though not flushed, and no power is cut here, so the next start reads
    // 20 gems from it. It must then consume the purchase without adding to them: 30 would mean the
    // pack was counted twice.
    d.scene.relaunch();
    d.scene.startUp();
    EXPECT_EQ(d.scene.num("Gems"), StartGems + 10) << "credited once, by the save";
    EXPECT_TRUE(d.store().unconsumed().empty()) << "finished at the next start";
}

TEST(GemPacks, AnEntryLeftMarkedWithThePurchaseStillHeldRefusesANewOne) {
    Docks d(at(PlatformKind::Android, Docked));
    // Sets the mark in memory alone, with no purchase behind it in the store. An entry that is not
    // 0 is enough to refuse the tap with an alert and leave the flag down.
    d.scene.gs().purchaseMap["gem_buy1"] = 1;
    d.scene.ok("tap gemBuyButton1");
    EXPECT_EQ(d.scene.num("PurchaseInProgress"), 0);
    ASSERT_FALSE(d.alerts().empty());
    EXPECT_EQ(d.alerts().back(), "Already purchased somehow");
}

// --- the importer

GameState clockAt(double hours, double minutes, double day = 10) {
    GameState s;
    s.TimeHours = hours;
    s.TimeMinutes = minutes;
    s.TimeDays = day;
    // Time packs year, month, day, hour, minute and second as decimal digits. For day 9 at 14:30
    // the base 20260310000000 loses 1000000, then gains 140000 and 3000, which gives
    // 20260309143000.
    s.Time = 2026031000'0000 + day * 1000000 - 10 * 1000000 + hours * 10000 + minutes * 100;
    return s;
}

TEST(DailyCountdown, ReadsTheHoursAndMinutesLeft) {
    const PackedTime next = 20260310'143000;
    // The cases stand at the edges of the wording, with the bonus due on the 10th at 14:30. At
    // 13:20 there are 70 minutes left, which is over an hour; at 13:40 there are 50, though the
    // hour digits still differ by one. At the due minute itself the line stays at 1 minute, and
    // from 14:31 it is empty.
    const struct {
        GameState now;
        PackedTime next;
        const char* line;
    } cases[] = {
        {clockAt(14, 30, 9), next, "24 hours remaining"},       // right after a claim
        {clockAt(13, 20), next, "Over 1 hour remaining"},       // 70 minutes before
        {clockAt(14, 0), next, "30 minutes remaining"},
        {clockAt(13, 40), next, "50 minutes remaining"},        // not an hour
        {clockAt(12, 25), next, "2 hours remaining"},
        {clockAt(14, 28), next, "2 minutes remaining"},
        {clockAt(14, 29), next, "1 minute remaining"},
        {clockAt(14, 30), next, "1 minute remaining"},
        {clockAt(14, 31), next, ""},                            // passed, not yet ready
        {clockAt(9, 0, 11), next, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(forge::dailyCountdown(c.next, c.now), c.line) << c.now.Time;
}

TEST(Importer, TheDailyEnhancementWaitsThroughTheTutorialShowingNoStaleTime) {
    Docks d(at(PlatformKind::Desktop, "[game]\ntutorial=19\nfirsttimedocks=0\n[time]\nnextbonustime=20260101000000\n"));
    Scene& s = d.scene;
    s.ok("tap importerButton");
    s.ok("frames 2");
    // Frame 1 is the enhancement's waiting picture and frame 0 the ready one. The saved bonus time
    // is long past, so it is the tutorial at 19 that holds it back here.
    Object* daily = s.session().runtime.find("stoneEnhanceDaily");
    EXPECT_EQ(daily->pictureFrame(), 1);
    const auto texts = s.ok("texts")["texts"];
    // Looks for the word the countdown lines share, so a stale time is caught whatever its number.
    for (const auto& t : texts) EXPECT_EQ(t.get<std::string>().find("remaining"), std::string::npos) << t;
    s.ok("tap stoneEnhanceDaily");
    EXPECT_EQ(s.num("DailyBonusPoints"), 0);
}

TEST(Importer, AReadyBonusGlowsFromTheGemSellerAndIsClaimedOnce) {
    Docks d(at(PlatformKind::Desktop, Docked + "[time]\nnextbonustime=20260101000000\n"));
    Scene& s = d.scene;
    // Readiness is found on the anvil and the importer, not on the gem seller.
    s.ok("tap importerButton");
    s.ok("frames 2");
    ASSERT_EQ(s.num("DailyBonusReady"), 1);
    s.ok("tap gemSellerButton");
    s.ok("frames 2");
    EXPECT_EQ(s.session().runtime.count("dailyGlow"), 1u);
    s.ok("tap importerButton");
    s.ok("frames 2");
    // Looked up after the return to the importer, because a change of screen makes its objects
    // anew. The pointer serves for the later check too, as the screen stays the same until then.
    Object* daily = s.session().runtime.find("stoneEnhanceDaily");
    EXPECT_EQ(daily->pictureFrame(), 0);
    EXPECT_EQ(s.session().runtime.find("bonusToSmith")->pictureFrame(), 2);
    const json texts = s.ok("texts")["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Ready!"), texts.end()) << texts.dump();

    s.ok("tap stoneEnhanceDaily");
    EXPECT_EQ(s.num("DailyBonusPoints"), 2000);
    s.ok("frames 2");
    EXPECT_EQ(daily->pictureFrame(), 1);
    EXPECT_EQ(s.session().runtime.count("dailyGlow"), 0u);
    const json after = s.ok("texts")["texts"];
    // The claim sets the next bonus a whole day ahead, so the countdown starts at 24 hours. A
    // second claim has to wait for it.
    EXPECT_NE(std::find(after.begin(), after.end(), "24 hours remaining"), after.end()) << after.dump();
    s.ok("frames 1");
    s.ok("tap bonusToSmith");
    EXPECT_EQ(s.screen(), "smith");
}

TEST(Importer, AnEnhancementCostsAGemThroughTheGemBox) {
    Docks d(at(PlatformKind::Desktop, Docked + "[resources]\ngems=1\n"));
    Scene& s = d.scene;
    s.ok("tap importerButton");
    s.ok("frames 2");
    s.ok("tap stoneEnhanceBuy");
    // The tap on the offer only opens the box; the gem is spent at gemOkButton.
    ASSERT_EQ(s.session().runtime.count("gemUseBox"), 1u);
    EXPECT_EQ(s.text("OKBoxText1"), "Buy temporary Stone Enhancement");
    EXPECT_EQ(s.text("OKBoxText2"), "for 1 Gems?");
    s.ok("tap gemOkButton");
    EXPECT_EQ(s.num("Gems"), 0);
    EXPECT_EQ(s.num("CashBonusPoints"), 2000);
    s.ok("frames 2");
    s.ok("tap stoneEnhanceBuy");
    EXPECT_EQ(s.session().runtime.count("gemUseBox"), 0u) << "no gem, no box";
}

TEST(Importer, AnEnhancementBoughtAndTheGameClosedOnTheDocksKeepsItsWholeBar) {
    Docks d(at(PlatformKind::Desktop, Docked + "[resources]\ngems=1\n"));
    Scene& s = d.scene;
    s.ok("tap importerButton");
    s.ok("frames 2");
    s.ok("tap stoneEnhanceBuy");
    s.ok("tap gemOkButton");
    // The total is compared with its own value from before the relaunch, so the test holds
    // whatever else counts towards the bar. After the start both numbers come from the save.
    const double total = s.num("BonusPointsTotal");
    ASSERT_GE(total, 2000);
    s.relaunch();
    s.startUp();
    EXPECT_EQ(s.num("BonusPointsTotal"), total) << "the bar's full length is saved with the pool it measures";
    EXPECT_EQ(s.num("CashBonusPoints"), 2000);
}

}  // namespace
}  // namespace ew
