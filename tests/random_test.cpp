/*
 * Pins down what callers may rely on in Random: the exact sequence for a seed, the way seeds are
 * set, and the bounds and spread of the draws. Each generator gets a fixed seed before its first
 * draw, so even the statistical checks see the same numbers on every run and do not fail by chance
 * now and then.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace ew {
namespace {

std::vector<std::uint64_t> draws(Random& r, int n) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

// Recorded runs replay only if the generator stays the same on every machine.
TEST(Random, SeedsGiveTheReferenceSequence) {
    Random zero(0), other(12345);
    EXPECT_EQ(draws(zero, 3),
              (std::vector<std::uint64_t>{0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0}));
    EXPECT_EQ(draws(other, 3),
              (std::vector<std::uint64_t>{0xbe6a36374160d49b, 0x214aaa0637a688c6, 0xf69d16de9954d388}));
}

TEST(Random, SameSeedSameSequenceAndReseedingRestartsIt) {
    Random a(77), b(77), c(78);
    const auto first = draws(a, 50);
    EXPECT_EQ(first, draws(b, 50));
    EXPECT_NE(first, draws(c, 50));
    a.seed(77);
    EXPECT_EQ(first, draws(a, 50));
}

TEST(Random, FixedSeedOverridesTheClock) {
    Random fixed(42), fresh(42);
    // This draw puts fixed one step ahead of fresh. The sequences match below only if
    // seedFromClock goes back to the start of seed 42; merely ignoring the call would leave them
    // apart.
    fixed.next();
    fixed.seedFromClock(999);
    EXPECT_EQ(draws(fixed, 20), draws(fresh, 20));

    Random free, seeded;
    free.seedFromClock(999);
    seeded.seed(999);
    EXPECT_EQ(draws(free, 20), draws(seeded, 20));
}

TEST(Random, IntegersStayInTheirInclusiveRange) {
    struct Range {
        long long lo, hi;
    };
    const Range ranges[] = {
        {0, 0},   {5, 5},   {-3, 3},         {-10, -5},       {0, 1},
        {1, 6},   {-1, 0},  {0, 99},         {LLONG_MIN, LLONG_MAX},
        {LLONG_MAX - 2, LLONG_MAX},          {LLONG_MIN, LLONG_MIN + 1},
        {-(1LL << 40), 1LL << 40},
    };
    Random r(9);
    for (const Range& range : ranges) {
        SCOPED_TRACE(testing::Message() << range.lo << ".." << range.hi);
        std::map<long long, int> seen;
        for (int i = 0; i < 5000; ++i) {
            const long long v = r.integer(range.lo, range.hi);
            ASSERT_GE(v, range.lo);
            ASSERT_LE(v, range.hi);
            ++seen[v];
        }
        // Unsigned arithmetic, since hi - lo can overflow a long long. For LLONG_MIN to LLONG_MAX
        // the count is 2^64, which wraps to 0 and is skipped below.
        const unsigned long long span = static_cast<unsigned long long>(range.hi) -
                                        static_cast<unsigned long long>(range.lo) + 1;
        if (span != 0 && span <= 100) {
            EXPECT_EQ(seen.size(), span) << "every value drawn";
        }
    }
}

TEST(Random, BoundsTheOtherWayRoundAreSwapped) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const long long v = r.integer(6, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
    }
}

TEST(Random, SmallRangesAreEven) {
    Random r(2024);
    std::map<long long, int> counts;
    for (int i = 0; i < 60000; ++i) ++counts[r.integer(1, 6)];
    // 60000 draws over six values expect 10000 each with a standard deviation of about 91, so 500
    // leaves ample room yet still shows a skew of more than 5 per cent.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << value;
}

// A span of three quarters of 2^64: taking the draw modulo the span would give
// the lowest third of it half of all results instead of a third.
TEST(Random, WideRangesAreNotBiasedTowardLowValues) {
    Random r(5);
    const long long lo = LLONG_MIN, hi = (1LL << 62) - 1;
    // The range holds 3 * 2^62 values, and those below third are the first 2^62 of them.
    const long long third = LLONG_MIN + (1LL << 62);
    int low = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i)
        if (r.integer(lo, hi) < third) ++low;
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3, 0.02);
}

TEST(Random, RealsStayInTheirHalfOpenRange) {
    Random r(11);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const double u = r.real();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);

    const std::pair<double, double> ranges[] = {{-5, 5}, {-2, -1}, {100, 100.5}, {0, 1e-300}};
    for (const auto& [lo, hi] : ranges)
        for (int i = 0; i < 5000; ++i) {
            const double v = r.real(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
        }

    EXPECT_EQ(r.real(2, 2), 2);
    // No double lies between x and next, so x is the only value in the range. A plain lo + u * (hi
    // - lo) would round up to next for about half the draws.
    const double x = 1e6, next = std::nextafter(x, 2e6);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.real(x, next), x);
}

}  // namespace
}  // namespace ew
