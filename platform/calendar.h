#pragma once
#include <optional>
#include <string>

namespace ew {

// A calendar moment as a real number of days since 1970-01-01 00:00:00 UTC,
// the time of day being the fraction. Always UTC.
using DateTime = double;

struct CalendarFields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const CalendarFields&) const = default;
};

namespace datetime {
CalendarFields fields(DateTime t);  // whole seconds, rounded to the nearest
DateTime fromFields(const CalendarFields& f);
DateTime addHours(DateTime t, double hours);
DateTime addMinutes(DateTime t, double minutes);
DateTime addSeconds(DateTime t, double seconds);
// Signed spans: later minus earlier. Callers that need a span that is never
// negative clamp it themselves, so a calendar set back is seen for what it is.
double minutesBetween(DateTime from, DateTime to);
double daysBetween(DateTime from, DateTime to);
// "YYYY-MM-DDTHH:MM:SSZ"; nullopt for anything else or an impossible date.
std::optional<DateTime> parseIso(const std::string& text);
std::string formatIso(DateTime t);
}  // namespace datetime

class Calendar {
public:
    virtual ~Calendar() = default;
    virtual DateTime now() const = 0;
};

// The machine's clock.
class SystemCalendar final : public Calendar {
public:
    DateTime now() const override;
};

// A clock that moves only when told: the automation driver and the tests
// advance it with the frames. The seconds moved since the last set() are
// summed apart from the start, so a long run of 1/60 s steps does not drift
// the way adding each step to a day count would.
class ManualCalendar final : public Calendar {
public:
    explicit ManualCalendar(DateTime start) : start_(start) {}
    DateTime now() const override { return datetime::addSeconds(start_, elapsed_); }
    void set(DateTime t) {
        start_ = t;
        elapsed_ = 0;
    }
    void advanceSeconds(double s) { elapsed_ += s; }

private:
    DateTime start_;
    double elapsed_ = 0;  // seconds
};

}  // namespace ew
