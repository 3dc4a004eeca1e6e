#include "core/packed_time.h"

#include <cmath>

namespace ew {

namespace {
// Field values are whole numbers; the digit pairs are taken with exact integer
// arithmetic so no digit is lost to rounding. A damaged stored time too large
// to hold every digit exactly has no fields at all: its digits would be
// whatever the conversion makes of it, no carry could change them, and the
// carrying loops below would never end.
constexpr double ExactWhole = 9007199254740992.0;  // 2^53
long long whole(PackedTime t) { return std::fabs(t) < ExactWhole ? std::llround(t) : 0; }
long long pair(PackedTime t, long long scale) { return (whole(t) / scale) % 100; }

// Days before each month in a year of the game's calendar.
constexpr int DaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr double YearDays = 365;
}  // namespace

PackedTime packed::fromFields(const CalendarFields& f) {
    return f.year * 1e10 + f.month * 1e8 + f.day * 1e6 + f.hour * 1e4 + f.minute * 100.0 + f.second;
}

PackedFields packed::fields(PackedTime t) {
    return {static_cast<double>(whole(t) / 10000000000LL),
            static_cast<double>(pair(t, 100000000LL)),
            static_cast<double>(pair(t, 1000000LL)),
            static_cast<double>(pair(t, 10000LL)),
            static_cast<double>(pair(t, 100LL)),
            static_cast<double>(pair(t, 1LL))};
}

double packed::secondsOf(PackedTime t) {
    const PackedFields f = fields(t);
    // A month field out of 1..12 carries into the year, as normalising would.
    double year = f.year, month = f.month - 1;
    year += std::floor(month / 12);
    month -= 12 * std::floor(month / 12);
    const double days = year * YearDays + DaysBefore[static_cast<int>(month)] + f.day;
    return ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second;
}

double packed::minutesBetween(PackedTime from, PackedTime to) { return (secondsOf(to) - secondsOf(from)) / 60; }

double packed::wholeMinutesBetween(PackedTime from, PackedTime to) {
    return ((secondsOf(to) - fields(to).second) - (secondsOf(from) - fields(from).second)) / 60;
}

PackedTime packed::addMinutes(PackedTime t, double minutes) {
    const double m = std::floor(minutes);
    t += std::floor(m / 60) * 10000 + std::fmod(m, 60) * 100;
    return normalisePackedTime(t);
}

PackedTime packedTimeFromCalendar(const Calendar& calendar) {
    return packed::fromFields(datetime::fields(calendar.now()));
}

PackedTime normalisePackedTime(PackedTime t) {
    auto f = [&] { return packed::fields(t); };
    // Each field that ran over carries into the next, smallest first, so a
    // carry into the day is settled before the day carries into the month.
    if (f().second >= 60) t += 100 - 60;
    if (f().minute >= 60) t += 10000 - 6000;
    while (f().hour >= 24) t += 1000000 - 240000;
    for (;;) {
        const double m = f().month;
        if ((m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) && f().day > 31)
            t += 1e8 - 31e6;
        else
            break;
    }
    for (;;) {
        const double m = f().month;
        if ((m == 4 || m == 6 || m == 9 || m == 11) && f().day > 30)
            t += 1e8 - 30e6;
        else
            break;
    }
    // February always has 28 days here, as the game has always counted it.
    while (f().month == 2 && f().day > 28) t += 1e8 - 28e6;
    while (f().month > 12) t += 1e10 - 12e8;
    return t;
}

PackedTime addDayToPackedTime(PackedTime t) {
    t += 240000;
    while (packed::fields(t).hour >= 24) t += 1000000 - 240000;
    return t;
}

}  // namespace ew
