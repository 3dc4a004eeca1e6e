#pragma once
#include <cstdint>
#include <optional>

namespace ew {

// Seeded uniform random numbers. The generator and the mapping to ranges are
// our own, so one seed gives the same draws on every machine.
class Random {
public:
    // fixedSeed, when given, replaces every later seed taken from the clock.
    explicit Random(std::optional<std::uint64_t> fixedSeed = std::nullopt);

    void seed(std::uint64_t s);
    // Seeds from the given clock reading unless a fixed seed was set.
    void seedFromClock(std::uint64_t clockReading);

    double real();                      // [0, 1)
    double real(double lo, double hi);  // [lo, hi); lo when the range is empty
    // lo..hi, both included, every value equally likely; bounds given the
    // other way round are swapped.
    long long integer(long long lo, long long hi);
    std::uint64_t next();

private:
    std::optional<std::uint64_t> fixedSeed_;
    std::uint64_t state_[4]{};
};

}  // namespace ew
