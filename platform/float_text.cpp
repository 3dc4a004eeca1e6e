#include "platform/float_text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ew::floattext {
namespace {

// A positive finite value as digits d1 d2 ... dn times 10^(exponent - n + 1):
// the exponent is that of the first digit.
struct Decimal {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

double read(const char* text) { return std::strtod(text, nullptr); }

bool roundTrips(const Decimal& d, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                  d.exponent - d.count + 1);
    return read(text) == value;
}

// The correctly rounded decimal of this many significant digits.
Decimal rounded(double value, int count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Decimal d;
    d.count = count;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    d.exponent = std::atoi(p + 1);
    return d;
}

// Of `count` digits, the one nearest the value that reads back to it, if any.
// Next to a power of two the interval that reads back is lopsided, so the
// nearest decimal may miss where its neighbour on the wider side fits.
bool fitting(double value, int count, Decimal& out) {
    Decimal d = rounded(value, count);
    if (roundTrips(d, value)) {
        out = d;
        return true;
    }
    for (int step : {1, -1}) {
        Decimal n = d;
        n.digits += static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
        std::uint64_t low = 1;
        for (int i = 1; i < count; ++i) low *= 10;
        if (n.digits < low || n.digits >= low * 10) continue;
        if (roundTrips(n, value)) {
            out = n;
            return true;
        }
    }
    return false;
}

Decimal shortestDecimal(double value) {
    Decimal best;
    // Most doubles need 15 to 17 digits: start there and walk to the shortest.
    int count = 15;
    if (fitting(value, count, best)) {
        Decimal shorter;
        while (count > 1 && fitting(value, count - 1, shorter)) {
            best = shorter;
            --count;
        }
    } else {
        while (!fitting(value, ++count, best)) {
        }
    }
    // Trailing zeros are no part of the shortest digits.
    while (best.count > 1 && best.digits % 10 == 0) {
        best.digits /= 10;
        --best.count;
    }
    return best;
}

std::string scientific(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) s += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + tail;
}

// Digits with a point among them or in front: the value is not whole.
std::string fixed(const std::string& digits, int exponent) {
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

bool equalsIgnoringCase(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string shortest(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const Decimal d = shortestDecimal(std::fabs(value));
    const std::string digits = std::to_string(d.digits);
    const std::string e = scientific(digits, d.exponent);
    // A whole number in fixed form is written with its exact digits, not the
    // shortest ones padded with zeros: the length is the same either way.
    const std::string f = d.exponent >= d.count - 1 ? whole(std::fabs(value)) : fixed(digits, d.exponent);
    return sign + (f.size() <= e.size() ? f : e);
}

std::string whole(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value) + 0.0);
    return buffer;
}

ParseResult parse(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const char* body = p;
    if (equalsIgnoringCase(p, last, "inf")) {
        p += equalsIgnoringCase(p, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc{}};
    }
    if (equalsIgnoringCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc{}};
    }
    bool anyDigit = false, nonZero = false;
    for (; p != last && isDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p) anyDigit = true, nonZero |= *p != '0';
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string text(body, p);
    const double magnitude = read(text.c_str());
    if (std::isinf(magnitude) || (magnitude == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = negative ? -magnitude : magnitude;
    return {p, std::errc{}};
}

}  // namespace ew::floattext
