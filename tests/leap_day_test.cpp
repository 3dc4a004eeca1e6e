// The game's calendar gives February 28 days, so 29 February of a leap year
// is carried into 1 March: every wait is counted on that same calendar, and
// across the end of February of 2028 (a leap year) and 2100 (none) reads as it
// does across any other month end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "market_scene.h"
#include "supply_scene.h"

namespace ew {
namespace {

using test::Scene;
using test::SceneOptions;

SceneOptions at(const std::string& clock) {
    SceneOptions o;
    o.clock = clock;
    return o;
}

TEST(LeapDay, AFurnaceLoadAcrossTheEndOfFebruaryTakesItsOwnMinutes) {
    // Each clock stands five minutes before the end of a month, so a ten-minute load ends at 00:05
    // in the next one. A calendar that put 29 February between would be a day out in 2028 only;
    // the other four clocks must give the same result.
    for (const char* clock : {"2028-02-28T23:55:00Z", "2100-02-28T23:55:00Z", "2027-02-28T23:55:00Z",
                              "2026-04-30T23:55:00Z", "2026-12-31T23:55:00Z"}) {
        SCOPED_TRACE(clock);
        test::Supply f("[resources]\ncopperore=3\ngems=5\n", at(clock));
        f.go("furnace");
        f.scene.ok("tap copperOreFurnace");
        f.scene.ok("tap okButton");
        f.scene.ok("frames 2");
        EXPECT_NE(f.shown("10 minutes remaining"), nullptr);
        int reminders = 0;
        for (const Notification& p : f.scene.session().platform.notifications().pending()) {
            // Reminders of other kinds may be pending too, so only those tagged for the furnace
            // are counted, and there must be exactly one.
            if (p.tag != "furnace") continue;
            ++reminders;
            // One minute either way is allowed, because now is read after the frames that followed
            // the tap.
            EXPECT_NEAR(datetime::minutesBetween(f.scene.session().platform.calendar().now(), p.at), 10, 1)
                << "the reminder comes with the bars";
        }
        EXPECT_EQ(reminders, 1);
        f.scene.ok("tap speedUpButton");
        EXPECT_EQ(f.boxLines(), (std::vector<std::string>{"Finish furnace production", "for 1 Gems?", ""}));
    }
}

TEST(LeapDay, AFreeRenewalAcrossTheEndOfFebruaryIsAnHourAway) {
    // A renewal comes an hour after the last one: from 23:30 it is due at 00:30, which at 23:40 is
    // 50 minutes away. In the third case 29 February 23:00 is read as 1 March 23:00, which is
    // later than the clock's 00:10. The wait expected is then the full 60 minutes, not 23 hours
    // 50.
    const struct {
        const char* what;
        const char* last;
        const char* clock;
        const char* shown;
    } cases[] = {
        {"2028, a leap year", "20280228233000", "2028-02-28T23:40:00Z", "50 minutes"},
        {"2100, no leap year", "21000228233000", "2100-02-28T23:40:00Z", "50 minutes"},
        {"the leap day's own renewal, after a start on 1 March", "20280229230000", "2028-03-01T00:10:00Z",
         "60 minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Trader t(test::weaponAt("knife", "copper", 2, std::string("[time]\nresettime=") + c.last + "\n"),
                       at(c.clock));
        t.visit(test::market(1));
        t.scene.ok("frames 61");
        EXPECT_TRUE(t.shows("Reset available in: "));
        EXPECT_TRUE(t.shows(c.shown));
    }
}

TEST(LeapDay, TheDailyBonusCountsDownAcrossTheEndOfFebruary) {
    // At 20:00 on 28 February, 10:00 on the next day is 4 + 10 = 14 hours away, whether that day
    // is stored as 29 February or as 1 March. From 23:40 to 00:10 is 30 minutes, which has to be
    // shown in minutes.
    const struct {
        const char* what;
        const char* next;
        const char* clock;
        const char* shown;
    } cases[] = {
        {"a day on from 28 February 2028", "20280229100000", "2028-02-28T20:00:00Z", "14 hours remaining"},
        {"carried into March", "20280301100000", "2028-02-28T20:00:00Z", "14 hours remaining"},
        {"a day on from 28 February 2100", "21000229100000", "2100-02-28T20:00:00Z", "14 hours remaining"},
        {"within the hour across the month", "20280301001000", "2028-02-28T23:40:00Z", "30 minutes remaining"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneOptions o = at(c.clock);
        o.configIni = std::string("[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimedocks=0\n[time]\nnextbonustime=") +
                      c.next + "\n";
        Scene s(o);
        s.startUp();
        // The taps must come in this order, as each one leads on towards the importer. The frames
        // after each let the next screen come up before it is tapped.
        for (const char* sign :
             {"backButton", "townButton", "merchantDistrictButton", "docksButton", "importerButton"}) {
            s.ok(std::string("tap ") + sign);
            s.ok("frames 2");
        }
        ASSERT_EQ(s.screen(), "importer");
        s.ok("frames 61");
        const auto texts = s.ok("texts")["texts"].get<std::vector<std::string>>();
        // The whole text has to match, so a countdown with any other figure in it does not pass.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end());
    }
}

}  // namespace
}  // namespace ew
