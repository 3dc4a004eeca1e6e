/*
 * Puts a text between a fixed first line and an end line holding its length, a write number and a
 * CRC-32, and later judges from those two lines whether the text is still as written. The reading
 * side recomputes what the writing side put down, so both must agree byte for byte on the layout
 * of the end line. No file is touched here, and the checksum table is the only thing kept between
 * calls.
 */
#include "platform/file_seal.h"

#include <array>
#include <charconv>

namespace ew::seal {
namespace {

constexpr std::string_view EndPrefix = "; end ";

std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// A decimal or hexadecimal field followed by end or a single space.
template <class T>
bool field(std::string_view& rest, T& value, int base) {
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, value, base);
    if (ec != std::errc{} || ptr == rest.data()) return false;
    rest.remove_prefix(static_cast<std::size_t>(ptr - rest.data()));
    // A number may end the text; otherwise one space with something after it must follow, so "12 "
    // and "12x" both fail.
    if (rest.empty()) return true;
    if (rest.front() != ' ') return false;
    rest.remove_prefix(1);
    return !rest.empty();
}

// Keeps leading zeros, 0x1f giving "0000001f", because check() accepts a sum of exactly eight
// digits only.
std::string hex8(std::uint32_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = digits[value & 15];
    return out;
}

}  // namespace

std::uint32_t crc32(std::string_view data) {
    static const std::array<std::uint32_t, 256> table = makeTable();
    // Starting from all ones makes leading zero bytes count: from 0 they would leave c at 0, as
    // table[0] is 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string wrap(std::string_view body, std::uint64_t writeNumber) {
    std::string out;
    out.reserve(Header.size() + body.size() + 48);
    out += Header;
    out += body;
    // The end line has to start a line of its own. The newline added here is counted in bytes, so
    // "a=1" adds 4 to the header's length.
    if (!body.empty() && body.back() != '\n') out += '\n';
    const std::size_t bytes = out.size();
    out += EndPrefix;
    out += std::to_string(bytes);
    out += ' ';
    out += std::to_string(writeNumber);
    out += ' ';
    out += hex8(crc32(out));  // of everything before it, the write number included
    out += '\n';
    return out;
}

Reading check(std::string_view text) {
    // Any first line of ours, so that a later wording still counts; a file cut
    // inside that line holds a beginning of it.
    const std::string_view mark = Header.substr(0, Header.find('.') + 1);
    const bool marked = text.size() < mark.size() ? !text.empty() && mark.substr(0, text.size()) == text
                                                  : text.substr(0, mark.size()) == mark;
    // 0 means there is no separate last line: no final newline, or a single line, where npos + 1
    // wraps to 0. The search starts before the final newline to find the one closing the line
    // above.
    const std::size_t lastStart =
        text.size() < 2 || text.back() != '\n' ? 0 : text.find_last_of('\n', text.size() - 2) + 1;
    std::string_view last = lastStart == 0 ? std::string_view{} : text.substr(lastStart, text.size() - 1 - lastStart);
    const bool ended = last.substr(0, EndPrefix.size()) == EndPrefix;
    if (!marked && !ended) return {};
    Reading broken{State::Broken, 0, {}};
    if (!ended) {
        broken.why = "is cut short (its end line is missing)";
        return broken;
    }
    const std::string_view endLine = last;
    last.remove_prefix(EndPrefix.size());
    std::size_t bytes = 0;
    std::uint64_t number = 0;
    std::uint32_t sum = 0;
    std::string_view sumText;
    // The comma saves the sum's text before field() consumes it, for the length test here and the
    // offset below.
    if (!field(last, bytes, 10) || !field(last, number, 10) || (sumText = last, !field(last, sum, 16)) ||
        !last.empty() || sumText.size() != 8) {
        broken.why = "has a damaged end line";
        return broken;
    }
    // Both views point into text, so their distance is the sum's offset within the end line. The
    // checksum stops just before its own digits, as in wrap().
    const std::size_t summed = lastStart + static_cast<std::size_t>(sumText.data() - endLine.data());
    if (!marked || bytes != lastStart || crc32(text.substr(0, summed)) != sum) {
        broken.why = "was changed since it was written (it does not match its end line)";
        return broken;
    }
    return {State::Whole, number, {}};
}

// The result points into the caller's text and is valid only as long as that is. A body wrapped
// without a final newline comes back with one.
std::string_view bodyOf(std::string_view text) {
    if (check(text).state != State::Whole) return text;
    const std::size_t first = text.find('\n') + 1;
    const std::size_t last = text.find_last_of('\n', text.size() - 2) + 1;
    return text.substr(first, last - first);
}

}  // namespace ew::seal
