/*
 * Converts between a day count with a fraction and calendar fields, and reads and writes the ISO
 * form of a moment. Both directions go through a count of whole days, daysFromCivil one way and
 * civilFromDays the other, and the two must stay exact inverses. Floor division carries dates
 * before 1970 correctly, and the time of day is split off as whole seconds.
 */
#include "platform/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace ew {
namespace {

constexpr double SecondsPerDay = 86400.0;
// Far beyond any real moment; keeps a garbage value from overflowing the
// whole-second count.
constexpr double LargestDay = 1e9;

// Rounds towards minus infinity, where / rounds towards zero: floorDiv(-1, 86400) is -1, which
// leaves a rest of 86399, so one second before 1970 is 23:59:59 of the day before.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool isLeapYear(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(long long y, int m) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : lengths[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date, counting eras of 400
// years from 1 March so the leap day falls at the end of the year.
long long daysFromCivil(long long y, int m, long long d) {
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    // Day of the year counted from 0 on 1 March. The fraction yields the days before each month:
    // April (1) gives 155 / 5 = 31, May (2) gives 308 / 5 = 61, January (10) gives 1532 / 5 = 306.
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, long long& y, int& m, int& d) {
    z += 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Reads exactly count digits at text[at..]; -1 when one is not a digit.
int digits(const std::string& text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

namespace datetime {

CalendarFields fields(DateTime t) {
    // NaN and infinity give the default fields, 1970-01-01 00:00:00.
    if (!std::isfinite(t)) return {};
    if (t > LargestDay) t = LargestDay;
    if (t < -LargestDay) t = -LargestDay;
    // Rounding comes before the split, so 23:59:59.6 turns into 00:00:00 of the next day and never
    // into a second 60.
    const long long total = std::llround(t * SecondsPerDay);
    const long long days = floorDiv(total, 86400);
    const long long secs = total - days * 86400;
    CalendarFields f;
    long long year = 0;
    civilFromDays(days, year, f.month, f.day);
    f.year = static_cast<int>(year);
    f.hour = static_cast<int>(secs / 3600);
    f.minute = static_cast<int>(secs / 60 % 60);
    f.second = static_cast<int>(secs % 60);
    return f;
}

DateTime fromFields(const CalendarFields& f) {
    // A month outside 1..12 carries into the year; days and times past their
    // ends carry on their own through the day count.
    const long long months = static_cast<long long>(f.year) * 12 + (f.month - 1);
    // Month 13 of 2025 gives 24312 months, thus year 2026 and month 1; month 0 of 2026 gives
    // 24311, thus December 2025.
    const long long year = floorDiv(months, 12);
    const int month = static_cast<int>(months - year * 12) + 1;
    const long long days = daysFromCivil(year, month, f.day);
    const long long secs = static_cast<long long>(f.hour) * 3600 + f.minute * 60LL + f.second;
    return static_cast<double>(days) + static_cast<double>(secs) / SecondsPerDay;
}

DateTime addHours(DateTime t, double hours) { return t + hours / 24.0; }
DateTime addMinutes(DateTime t, double minutes) { return t + minutes / 1440.0; }
DateTime addSeconds(DateTime t, double seconds) { return t + seconds / SecondsPerDay; }

double minutesBetween(DateTime from, DateTime to) { return (to - from) * 1440.0; }
double daysBetween(DateTime from, DateTime to) { return to - from; }

std::optional<DateTime> parseIso(const std::string& text) {
    // The length is tested first because the fixed positions after it, and digits below, index the
    // text without a check of their own.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    CalendarFields f;
    f.year = digits(text, 0, 4);
    f.month = digits(text, 5, 2);
    f.day = digits(text, 8, 2);
    f.hour = digits(text, 11, 2);
    f.minute = digits(text, 14, 2);
    f.second = digits(text, 17, 2);
    // A non-digit arrives as -1 and fails its range. The month is tested before daysInMonth, which
    // uses it as an array index.
    if (f.year < 0 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > daysInMonth(f.year, f.month) || f.hour < 0 || f.hour > 23 || f.minute < 0 ||
        f.minute > 59 || f.second < 0 || f.second > 59)
        return std::nullopt;
    return fromFields(f);
}

std::string formatIso(DateTime t) {
    const CalendarFields f = fields(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.year, f.month, f.day,
                  f.hour, f.minute, f.second);
    return text;
}

}  // namespace datetime

DateTime SystemCalendar::now() const {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(us) / (SecondsPerDay * 1e6);
}

}  // namespace ew
