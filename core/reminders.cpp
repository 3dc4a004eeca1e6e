#include "core/reminders.h"

#include <string>

namespace ew::reminders {

void schedule(Notifications& n, const Reminder& r, DateTime at) {
    // Reminders outlive the run: one left from an earlier start would fire twice.
    cancel(n, r);
    n.schedule(at, std::string(r.title), std::string(r.text), std::string(r.tag));
}

void cancel(Notifications& n, const Reminder& r) { n.cancelTag(std::string(r.tag)); }

void scheduleDailyBonus(Notifications& n, DateTime now) {
    schedule(n, daily1, datetime::addHours(now, 24));
    schedule(n, daily2, datetime::addHours(now, 42));
}

}  // namespace ew::reminders
