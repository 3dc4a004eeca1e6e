#include "platform/random.h"

#include <cmath>
#include <utility>

namespace ew {
namespace {

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The seed used until one is given, so an unseeded generator still repeats.
constexpr std::uint64_t DefaultSeed = 0x45646765ULL;

}  // namespace

Random::Random(std::optional<std::uint64_t> fixedSeed) : fixedSeed_(fixedSeed) {
    seed(fixedSeed_.value_or(DefaultSeed));
}

void Random::seed(std::uint64_t s) {
    // splitmix64 spreads any seed, 0 included, over a state that is never all zero.
    for (auto& word : state_) word = splitmix64(s);
}

void Random::seedFromClock(std::uint64_t clockReading) {
    seed(fixedSeed_.value_or(clockReading));
}

std::uint64_t Random::next() {
    // xoshiro256**
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::real() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::real(double lo, double hi) {
    if (!(lo < hi)) return lo;
    const double r = lo + (hi - lo) * real();
    // Rounding can land on hi itself; the range stays open there.
    return r < hi ? r : std::nextafter(hi, lo);
}

long long Random::integer(long long lo, long long hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<long long>(next());  // the whole 64-bit range
    // Multiply-and-shift, redrawing the few values that would favour low results.
    unsigned __int128 m = static_cast<unsigned __int128>(next()) * span;
    auto low = static_cast<std::uint64_t>(m);
    if (low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(next()) * span;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<long long>(static_cast<std::uint64_t>(lo) +
                                  static_cast<std::uint64_t>(m >> 64));
}

}  // namespace ew
