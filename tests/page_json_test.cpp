// The web page's JSON value against the host's JSON library, which the desktop
// and the server use: the same texts accepted and refused, the same bytes
// written, and the game's own files read back to the same bytes.
#include "web/json/page_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/emulated_services.h"
#include "platform/file_system.h"
#include "platform/notifications.h"

namespace ew {
namespace {

using Lib = nlohmann::json;
using Handler = PageJson::error_handler_t;

// Both read text alike: refused by both, or accepted with the same bytes out
// in every layout the game writes.
void expectAlike(const std::string& text, const std::string& what) {
    // The false turns exceptions off, so a refused text comes back as a discarded value that can
    // be compared instead of ending the test with a throw.
    const Lib lib = Lib::parse(text, nullptr, false);
    const PageJson mine = PageJson::parse(text, nullptr, false);
    // The ASSERT leaves only this helper, so after a mismatch the caller goes on to the next text.
    // The texts on which both agree to refuse stop at the check below, as they have no value to
    // write.
    ASSERT_EQ(lib.is_discarded(), mine.is_discarded()) << what;
    if (lib.is_discarded()) return;
    // Compact first, then indented by one space, then by four tabs with everything beyond ASCII
    // escaped.
    EXPECT_EQ(lib.dump(-1, ' ', false, Lib::error_handler_t::replace), mine.dump(-1, ' ', false, Handler::replace))
        << what;
    EXPECT_EQ(lib.dump(1, ' ', false, Lib::error_handler_t::replace), mine.dump(1, ' ', false, Handler::replace))
        << what;
    EXPECT_EQ(lib.dump(4, '\t', true, Lib::error_handler_t::ignore), mine.dump(4, '\t', true, Handler::ignore))
        << what;
    EXPECT_EQ(lib.is_object(), mine.is_object()) << what;
    EXPECT_EQ(lib.is_number_integer(), mine.is_number_integer()) << what;
    EXPECT_EQ(lib.is_number_float(), mine.is_number_float()) << what;
}

TEST(PageJson, ReadsAndRefusesTheTextsTheLibraryDoes) {
    // Six hundred openings and no closing, so the text is malformed whatever depth a reader
    // allows.
    const std::string nest(600, '[');
    // The check asks only that both readers give the same verdict, not which one. Texts holding a
    // zero byte are built with an explicit length: from a plain literal, "[1]\0" would end at the
    // bracket and become an ordinary array.
    const std::vector<std::string> texts = {
        // Accepted.
        "{}", "[]", "null", "true", "false", "0", "-0", "12", "-12", "1.5", "-0.0", "1e3", "1E-7", "2.5e+300",
        "9223372036854775807", "-9223372036854775808", "9223372036854775808", "18446744073709551615",
        "18446744073709551616", "-9223372036854775809", "123456789012345678901234567890", "1e400", "-1e400",
        "0.1", "100000000000000000000.0", "1e21", "1e-5", "0.0001", "123456.789", "3.141592653589793",
        "5e-324", "1.7976931348623157e308", "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u0000\\u001f\\u007f\"",
        "\"\\u00e9\\u20AC\\ud83d\\ude00\"", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        " \t\r\n{ \"b\" : [ 1 , 2 ] , \"a\" : { } } \n", "{\"k\":1,\"k\":2}", "{\"z\":1,\"a\":2,\"B\":3,\"\xC3\xA9\":4}",
        "[[[[[[[[[[1]]]]]]]]]]", "\xEF\xBB\xBF{\"bom\":true}", "{\"next\":3,\"pending\":[{\"at\":1767225600.25}]}",
        // Refused.
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{a:1}", "{'a':1}", "[1 2]", "{\"a\" 1}", "01", "-", "+1", ".5",
        "1.", "1e", "1e+", "0x10", "NaN", "Infinity", "tru", "nul", "truex", "[true false]", "\"abc", "\"a\nb\"",
        "\"\t\"", "\"\\x\"", "\"\\u12\"", "\"\\uZZZZ\"", "\"\\ud83d\"", "\"\\ud83dx\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"",
        "\"\xFF\"", "\"\xC3\"", "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\x80\"", "{} {}", "[] x", "\xEF\xBB{}", "\xEF{}", std::string("\"a\0b\"", 5), std::string("[1]\0", 4),
        "// c\n{}", nest,
    };
    // The label is cut at 60 bytes so that the 600 brackets don't fill the failure message.
    for (const std::string& t : texts) expectAlike(t, "text: " + t.substr(0, 60));
}

// Deeper than the page takes: the library reads it, the page refuses it
// rather than run out of stack; nothing the game writes comes near.
TEST(PageJson, RefusesDocumentsDeeperThanItsLimit) {
    // Every bracket is closed, so depth is the only ground for refusing this one. With the 512
    // levels below it pins the limit from both sides.
    const std::string deep = std::string(513, '[') + std::string(513, ']');
    EXPECT_TRUE(PageJson::parse(deep, nullptr, false).is_discarded());
    const std::string limit = std::string(512, '[') + std::string(512, ']');
    EXPECT_EQ(PageJson::parse(limit, nullptr, false).dump(), Lib::parse(limit).dump());
}

// The strings go straight into values and not through the parser, which would refuse the
// ill-formed UTF-8 before the writer saw it. What matters is how many bytes each error consumes:
// for C3 C3 A9 the first C3 is replaced or dropped, and the second still pairs with A9 to give é.
TEST(PageJson, WritesTextsWithTheLibrarysEscapesAndReplacements) {
    const std::vector<std::string> texts = {
        "", "plain", "quote \" backslash \\ slash /", "\b\f\n\r\t", std::string("nul \0 here", 10), "\x01\x1f\x7f",
        "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", "a\xFFz", "\xC3", "a\xC3", "\xC3z", "\xC3\xC3\xA9",
        "\xE2\x82", "\xE2\x82z", "\xE2z\x82", "\xF0\x9F\x98", "\xF0\x9F\x98z", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
        "\xF4\x90\x80\x80", "\xF5\x80", "\x80\x80\x80", "\xC2\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF",
    };
    for (const std::string& t : texts) {
        // Each library has its own enum, so the matching handlers travel in pairs.
        for (const auto& [lib, mine] : {std::pair{Lib::error_handler_t::replace, Handler::replace},
                                        std::pair{Lib::error_handler_t::ignore, Handler::ignore}}) {
            for (bool ascii : {false, true}) {
                // The text serves as both value and key, since both have to be escaped: "plain"
                // gives {"plain":1,"text":"plain"}.
                const Lib l = {{"text", t}, {t, 1}};
                const PageJson m = {{"text", t}, {t, 1}};
                EXPECT_EQ(l.dump(-1, ' ', ascii, lib), m.dump(-1, ' ', ascii, mine)) << "text: " << t;
            }
        }
    }
}

TEST(PageJson, WritesNumbersAsTheLibraryDoes) {
    // NaN and the infinities have no JSON form; the library writes them as null, and the page has
    // to do likewise.
    std::vector<double> doubles = {0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 100.0, 1e15, 1e16,
                                   1e17, 1e21, 1e22, 1e-4, 1e-5, 1.5e-7, 123456789.125, 1767225600.25, 9e15, 4.35,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(),
                                   std::nan(""), std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
    // A fixed seed, so that a failing number turns up again on the next run.
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 20000; ++i) {
        // Raw bits taken as a double reach every exponent, and NaN patterns too, which random
        // decimal values would hardly touch.
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        doubles.push_back(d);
        // A whole number below 100 million divided by a power of two up to 2^39, which a double
        // holds exactly.
        doubles.push_back(std::ldexp(static_cast<double>(random() % 100000000), -static_cast<int>(random() % 40)));
        // Amounts with two decimals, such as 1234567 giving 12345.67, most of which have no exact
        // binary form and test the shortest spelling.
        doubles.push_back(static_cast<double>(random() % 10000000) / 100.0);
    }
    for (double d : doubles) {
        // The library widens a float to double before writing it, so 0.1f comes out as
        // 0.10000000149011612 and not as 0.1.
        const Lib l = {{"n", d}, {"f", static_cast<float>(d)}};
        const PageJson m = {{"n", d}, {"f", static_cast<float>(d)}};
        ASSERT_EQ(l.dump(), m.dump()) << d;
    }
    // The smallest value has no positive counterpart in 64 signed bits, so a writer can't simply
    // negate it and print the digits.
    for (long long n : {0LL, 1LL, -1LL, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()})
        EXPECT_EQ(Lib(n).dump(), PageJson(n).dump());
    // Too large for a signed 64-bit integer, so it must be kept and written as unsigned.
    EXPECT_EQ(Lib(std::numeric_limits<std::uint64_t>::max()).dump(),
              PageJson(std::numeric_limits<std::uint64_t>::max()).dump());
}

TEST(PageJson, BuildsAndReadsValuesAsTheGameUsesThem) {
    PageJson doc = {{"ok", true}, {"list", std::vector<std::string>{"a", "b"}}, {"none", nullptr}, {"pair", {1, 2}},
                    {"map", std::map<std::string, double>{{"x", 1.5}, {"y", 2}}}};
    doc["added"] = "text";
    // The missing key is created first, and the value under it then becomes an object on the
    // second index.
    doc["nested"]["deeper"] = 3;
    // Starts as null and turns into an array at the first push_back.
    PageJson list;
    list.push_back({{"k", 1}});
    list.push_back(2.5);
    doc["made"] = list;
    const Lib lib = Lib::parse(doc.dump());
    EXPECT_EQ(lib.dump(1), doc.dump(1));
    // Keys come out sorted, not in the order they were added, and the 2 stored in a map of doubles
    // keeps its fraction as 2.0.
    EXPECT_EQ(doc.dump(), R"({"added":"text","list":["a","b"],"made":[{"k":1},2.5],"map":{"x":1.5,"y":2.0},)"
                          R"("nested":{"deeper":3},"none":null,"ok":true,"pair":[1,2]})");

    const PageJson read = PageJson::parse(R"({"i":-7,"u":7,"f":2.75,"s":"t","a":[1,"x",null],"o":{"b":1,"a":2}})");
    EXPECT_TRUE(read.contains("i"));
    EXPECT_FALSE(read.contains("missing"));
    EXPECT_EQ(read["i"].get<int>(), -7);
    EXPECT_EQ(read["u"].get<long long>(), 7);
    EXPECT_EQ(read["f"].get<double>(), 2.75);
    // Reading a fraction as an int drops the part after the point: 2.75 gives 2.
    EXPECT_EQ(read["f"].get<int>(), 2);
    EXPECT_EQ(read["s"].get<std::string>(), "t");
    EXPECT_EQ(std::string(read["s"]), "t");
    EXPECT_EQ(read.value("s", "fallback"), "t");
    EXPECT_EQ(read.value("missing", "fallback"), "fallback");
    // Indexing a const value with an absent key gives null here; the library requires the key to
    // exist.
    EXPECT_TRUE(read["missing"].is_null());
    std::vector<std::string> seen;
    for (const PageJson& e : read["a"]) seen.push_back(e.dump());
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "\"x\"", "null"}));
    std::vector<std::string> keys;
    for (const auto& [k, v] : read["o"].items()) keys.push_back(k + "=" + v.dump());
    EXPECT_EQ(keys, (std::vector<std::string>{"a=2", "b=1"}));
    const auto it = read.find("f");
    // An ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(it, read.end());
    EXPECT_TRUE(it->is_number_float());
    EXPECT_EQ(read.find("missing"), read.end());
    EXPECT_EQ(read["a"].size(), 3u);
    EXPECT_TRUE(PageJson::array().empty());
    EXPECT_TRUE(PageJson::parse("[1", nullptr, false).is_discarded());
    // A discarded value is not an object either, so a caller that needs an object can test for
    // that alone.
    EXPECT_FALSE(PageJson::parse("[1", nullptr, false).is_object());
}

// The files the desktop build writes with the library, read by the page and
// written again: the same bytes.
TEST(PageJson, ReadsTheGamesFilesBackToTheSameBytes) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("page-json-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        FileNotifications n(dir / "notifications.json");
        n.schedule(1767225600.25, "The furnace \"is\" done", "Caf\xC3\xA9 \xE2\x80\x99 \n\t", "furnace");
        // FF can't occur in UTF-8.
        n.schedule(1767229200.0, "Bad \xFF bytes", "", "apprentice");
        n.flush();
        EmulatedCloud cloud(dir);
        cloud.save("save", "{\"a\":1}\n\\ \xC3\xA9");
        cloud.save("other", "");
        EmulatedStore store(dir);
        store.requestPurchase("gems100");
        store.approve();
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string text = readWholeFile(systemFileSystem(), entry.path()).value_or("");
        // Files that can't be read, are empty or don't open with a brace are passed over.
        if (text.empty() || text.front() != '{') continue;
        ++files;
        const PageJson read = PageJson::parse(text, nullptr, false);
        ASSERT_TRUE(read.is_object()) << entry.path();
        // One space of indent is the layout expected of the files; even a trailing newline would
        // count as a difference.
        EXPECT_EQ(read.dump(1, ' ', false, Handler::replace), text) << entry.path();
    }
    // Without this count the test would pass when the loop found nothing to compare.
    EXPECT_GE(files, 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ew
