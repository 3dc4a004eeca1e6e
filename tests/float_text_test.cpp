// The replacement for floating-point to_chars/from_chars must write and read
// exactly what the standard library does here, or a save written by one build
// would read differently in another.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/float_text.h"

namespace ew {
namespace {

std::string native(double v) {
    // The shortest text of a double needs at most 24 characters, so 64 always suffice and the
    // error code is not checked. to_chars writes no terminating zero, hence the string is built
    // from the end pointer.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// The suite checks a sample; `make float-text` sets EW_FLOAT_TEXT_FULL and
// checks every value below.
bool fullRun() { return std::getenv("EW_FLOAT_TEXT_FULL") != nullptr; }
std::size_t sampleOr(std::size_t full, std::size_t sample) { return fullRun() ? full : sample; }

// Stops at the first few differences so a fault reads as a list, not a flood.
void expectSameText(const std::vector<double>& values) {
    int shown = 0;
    for (double v : values) {
        const std::string want = native(v);
        const std::string got = floattext::shortest(v);
        // The count goes up only on a difference, so matching values do not use up the ten
        // reports. The bits are printed because they identify the value exactly.
        if (got != want && shown++ < 10) ADD_FAILURE() << std::bit_cast<std::uint64_t>(v) << ": " << got << " != " << want;
    }
}

TEST(FloatText, WritesWhatToCharsWritesForAnyBitPattern) {
    std::mt19937_64 random(17);
    std::vector<double> values;
    const std::size_t count = sampleOr(1'000'000, 40'000);
    while (values.size() < count) {
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) values.push_back(v);
    }
    expectSameText(values);
}

TEST(FloatText, WritesWhatToCharsWritesForTheNumbersAGameStores) {
    std::vector<double> values;
    // Gold, prices, percentages and times: whole numbers, cents, small fractions.
    const int step = static_cast<int>(sampleOr(1, 41));
    for (int i = -20000; i <= 200000; i += step) {
        values.push_back(i);
        values.push_back(i / 100.0);
        values.push_back(i * 0.1);
        values.push_back(i / 60.0);
    }
    // Every power of two, where the interval that reads back is lopsided, and its neighbours.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)});
    }
    // Powers of ten, where fixed and exponent form trade places.
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        values.insert(values.end(), {p, 1.5 * p, 123456789 * p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)});
    }
    values.insert(values.end(), {0.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(), 9007199254740993.0, 1e21, 1e22, 1e23});
    expectSameText(values);
}

TEST(FloatText, WritesEveryWholeNumberInFull) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A result of zero has no minus
    // sign, and large values such as 1e21 are written without an exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {-0.0, "0"},          {-0.4, "0"},    {2.5, "3"},    {-2.5, "-3"},
        {1234567.49, "1234567"}, {1e21, "1000000000000000000000"}, {-7, "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(floattext::whole(c.value), c.text) << c.value;
}

struct Read {
    std::errc ec;
    // How many characters were consumed. Parsing may succeed on a prefix, as "1e5x" does with 3.
    std::ptrdiff_t length;
    double value;
};

Read viaReplacement(const std::string& s) {
    // No case spells this number, so a parse that reports success without storing a value is
    // caught by the comparison.
    double v = -12345;
    auto r = floattext::parse(s.data(), s.data() + s.size(), v);
    return {r.ec, r.ptr - s.data(), v};
}

Read viaNative(const std::string& s) {
    double v = -12345;
    // The general format takes fixed and exponent notation but no hexadecimal, so "0x10" reads as
    // 0 and stops at the x.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    return {r.ec, r.ptr - s.data(), v};
}

void expectSameRead(const std::string& s) {
    const Read got = viaReplacement(s), want = viaNative(s);
    EXPECT_EQ(got.ec, want.ec) << '"' << s << '"';
    EXPECT_EQ(got.length, want.length) << '"' << s << '"';
    if (got.ec == std::errc{} && !std::isnan(want.value)) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(want.value)) << '"' << s << '"';
    }
    if (std::isnan(want.value)) {
        EXPECT_TRUE(std::isnan(got.value)) << '"' << s << '"';
    }
}

TEST(FloatText, ReadsWhatFromCharsReads) {
    // Among these are incomplete exponents, where "1e+" reads just the 1, a leading plus or space,
    // which is refused, and values at and beyond both ends of the range.
    const char* cases[] = {
        "0", "-0", "12", "12.5", ".5", "5.", "-.5", ".", "-", "", "+1", " 1", "1 ", "e5", "1e", "1e+", "1e-",
        "1e5x", "1.5E-3", "1e400", "-1e400", "1e-400", "4.9e-324", "2.4e-324", "2.5e-324", "1.7976931348623157e308",
        "1.7976931348623159e308", "inf", "-INF", "infinity", "Infinit", "nan", "NaN(123)", "nan(", "nan()x",
        "0x10", "00012", "1..2", "1.2.3", "0.000000000000000000000000000000000000000000001", "123abc",
        "9007199254740993", "2.2250738585072011e-308", "1,5",
    };
    for (const char* s : cases) expectSameRead(s);
}

TEST(FloatText, ReadsBackEveryTextItWrites) {
    std::mt19937_64 random(71);
    const int count = static_cast<int>(sampleOr(200'000, 20'000));
    for (int i = 0; i < count; ++i) {
        const double v = std::bit_cast<double>(random());
        if (!std::isfinite(v)) continue;
        expectSameRead(floattext::shortest(v));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace ew
