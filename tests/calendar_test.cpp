/*
 * Checks the conversions between DateTime, a count of days since 1970 with the time of day as a
 * fraction, and calendar fields and ISO text, then the arithmetic and clocks built on them. Fixed
 * moments and a walk over four centuries pin down the calendar itself; later tests cover rounding,
 * carries, rejected text and values that are no moment. Only the last test reads the machine's
 * clock.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

namespace ew {
namespace {

using datetime::fields;
using datetime::formatIso;
using datetime::fromFields;
using datetime::parseIso;

// days is rounded down, also before 1970: one second before the epoch is day -1 and second 86399,
// not day 0 and second -1.
struct KnownMoment {
    const char* iso;
    double days;  // whole days since 1970-01-01 plus the second of that day
    int secondOfDay;
    CalendarFields f;
};

// The day counts can be checked by hand: 1900-01-01 is -25567, and 31 days of January and 28 of
// February, 1900 being no leap year, give -25508 for 1 March.
const KnownMoment knownMoments[] = {
    {"1970-01-01T00:00:00Z", 0, 0, {1970, 1, 1, 0, 0, 0}},
    {"1969-12-31T23:59:59Z", -1, 86399, {1969, 12, 31, 23, 59, 59}},
    {"2000-02-29T00:00:00Z", 11016, 0, {2000, 2, 29, 0, 0, 0}},
    {"2024-02-29T12:00:00Z", 19782, 43200, {2024, 2, 29, 12, 0, 0}},
    {"2026-12-31T23:59:59Z", 20818, 86399, {2026, 12, 31, 23, 59, 59}},
    {"1900-03-01T00:00:00Z", -25508, 0, {1900, 3, 1, 0, 0, 0}},
    {"2100-02-28T06:30:00Z", 47540, 23400, {2100, 2, 28, 6, 30, 0}},
    {"1600-02-29T00:00:00Z", -135081, 0, {1600, 2, 29, 0, 0, 0}},
};

TEST(Calendar, KnownMomentsConvertEveryWay) {
    for (const KnownMoment& m : knownMoments) {
        SCOPED_TRACE(m.iso);
        const DateTime t = m.days + m.secondOfDay / 86400.0;
        EXPECT_EQ(fields(t), m.f);
        EXPECT_NEAR(fromFields(m.f), t, 1e-9);
        EXPECT_EQ(formatIso(t), m.iso);
        const auto parsed = parseIso(m.iso);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_NEAR(*parsed, t, 1e-9);
    }
}

// Walks a plain day-by-day calendar over four centuries and checks every day
// of it, so each month length and leap rule is met.
TEST(Calendar, EveryDayMatchesAPlainCalendarWalk) {
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CalendarFields walk{1900, 1, 1, 0, 0, 0};
    long long day = -25567;  // 1900-01-01
    // These 400 years hold 146097 days, a full cycle of the leap rules: 1900, 2100 and 2200 have
    // no 29 February, 2000 has one. day and walk must move on together, once per pass.
    for (; walk.year < 2300; ++day) {
        // Noon and midnight are exact in binary, so both can be compared without a tolerance.
        // ASSERT stops at the first wrong day instead of reporting the later ones too.
        const CalendarFields noon{walk.year, walk.month, walk.day, 12, 0, 0};
        ASSERT_EQ(fields(day + 0.5), noon) << "day " << day;
        ASSERT_EQ(fromFields(walk), static_cast<double>(day)) << formatIso(day);
        const int length = walk.month == 2 && leap(walk.year) ? 29 : lengths[walk.month - 1];
        if (++walk.day > length) {
            walk.day = 1;
            if (++walk.month > 12) {
                walk.month = 1;
                ++walk.year;
            }
        }
    }
}

TEST(Calendar, FieldsRoundToTheNearestSecond) {
    DateTime t = *parseIso("2026-03-10T10:00:00Z");
    // One second, 1/86400 of a day, is not exact in binary, so sixty additions can end a hair
    // below the minute; cutting off the fraction could then give 10:00:59.
    for (int i = 0; i < 60; ++i) t = datetime::addSeconds(t, 1);
    EXPECT_EQ(formatIso(t), "2026-03-10T10:01:00Z");

    const DateTime beforeNewYear = *parseIso("2026-12-31T23:59:59Z");
    EXPECT_EQ(formatIso(datetime::addSeconds(beforeNewYear, 0.6)), "2027-01-01T00:00:00Z");
    EXPECT_EQ(formatIso(datetime::addSeconds(beforeNewYear, 0.4)), "2026-12-31T23:59:59Z");
    // Before 1970 too the nearest second counts: -0.2 s goes up to the epoch, -0.7 s down to one
    // second before it.
    EXPECT_EQ(formatIso(-0.2 / 86400), "1970-01-01T00:00:00Z");
    EXPECT_EQ(formatIso(-0.7 / 86400), "1969-12-31T23:59:59Z");
}

TEST(Calendar, ManualClockDoesNotDriftOverManySmallSteps) {
    const DateTime start = *parseIso("2026-05-01T08:00:00Z");
    ManualCalendar clock(start);
    // 6,480,000 steps of 1/60 s make 108000 s, or 30 hours, so 08:00 becomes 14:00 the next day.
    // The check in minutes below allows 0.06 ms of error over the whole run.
    for (int frame = 0; frame < 60 * 3600 * 30; ++frame) clock.advanceSeconds(1.0 / 60.0);
    EXPECT_EQ(formatIso(clock.now()), "2026-05-02T14:00:00Z");
    EXPECT_NEAR(datetime::minutesBetween(start, clock.now()), 30 * 60, 1e-6);

    clock.set(start);
    EXPECT_EQ(clock.now(), start);
}

struct Step {
    const char* from;
    double hours, minutes;
    const char* to;
};

TEST(Calendar, AddingCarriesAcrossMonthAndYearEnds) {
    const Step steps[] = {
        {"2026-01-31T20:00:00Z", 5, 0, "2026-02-01T01:00:00Z"},
        {"2026-12-31T23:30:00Z", 1, 0, "2027-01-01T00:30:00Z"},
        {"2024-02-28T23:00:00Z", 24, 0, "2024-02-29T23:00:00Z"},
        {"2023-02-28T23:00:00Z", 2, 0, "2023-03-01T01:00:00Z"},
        {"2026-03-01T00:30:00Z", -1, 0, "2026-02-28T23:30:00Z"},
        {"2026-06-30T23:59:00Z", 0, 1, "2026-07-01T00:00:00Z"},
        {"2026-04-30T12:00:00Z", 42, 0, "2026-05-02T06:00:00Z"},
        {"2026-12-31T00:00:00Z", 0, 1440 * 2 + 7, "2027-01-02T00:07:00Z"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        // Hours go on first, then minutes. In the last row 1440 * 2 + 7 minutes are two days and
        // seven minutes, from 31 December to 00:07 on 2 January.
        const DateTime t = datetime::addMinutes(datetime::addHours(*parseIso(s.from), s.hours), s.minutes);
        EXPECT_EQ(formatIso(t), s.to);
    }
}

TEST(Calendar, SpansAreSignedLaterMinusEarlier) {
    const DateTime a = *parseIso("2026-01-01T00:00:00Z");
    const DateTime b = *parseIso("2026-01-02T06:00:00Z");
    EXPECT_NEAR(datetime::minutesBetween(a, b), 1800, 1e-6);
    EXPECT_NEAR(datetime::minutesBetween(b, a), -1800, 1e-6);
    EXPECT_NEAR(datetime::daysBetween(a, b), 1.25, 1e-9);
    EXPECT_NEAR(datetime::daysBetween(b, a), -1.25, 1e-9);
}

TEST(Calendar, ParseRejectsAnythingButAnExactRealMoment) {
    const char* bad[] = {
        "",
        "2026-02-29T00:00:00Z",  // not a leap year
        "1900-02-29T00:00:00Z",  // a century that is not a leap year
        "2026-13-01T00:00:00Z",
        "2026-00-10T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-01-00T00:00:00Z",
        "2026-01-01T24:00:00Z",
        "2026-01-01T00:60:00Z",
        "2026-01-01T00:00:60Z",
        "2026-01-01T00:00:00",
        "2026-01-01t00:00:00Z",
        "2026-01-01 00:00:00Z",
        "2026-1-01T00:00:00Z",
        "2026-01-01T00:00:00Z ",
        " 2026-01-01T00:00:00Z",
        "2026-01-01T00:00:00+00:00",
        "2026-01-01T00:00:0AZ",
        "+026-01-01T00:00:00Z",
        "2026-01-01T-1:00:00Z",
        "2026/01/01T00:00:00Z",
        "\xef\xbc\x92\x30\x32\x36-01-01T00:00Z",
    };
    for (const char* text : bad) EXPECT_EQ(parseIso(text), std::nullopt) << '"' << text << '"';
    EXPECT_TRUE(parseIso("2000-02-29T00:00:00Z"));
    EXPECT_TRUE(parseIso("2024-02-29T23:59:59Z"));
}

TEST(Calendar, MonthsPastTheYearCarryIntoIt) {
    EXPECT_EQ(formatIso(fromFields({2026, 13, 1, 0, 0, 0})), "2027-01-01T00:00:00Z");
    EXPECT_EQ(formatIso(fromFields({2026, 0, 1, 0, 0, 0})), "2025-12-01T00:00:00Z");
    // Fields out of range carry over here, where parseIso rejects them: 30 February 2026 is 2
    // March, and hour 25 moves it on to 01:00 on 3 March.
    EXPECT_EQ(formatIso(fromFields({2026, 2, 30, 25, 0, 0})), "2026-03-03T01:00:00Z");
}

// Casting NaN, infinity or a double out of range to an integer is undefined in C++, so a plain
// cast will not do. The first two must give default fields; 1e300 is finite and must still give a
// far future year.
TEST(Calendar, ValuesThatAreNoMomentDoNotBreakTheConversion) {
    EXPECT_EQ(fields(std::numeric_limits<double>::quiet_NaN()), CalendarFields{});
    EXPECT_EQ(fields(std::numeric_limits<double>::infinity()), CalendarFields{});
    EXPECT_GT(fields(1e300).year, 2000000);
}

TEST(Calendar, SystemClockCountsFromTheUnixEpoch) {
    // Read between two readings of the C clock. On a virtual machine the
    // coarse C clock can lag the fine one by more than a second; a wrong
    // epoch or unit would be off by hours, so a few seconds' margin suffices.
    const double before = static_cast<double>(std::time(nullptr));
    const DateTime now = SystemCalendar().now();
    const double after = static_cast<double>(std::time(nullptr));
    EXPECT_GE(now, (before - 5) / 86400.0);
    EXPECT_LE(now, (after + 5) / 86400.0);
}

}  // namespace
}  // namespace ew
