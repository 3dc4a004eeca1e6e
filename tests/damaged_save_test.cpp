// A hand-edited or damaged "config.ini", and a phone clock moved back: the
// load holds every count, amount and moment to what the game can show and
// handle, writes the held value back, and the screens then say nothing false.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/packed_time.h"
#include "core/save_keys.h"
#include "platform/ini_store.h"
#include "market_scene.h"
#include "supply_scene.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;

// The game clock when the file is loaded: the scenes start at 14:30:00 and
// the entry screen waits a second.
constexpr PackedTime Now = 20260310143001;

// The fragment has to start with a section header, or its keys would fall under [game]. It may
// name [game] again, as the case with negative revivals does.
SceneOptions withIni(const std::string& ini) {
    SceneOptions o;
    o.configIni = "[game]\ntutorial=22\n" + ini;
    return o;
}

// One damaged file and what has to become of it: field is read from the running game and compared
// with value, while section and key are looked up in the file and compared with written.
struct Held {
    const char* what;
    std::string ini;
    const char* field;
    double value;
    const char* section;
    const char* key;
    const char* written;
};

void expectHeldAndWrittenBack(const Held& c) {
    SCOPED_TRACE(c.what);
    Scene s(withIni(c.ini));
    s.startUp();
    EXPECT_EQ(s.num(c.field), c.value);
    // The file is compared as text, so the form of the number counts too: the largest count has to
    // appear as 999999999999, without an exponent or a fraction.
    EXPECT_EQ(s.ini(c.section, c.key), c.written);
    // The next start finds nothing left to hold.
    s.relaunch();
    // The clock starts again at 14:30, so a moment held on the first start is still within its
    // limit on the second and must come back unchanged.
    s.startUp();
    EXPECT_EQ(s.num(c.field), c.value);
}

TEST(DamagedSave, LoadsAHeldValueAndWritesItBack) {
    // Values below zero rise to 0, values past save::MaxCount come down to it, and fractions are
    // cut, so 2.5 gems become 2.
    const Held counts[] = {
        {"a negative mass", "[weapon]\nmass=-3\n", "Mass", 0, "weapon", "mass", "0"},
        {"a negative ore count", "[resources]\ncopperore=-4\n", "CopperOre", 0, "resources", "copperore", "0"},
        {"negative gems", "[resources]\ngems=-50\n", "Gems", 0, "resources", "gems", "0"},
        {"half a gem", "[resources]\ngems=2.5\n", "Gems", 2, "resources", "gems", "2"},
        {"negative bars", "[resources]\nsteel=-1.5\n", "SteelBar", 0, "resources", "steel", "0"},
        {"gold past what the bar can show", "[resources]\ngold=1e308\n", "Gold", save::MaxCount, "resources",
         "gold", "999999999999"},
        {"renown below none", "[stats]\nrenown=-5\n", "Renown", 0, "stats", "renown", "0"},
        {"renown past what can be shown", "[stats]\nrenown=1e300\n", "Renown", save::MaxCount, "stats", "renown",
         "999999999999"},
        {"negative revivals", "[game]\nrevivals=-2\n", "Revivals", 0, "game", "revivals", "0"},
        {"negative sharpness", "[edges]\ne1sharp=-10\n", "Edge1Sharp", 0, "edges", "e1sharp", "0"},
        {"a bonus bar shorter than none", "[weapon]\nbonuspointstotal=-5\n", "BonusPointsTotal", 0, "weapon",
         "bonuspointstotal", "0"},
    };
    for (const Held& c : counts) expectHeldAndWrittenBack(c);
}

// Metal, amount and finish stand or fall together: without a known metal and an amount above zero,
// all three are cleared. The finish alone may be missing, as in the last case, where 4 iron with a
// finish of 0 is a load that is already done.
TEST(DamagedSave, AFurnaceLoadIsWholeOrNone) {
    // Ten minutes after the scene's start, which is within the longest smelting, so a sound load
    // keeps this moment as it is.
    const std::string finish = "[time]\nfurnacetime=20260310144000\n";
    const struct {
        const char* what;
        std::string ini;
        const char* type;
        double amount, finish;
    } loads[] = {
        {"ore of no metal", "[resources]\norefurnacetype=\"\"\norefurnaceamount=3\n" + finish, "", 0, 0},
        {"a metal the catalogue lacks", "[resources]\norefurnacetype=\"gold\"\norefurnaceamount=3\n" + finish, "", 0,
         0},
        {"a metal and nothing of it", "[resources]\norefurnacetype=\"copper\"\norefurnaceamount=0\n" + finish, "", 0,
         0},
        {"a negative amount", "[resources]\norefurnacetype=\"copper\"\norefurnaceamount=-2\n" + finish, "", 0, 0},
        {"a finish and nothing else", finish, "", 0, 0},
        {"half an ore", "[resources]\norefurnacetype=\"copper\"\norefurnaceamount=2.5\n" + finish, "copper", 2,
         20260310144000},
        {"a load finished with gems", "[resources]\norefurnacetype=\"iron\"\norefurnaceamount=4\n", "iron", 4, 0},
    };
    for (const auto& c : loads) {
        SCOPED_TRACE(c.what);
        Scene s(withIni(c.ini));
        s.startUp();
        EXPECT_EQ(s.text("OreInFurnaceType"), c.type);
        EXPECT_EQ(s.num("OreInFurnaceAmount"), c.amount);
        EXPECT_EQ(s.num("FurnaceFinishTime"), c.finish);
        EXPECT_EQ(s.ini("resources", "orefurnacetype"), c.type);
        // The expected text comes from the store's own formatter, so a cleared finish is compared
        // as the text the store writes for 0.
        EXPECT_EQ(s.ini("time", "furnacetime"), IniStore::formatNumber(c.finish));
    }
}

// The limit counts from the moment of loading: 14:30:01 plus 16 minutes gives 14:46:01, so a
// finish at 14:45:00 stays and one a day ahead comes back. A last renewal lies in the past by
// nature, so a later one is held to Now itself, while a negative one becomes 0.
TEST(DamagedSave, AMomentPastTheLongestWaitOfItsKindComesBackToIt) {
    // The clock cases need ore in the furnace, because a finish without a load would be cleared to
    // 0 and not held to the limit.
    const std::string load = "[resources]\norefurnacetype=\"copper\"\norefurnaceamount=3\n";
    // 16 minutes, the slowest smelting; an hour for a free renewal; a day for the bonus.
    const Held clocks[] = {
        {"a furnace a day ahead", load + "[time]\nfurnacetime=20260311143001\n", "FurnaceFinishTime",
         20260310144601, "time", "furnacetime", "20260310144601"},
        {"a furnace in year 9999", load + "[time]\nfurnacetime=99991231235959\n", "FurnaceFinishTime",
         20260310144601, "time", "furnacetime", "20260310144601"},
        {"a furnace past any year", load + "[time]\nfurnacetime=1e20\n", "FurnaceFinishTime", 20260310144601,
         "time", "furnacetime", "20260310144601"},
        {"a furnace within its wait", load + "[time]\nfurnacetime=20260310144500\n", "FurnaceFinishTime",
         20260310144500, "time", "furnacetime", "20260310144500"},
        {"a renewal later today", "[time]\nresettime=20260310150000\n", "LastResetTime", Now, "time", "resettime",
         "20260310143001"},
        {"a renewal past any year", "[time]\nresettime=1e20\n", "LastResetTime", Now, "time", "resettime",
         "20260310143001"},
        {"a bonus a year off", "[time]\nnextbonustime=20270310143000\n", "NextBonusTime", 20260311143001, "time",
         "nextbonustime", "20260311143001"},
        {"a bonus the day after tomorrow", "[time]\nnextbonustime=20260312090000\n", "NextBonusTime",
         20260311143001, "time", "nextbonustime", "20260311143001"},
        {"a negative renewal", "[time]\nresettime=-20260310150000\n", "LastResetTime", 0, "time", "resettime", "0"},
    };
    for (const Held& c : clocks) expectHeldAndWrittenBack(c);
}

TEST(DamagedSave, AClockMovedBackShowsTheFurnacesOwnWaitAndOffersItsGemPrice) {
    // The finish lies a year ahead, as after a clock moved back. The three gems cover the price of
    // 2 that the held wait leads to; the price box would not be expected without them.
    test::Supply f("[resources]\norefurnacetype=\"starmetal\"\norefurnaceamount=4\ngems=3\n"
                   "[unlocks]\nstarmetal=1\n[time]\nfurnacetime=20270310143000\n");
    f.go("furnace");
    // shown gives a null pointer when no such text is on the screen.
    EXPECT_NE(f.shown("16 minutes remaining"), nullptr);
    f.scene.ok("tap speedUpButton");
    ASSERT_EQ(f.rt().count("gemUseBox"), 1u) << "the gems held are enough for the price";
    EXPECT_EQ(f.boxLines(), (std::vector<std::string>{"Finish furnace production", "for 2 Gems?", ""}));
}

TEST(DamagedSave, ARenewalRecordedPastAnyYearCountsDownItsHour) {
    // The recorded renewal is held to the moment of loading, which leaves the full hour to wait.
    test::Trader t(test::weaponAt("knife", "copper", 2, "[time]\nresettime=1e20\n"));
    t.visit(test::market(1));
    // About a second of the hour has gone by then, and the text still says 60 minutes, not 59.
    t.scene.ok("frames 61");
    EXPECT_FALSE(t.shows("Reset available now"));
    EXPECT_TRUE(t.shows("60 minutes"));
}

TEST(DamagedSave, ANegativeMassMakesNoPriceThatTakesGold) {
    // The mass line that weaponAt wrote is replaced, so the file does not name the key twice.
    // regex_replace returns its input unchanged when nothing matches, so this relies on whole
    // digits on a line of their own.
    const std::string ini = std::regex_replace(test::weaponAt("knife", "copper", 2, "[resources]\ngold=500\n"),
                                               std::regex("\nmass=[0-9]+\n"), "\nmass=-4\n");
    test::Trader t(ini);
    t.visit(test::market(1));
    for (int slot = 1; slot <= 4; ++slot) EXPECT_GE(t.client(slot).Total, 0) << "client " << slot;
    t.sellTo(1);
    // With the mass held to 0 a sale may bring in nothing, but it must not lower the 500 gold.
    EXPECT_GE(t.gs().Gold, 500);
}

TEST(DamagedSave, NegativeOreNeitherShowsNorStopsTheRescueFromCounting) {
    // Five bars and -4 ore made a sum below two: the rescue fired for a player with bars.
    test::Supply f("[resources]\ncopper=5\ncopperore=-4\ngold=0\n");
    f.go("furnace");
    // With the ore held to 0 the sum is 5, no longer below two, so the rescue box stays away
    // although the player has no gold.
    EXPECT_EQ(f.rt().count("okBox"), 0u) << "no rescue for a player with five bars";
    EXPECT_EQ(f.scene.num("CopperOre"), 0);
    EXPECT_EQ(f.shown("Copper Ore: -4"), nullptr);
}

}  // namespace
}  // namespace ew
