// The game clock's packed moments: one tick across month and year ends, the
// day added for the daily bonus, and field extraction.
#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include "core/packed_time.h"

namespace ew {
namespace {

struct Tick {
    double before, after;
};

void PrintTo(const Tick& t, std::ostream* os) { *os << std::fixed << std::setprecision(0) << t.before << " + 1s"; }

class OneTick : public ::testing::TestWithParam<Tick> {};

TEST_P(OneTick, NormalisesToTheNextSecond) {
    EXPECT_EQ(normalisePackedTime(GetParam().before + 1), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(MonthAndYearEnds, OneTick,
                         ::testing::Values(Tick{20260131235959, 20260201000000}, Tick{20260430235959, 20260501000000},
                                           Tick{20261231235959, 20270101000000}, Tick{20260228235959, 20260301000000},
                                           Tick{20240228235959, 20240301000000},  // February has 28 days, leap or not
                                           Tick{20240229120000, 20240301120001},  // the leap day read from the calendar
                                           Tick{20260405123459, 20260405123500}, Tick{20260930235959, 20261001000000},
                                           Tick{20260310143000, 20260310143001}));

TEST(PackedTime, MinutesAndHoursAddedAtOnceAreCarried) {
    // The furnace and the client renewal add whole minutes and hours.
    EXPECT_EQ(normalisePackedTime(20260310145000 + 15 * 100), 20260310150500);
    EXPECT_EQ(normalisePackedTime(20261231230000 + 3 * 10000), 20270101020000);
}

struct DayCase {
    double from, to;
};

void PrintTo(const DayCase& d, std::ostream* os) { *os << std::fixed << std::setprecision(0) << d.from << " + 1 day"; }

class AddDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(AddDay, KeepsTheTimeOfDayAndDoesNotCarryTheDay) {
    EXPECT_EQ(addDayToPackedTime(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(FirstStarts, AddDay,
                         ::testing::Values(DayCase{20260310143000, 20260311143000},
                                           DayCase{20260131143000, 20260132143000},
                                           DayCase{20261231235959, 20261232235959}));

TEST(PackedTime, FieldsAreTheExactDigitPairs) {
    const PackedFields f = packed::fields(20260405123500);
    EXPECT_EQ(f.year, 2026);
    EXPECT_EQ(f.month, 4);
    EXPECT_EQ(f.day, 5);
    EXPECT_EQ(f.hour, 12);
    EXPECT_EQ(f.minute, 35);
    EXPECT_EQ(f.second, 0);
    EXPECT_EQ(packed::fromFields({2026, 4, 5, 12, 35, 0}), 20260405123500);
}

TEST(PackedTime, ADayLaterOnDay32IsStillBeforeTheFirstOfFebruary) {
    const double bonus = addDayToPackedTime(20260131143000);
    EXPECT_LT(bonus, 20260201000000);
    EXPECT_GT(bonus, 20260131235959);
}

TEST(PackedTime, ADamagedStoredTimeFarPastAnyCalendarIsLeftAsItIs) {
    // A furnace time read from a damaged file; the furnace screen carries it.
    for (double t : {9.3e18, 1e22, 1e300, -1e19}) {
        EXPECT_EQ(normalisePackedTime(t), t) << t;
        EXPECT_EQ(addDayToPackedTime(t), t + 240000) << t;
    }
}

TEST(PackedTime, MinutesAreCountedOnTheCalendarThatCarriesTheFields) {
    const struct {
        PackedTime from, to;
        double minutes;
    } spans[] = {
        {20280228235500, 20280301000500, 10},  // a leap year's February still has 28 days
        {20280228235500, 20280229000500, 10},  // day 29 is 1 March
        {21000228235500, 21000301000500, 10},
        {20260131143000, 20260132143000, 1440},  // day 32 of January is 1 February
        {20260131143000, 20260201143000, 1440},
        {20261231235930, 20270101000030, 1},
        {20260310143000, 20260310120000, -150},
        {20260310143059, 20260310143100, 1.0 / 60},
    };
    for (const auto& s : spans)
        EXPECT_DOUBLE_EQ(packed::minutesBetween(s.from, s.to), s.minutes) << s.from << " to " << s.to;
    EXPECT_EQ(packed::wholeMinutesBetween(20260310143059, 20260310143100), 1) << "minute to minute";
    EXPECT_EQ(packed::addMinutes(20280228235500, 10), 20280301000500);
    EXPECT_EQ(packed::addMinutes(20260310143000, 24 * 60), 20260311143000);
}

}  // namespace
}  // namespace ew
