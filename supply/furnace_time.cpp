/*
 * Works out the time left, the bellows' effect and the gem price on packed times, decimal numbers
 * whose digit pairs from the right are seconds, minutes, hours, day and month.
 */
#include "supply/furnace_time.h"

#include <algorithm>
#include <cmath>

namespace ew::furnace {

namespace {

constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

// Both counted on the calendar that made the finish: the game's, whose
// February has 28 days.
double minutesLeft(PackedTime now, PackedTime finish) {
    if (now >= finish) return 0;
    return std::max(0.0, packed::wholeMinutesBetween(now, finish)) * 100;
}

double timeLeft(PackedTime now, PackedTime finish) {
    const double seconds = packed::secondsOf(finish) - packed::secondsOf(now);
    // A reached finish comes back as plain seconds, not minutes x 100, so only its sign is of use.
    if (seconds <= 0) return seconds;
    return std::floor(seconds / 60) * 100 + std::fmod(seconds, 60);
}

PackedTime bellowsTap(PackedTime finish) {
    // Finish 10:00:02 less 4 is 099998: seconds 98 become 58, minutes 99 become 59, giving
    // 09:59:58.
    const PackedFields f = packed::fields(finish - 4);
    double year = f.year, month = f.month, day = f.day, hour = f.hour, minute = f.minute, second = f.second;
    if (second >= 60) second -= 40;
    if (minute >= 60) minute -= 40;
    if (hour >= 24) hour -= 76;
    // Just after midnight on 1 January the borrow leaves day 0 of month 1, which becomes 31
    // December of the year before.
    if (day == 0) {
        month -= 1;
        if (month < 1) {
            month = 12;
            year -= 1;
        }
        day = MonthDays[static_cast<int>(month) - 1];
    }
    return year * 1e10 + month * 1e8 + day * 1e6 + hour * 1e4 + minute * 100 + second;
}

double gemPrice(double left) { return std::max(1.0, std::floor(left / 1000 + 0.5)); }

}  // namespace ew::furnace
