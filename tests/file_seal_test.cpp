/*
 * Checks the seal around a save's text: a header line before the body and an end line after it
 * that carries a position, a write number and a checksum. One sealed text is wrapped, read back
 * and then damaged in many ways, and each result must be told apart as whole, broken or never
 * sealed. A second test pins the checksum to known values, since the first one computes its
 * expected end line with that same function.
 */
#include "platform/file_seal.h"

#include <gtest/gtest.h>

#include <string>

namespace ew {
namespace {

using seal::State;

const std::string Body = "[time]\nclosetime=46000.5\n\n[weapon]\ntype=\"knife\"\n\n[resources]\ngold=640\nstone=3\n";

TEST(FileSeal, TellsAWholeFileFromACutOrChangedOne) {
    const std::string whole = seal::wrap(Body, 41);
    const seal::Reading read = seal::check(whole);
    EXPECT_EQ(read.state, State::Whole);
    EXPECT_EQ(read.writeNumber, 41u);
    EXPECT_EQ(seal::bodyOf(whole), Body);
    EXPECT_EQ(whole.substr(0, seal::Header.size()), seal::Header);
    // The number after "; end " is the offset at which the end line itself starts, header
    // included. The checksum covers all text before it plus this line up to and including the
    // space before the sum.
    const std::string end = "; end " + std::to_string(whole.rfind("; end ")) + " 41 ";
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", seal::crc32(whole.substr(0, whole.rfind("; end ")) + end));
    EXPECT_EQ(whole.substr(whole.rfind("; end ")), end + sum + "\n");

    // Cut after any byte, the first of them included: never whole, never an old file.
    for (std::size_t n = 1; n < whole.size(); ++n)
        EXPECT_EQ(seal::check(whole.substr(0, n)).state, State::Broken) << "cut to " << n << " bytes";

    struct Case {
        const char* what;
        std::string text;
        State state;
    };
    std::string flipped = whole;
    // Turns closetime=46000.5 into 46040.5: still a valid number of the same length, so only the
    // checksum can tell.
    flipped[seal::Header.size() + 20] ^= 0x04;
    std::string renumbered = whole;
    // Makes 41 into 42 and leaves the sum alone, which shows that the sum covers the write number
    // too.
    renumbered[renumbered.rfind(" 41 ") + 2] = '2';
    std::string crlf;
    for (char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Losing both lines reads as Unsealed, like an old file; losing or damaging just one reads as
    // Broken.
    const Case cases[] = {
        {"an old file with neither line", Body, State::Unsealed},
        {"an old file with comments of its own", "; my notes\n" + Body + "; the end\n", State::Unsealed},
        {"empty", "", State::Unsealed},
        {"one bit changed in a value", flipped, State::Broken},
        {"its write number changed", renumbered, State::Broken},
        {"a line added after the end", whole + "[game]\nx=1\n", State::Broken},
        {"a key added by hand, both lines kept", whole.substr(0, seal::Header.size()) + "[game]\nx=1\n" +
                                                     whole.substr(seal::Header.size()),
         State::Broken},
        {"the first line deleted, the end kept", whole.substr(seal::Header.size()), State::Broken},
        {"the end line deleted", whole.substr(0, whole.rfind("; end ")), State::Broken},
        {"both lines deleted, edited by hand", std::string(seal::bodyOf(whole)) + "[game]\nx=1\n", State::Unsealed},
        {"line ends turned to CR LF", crlf, State::Broken},
        {"the end line garbled", whole.substr(0, whole.rfind("; end ")) + "; end 12x 41 00000000\n", State::Broken},
        {"an empty body", seal::wrap("", 1), State::Whole},
    };
    for (const Case& c : cases) EXPECT_EQ(seal::check(c.text).state, c.state) << c.what;
}

TEST(FileSeal, ChecksumIsTheStandardCrc32) {
    EXPECT_EQ(seal::crc32(""), 0u);
    EXPECT_EQ(seal::crc32("123456789"), 0xCBF43926u);
}

}  // namespace
}  // namespace ew
