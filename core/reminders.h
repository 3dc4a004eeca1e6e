#pragma once
#include <string_view>

#include "platform/calendar.h"
#include "platform/notifications.h"

namespace ew {

// The local notifications the game schedules, each with its tag and texts.
struct Reminder {
    std::string_view tag, title, text;
};

namespace reminders {
inline constexpr Reminder daily1{"daily1", "Daily Bonus!", "Get a free Stone Bonus from the Docks."};
inline constexpr Reminder daily2{"daily2", "Daily Bonus!", "Get a free Stone Bonus from the Docks."};
inline constexpr Reminder apprentice{"apprentice", "New weapon grade!", "Your apprentice has upgraded your weapon."};
inline constexpr Reminder furnace{"furnace", "The Furnace is done!", "Your ore has been melted into metal bars."};

// Schedules the reminder in place of any pending one of its tag.
void schedule(Notifications& n, const Reminder& r, DateTime at);
// Removes every pending notification of the reminder's tag.
void cancel(Notifications& n, const Reminder& r);
// The two daily-bonus reminders, a day and a day and three quarters from now.
void scheduleDailyBonus(Notifications& n, DateTime now);
}  // namespace reminders

}  // namespace ew
