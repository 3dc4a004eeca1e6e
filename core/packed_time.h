#pragma once
#include "platform/calendar.h"

namespace ew {

// A calendar moment as the decimal number YYYYMMDDhhmmss held in a real;
// two values compare in time order as plain numbers.
using PackedTime = double;

struct PackedFields {
    double year, month, day, hour, minute, second;
};

namespace packed {
PackedTime fromFields(const CalendarFields& f);
PackedFields fields(PackedTime t);
// The moment in seconds on the game's calendar, whose February always has 28
// days, as normalisePackedTime carries it: a day past its month's end (29
// February, day 32 of January) is the same moment as the day it carries into.
double secondsOf(PackedTime t);
// Minutes (with their fraction) from one moment to another on that calendar;
// negative when `to` is earlier.
double minutesBetween(PackedTime from, PackedTime to);
// Whole minutes from the minute of one moment to the minute of another, the
// seconds of both left out.
double wholeMinutesBetween(PackedTime from, PackedTime to);
// The moment a number of whole minutes later, normalised.
PackedTime addMinutes(PackedTime t, double minutes);
}  // namespace packed

// The PackedTime of the calendar's current moment (UTC).
PackedTime packedTimeFromCalendar(const Calendar& calendar);
// Carries fields that overflowed through an addition. February always has 28 days.
PackedTime normalisePackedTime(PackedTime t);
// Adds 24 hours, carrying whole days only: the day is not carried into the month.
PackedTime addDayToPackedTime(PackedTime t);

}  // namespace ew
