#pragma once
#include "core/packed_time.h"

namespace ew::furnace {

// Whole minutes x 100 from the minute of now to the minute of the finish,
// seconds of both left out, counted across hours, days and months; 0 once
// now is not before the finish. What the furnace screen shows.
double minutesLeft(PackedTime now, PackedTime finish);

// The time left as minutes x 100 + seconds (10 minutes 30 seconds is 1030),
// counted across hours, days and months; 0 or less once the finish is reached.
double timeLeft(PackedTime now, PackedTime finish);

// The finish 4 seconds earlier: 4 taken from the packed number, then each
// field repaired by the decimal borrow (a seconds or minutes field of 60 or
// more loses 40, an hours field of 24 or more loses 76, a day 0 becomes the
// last day of the month before, February holding 28 days).
PackedTime bellowsTap(PackedTime finish);

// Gems to finish a load with this much time left: the whole number nearest
// to timeLeft / 1000, halves going up, and at least 1.
double gemPrice(double timeLeft);

}  // namespace ew::furnace
