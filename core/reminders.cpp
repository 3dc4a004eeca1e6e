#include "core/reminders.h"

#include <string>

namespace ew::reminders {

void schedule(Notifications& n, const Reminder& r, DateTime at) {
    n.schedule(at, std::string(r.title), std::string(r.text), std::string(r.tag));
}

void cancel(Notifications& n, const Reminder& r) { n.cancelTag(std::string(r.tag)); }

}  // namespace ew::reminders
