#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ew::seal {

// Every INI file the game writes begins with a comment line and ends with
// "; end <bytes> <write number> <crc32>": the bytes before that line, how many
// times the file had been written, and the checksum of all that comes before it. An INI reader takes
// both lines as comments. A file cut short keeps the first line and loses the
// last, so it is never taken for an old file with neither; the write number
// orders copies of one file whatever the clock said when they were made.
inline constexpr std::string_view Header =
    "; Edgewright save. If you change this file by hand, delete this line and the \"; end\" line at its foot.\n";

enum class State {
    Unsealed,  // neither line: written before files were sealed, or by hand
    Whole,
    Broken,  // either line without its match: cut short or changed
};

struct Reading {
    State state = State::Unsealed;
    std::uint64_t writeNumber = 0;  // 0 unless Whole
    std::string why;                // for Broken, what is wrong, to follow the file's name
};

std::uint32_t crc32(std::string_view data);
// body with the first line before it and the end line after it.
std::string wrap(std::string_view body, std::uint64_t writeNumber);
Reading check(std::string_view text);
// The text between the two lines of a whole file; any other text as it is.
std::string_view bodyOf(std::string_view text);

}  // namespace ew::seal
