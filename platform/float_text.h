#pragma once
// Floating-point numbers to text and back without std::to_chars/from_chars for
// double, which not every standard library this game is built with provides.
// The text is the same as theirs: the shortest that reads back to the same
// double, in fixed or exponent form, whichever is shorter.
#include <string>
#include <system_error>

namespace ew::floattext {

// As std::to_chars(first, last, value) would write it; "inf", "-inf", "nan" too.
std::string shortest(double value);

// A whole number in fixed notation, never with an exponent: 1e21 is
// "1000000000000000000000". The value is rounded half away from zero first.
std::string whole(double value);

struct ParseResult {
    const char* ptr;
    std::errc ec;
};
// As std::from_chars(first, last, value) in general format: an optional '-',
// digits with an optional point and exponent, or inf, infinity, nan, nan(...).
// Reads the longest such prefix; on a result beyond the range of double the
// value is left alone and ec is result_out_of_range.
ParseResult parse(const char* first, const char* last, double& value);

}  // namespace ew::floattext
