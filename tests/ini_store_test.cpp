/*
 * Checks the ini store from number formatting up to recovery after damage. The plain tests convert
 * numbers and documents in memory; the fixture tests put raw bytes in a folder of their own, take
 * a store through open, write and close, and then look at the file itself or at what a second
 * store reads. That second store matters because the first keeps its document in memory, so its
 * own answers do not prove what reached the disk. Writes go to the file at close, while the
 * durable copy, config.ini.good, follows separately through makeDurable, checkpointIfDue or an
 * open that finds no copy.
 */
#include "platform/ini_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_seal.h"

namespace ew {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test an empty folder and two views of the result: the raw bytes, and the body with
// its seal checked and taken off. Files placed with writeRaw carry whatever the test gives,
// usually no seal, so these tests also show that an unsealed file is accepted.
class IniStoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the static counter keeps
    // the tests of one process apart. The folder is still removed first, since process ids are
    // reused and an earlier run that was killed may have left one of the same name.
    void SetUp() override {
        static int counter = 0;
        folder_ = fs::temp_directory_path() /
                  ("ew-ini-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "config.ini"; }
    // Binary mode keeps CR, NUL and other odd bytes as given. The stream is a temporary, so the
    // file is flushed and closed when the statement ends, before any store opens it. It writes in
    // place, unlike the store, which replaces the file.
    void writeRaw(const std::string& contents) const {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << contents;
    }
    // The marker keeps a missing file distinct from an empty one, which reads as "".
    std::string readRaw() const { return readWholeFile(file()).value_or("<missing>"); }
    // What the store wrote, between the lines of its seal, which must be whole.
    static std::string bodyOf(const fs::path& path) {
        // Failures come back as text instead of stopping the test, so the caller's comparison
        // fails and prints the reason. A broken seal brings the whole file with it, seal lines
        // included, to show what was written.
        const auto text = readWholeFile(path);
        if (!text) return "<missing>";
        if (seal::check(*text).state != seal::State::Whole) return "<not sealed whole>\n" + *text;
        return std::string(seal::bodyOf(*text));
    }
    std::string readBody() const { return bodyOf(file()); }
    // Tells whether a file was replaced. An atomic write fills a new file and renames it over the
    // old one; both exist at that moment, so their inodes differ. The same inode before and after
    // therefore means that no such write happened. A missing file gives 0.
    static ino_t inodeOf(const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    fs::path folder_;
};

// The text must be the shortest that reads back as the same double, so 0.1 does not become
// 0.1000000000000000055. Whole numbers such as the 14-digit 20261223040450 stay free of an
// exponent, while 1e300 keeps one rather than spelling out 301 digits.
TEST(IniNumbers, FormatIsShortestAndPlainForWholeNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, const char*> cases[] = {
        {20261223040450.0, "20261223040450"}, {0.1, "0.1"},     {150.9, "150.9"},
        {-42.5, "-42.5"},   {1e300, "1e+300"},  {0.0, "0"},     {-3.0, "-3"},
        {std::nan(""), "nan"}, {inf, "inf"},   {-inf, "-inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(IniStore::formatNumber(value), text) << text;
}

// The whole text has to be a number once the blanks around it are gone: "12abc" gives nothing, not
// 12. One leading plus is allowed, a second sign is not. An overflowing "1e400" is refused rather
// than turned into infinity, although the word "inf" is accepted.
TEST(IniNumbers, ParseAcceptsOnlyWholeNumbers) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12.0},      {" 12 ", 12.0},   {"\t7\r\n", 7.0}, {"-0.5", -0.5},
        {"+5", 5.0},       {".5", 0.5},      {"1.5e3", 1500.0}, {"20261223040450", 20261223040450.0},
        {"12abc", {}},     {"", {}},         {"   ", {}},       {"abc", {}},
        {"1,5", {}},       {"0x10", {}},     {"1e", {}},        {"+-5", {}},
        {"++5", {}},       {"+", {}},        {"1 2", {}},       {"1e400", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(IniStore::parseNumber(text), expected) << '"' << text << '"';

    // NaN differs from itself, so it cannot stand in the table above. The fallback 0 makes a
    // refused "nan" fail here too.
    EXPECT_TRUE(std::isnan(IniStore::parseNumber("nan").value_or(0)));
    EXPECT_EQ(IniStore::parseNumber("inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(IniStore::parseNumber("-inf"), -std::numeric_limits<double>::infinity());
}

TEST_F(IniStoreTest, NumbersReadBackExactlyFromDisk) {
    // The position in this list is the key's number, and two checks below depend on it: k5 is
    // 150.9 and k13 is 20261223040450. Add new values at the end. The extremes are here on
    // purpose, from 5e-324, the smallest positive double, to the largest finite one.
    const double numbers[] = {
        0.0, -0.0, 1.0, -1.0, 0.1, 150.9, -150.9, 1e300, -1e300, 1e-300, 5e-324,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        20261223040450.0, 9007199254740992.0, 123456789.123456789, 1.0 / 3.0, 1e21, 1e-7,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    };
    {
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        for (std::size_t i = 0; i < std::size(numbers); ++i) store.writeNumber("n", "k" + std::to_string(i), numbers[i]);
        store.writeNumber("n", "nan", std::nan(""));
        ASSERT_TRUE(store.close());
    }
    EXPECT_NE(readBody().find("\nk13=20261223040450\n"), std::string::npos) << readBody();

    IniStore fresh(folder_);
    ASSERT_TRUE(fresh.open("config.ini"));
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        // The fallback 777 is not in the list, so a lost key cannot pass as a value read.
        double got = fresh.readNumber("n", "k" + std::to_string(i), 777.0);
        // Bits are compared because 0.0 == -0.0 is true, and a lost minus sign would go unseen
        // with an ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(numbers[i]))
            << IniStore::formatNumber(numbers[i]) << " read back as " << IniStore::formatNumber(got);
    }
    // Only being NaN is asked for, not the exact bits: the text "nan" does not carry a payload.
    EXPECT_TRUE(std::isnan(fresh.readNumber("n", "nan", 0.0)));
    EXPECT_EQ(fresh.readText("n", "k5", ""), "150.9");
    fresh.close();
}

// Each text would break a careless writer or reader in some way: by ending the line, opening a
// section, closing the quote or passing for a comment. "\\x41" is four characters that must not
// come back as "A", and "100" is a text that looks like a number. The s suffix keeps the bytes
// after a NUL, which a plain literal would lose.
const std::vector<std::string>& hostileTexts() {
    static const std::vector<std::string> texts = {
        "", " ", "  leading", "trailing  ", "a\nb", "a\r\nb", "\r", "\n", "[x]", "[", "]",
        "\"", "\"\"", "\"unterminated", "\\", "\\n", "trailing backslash\\", "a=b", "=",
        ";comment", "#hash", "x\n[evil]\nk=1", "\n[evil]\n", "nul\0byte"s, "\0"s, "\t tab \t",
        "\x01\x1f\x7f", "caf\xC3\xA9 \xE2\x82\xAC", "k=\"v\" ; [s] # \\x41", "\\x41", "100",
    };
    return texts;
}

TEST_F(IniStoreTest, HostileTextsReadBackAndAddNoKeyOrSection) {
    const auto& texts = hostileTexts();
    {
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        for (std::size_t i = 0; i < texts.size(); ++i) store.writeText("t", "k" + std::to_string(i), texts[i]);
        store.writeNumber("after", "n", 1);
        ASSERT_TRUE(store.close());
    }
    IniStore fresh(folder_);
    ASSERT_TRUE(fresh.open("config.ini"));
    // The first text is empty, so an empty fallback would hide a key that was lost; "<absent>" is
    // none of the texts.
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(fresh.readText("t", "k" + std::to_string(i), "<absent>"), texts[i]) << "text " << i;
    fresh.close();

    // Exactly what was written: two sections, the text keys then one number.
    IniDocument doc = IniDocument::parse(readBody());
    // Reading the values back is not enough: had "\n[evil]\n" been written unescaped, its header
    // would show up here as a third section.
    ASSERT_EQ(doc.sections().size(), 2u) << readBody();
    EXPECT_EQ(doc.sections()[0].name, "t");
    ASSERT_EQ(doc.sections()[0].entries.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(doc.sections()[0].entries[i].key, "k" + std::to_string(i));
    EXPECT_EQ(doc.sections()[1].name, "after");
    EXPECT_EQ(doc.sections()[1].entries.size(), 1u);
}

// The seed is fixed, so a failing round fails again on the next run. The alphabet is almost all
// syntax, blanks and control bytes, which makes short random texts hit quoting and escaping far
// more often than evenly spread bytes would.
TEST(IniDocumentTest, RandomDocumentsAndFilesSurviveARoundTrip) {
    std::mt19937 rng(20261223);
    const std::string alphabet = "ab=[]\"\\\n\r;# \t\x01\xff"s + '\0';
    auto randomText = [&](std::size_t maxLength) {
        std::string text(rng() % (maxLength + 1), ' ');
        for (char& c : text) c = alphabet[rng() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 500; ++round) {
        // Any bytes load, and what we write from them loads as the same document.
        IniDocument junk = IniDocument::parse(randomText(200));
        // The first pass may drop what cannot be read, so the junk is not compared with its own
        // output. From then on nothing may change: parsing that output and writing it again has to
        // give the same bytes.
        std::string once = junk.serialise();
        EXPECT_EQ(IniDocument::parse(once).serialise(), once);

        // Any value set reads back exactly.
        IniDocument doc;
        std::vector<std::string> values;
        for (int k = 0; k < 5; ++k) {
            values.push_back(randomText(30));
            // The last argument is random because the value must survive with either setting, even
            // when it holds line ends or quotes.
            doc.set("s", "k" + std::to_string(k), values.back(), rng() % 2 == 0);
        }
        IniDocument back = IniDocument::parse(doc.serialise());
        ASSERT_EQ(back.sections().size(), 1u);
        ASSERT_EQ(back.sections()[0].entries.size(), values.size());
        for (int k = 0; k < 5; ++k) EXPECT_EQ(back.find("s", "k" + std::to_string(k))->value, values[k]);
    }
}

// Each bad name is tried as a section and as a key. A refused write must leave nothing behind, not
// even an empty section header, and must not make the close fail. The two comment signs are tried
// as keys only, where a line starting with them would be read back as a comment.
TEST_F(IniStoreTest, NamesThatCouldNotReadBackAreRefused) {
    const std::string bad[] = {"", " a", "a ", "a\nb", "a\rb", "[a", "a]", "a=b", "a\tb", "nul\0"s};
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    for (const auto& name : bad) {
        store.writeNumber(name, "k", 1);
        store.writeText("s", name, "v");
    }
    store.writeNumber("s", ";comment", 1);
    store.writeNumber("s", "#hash", 1);
    store.writeText("s", "fine", "v");
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBody(), "[s]\nfine=\"v\"\n");
}

TEST_F(IniStoreTest, TextsLongerThanALineTheReaderKeepsAreRefused) {
    // The four bytes taken off are the key k, the equals sign and the two quotes. One more "a"
    // makes the line kMaxLine + 1 bytes long, and the write is refused.
    const std::string longest(IniDocument::kMaxLine - 4, 'a');  // k="..." is exactly kMaxLine
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_TRUE(store.writeText("s", "k", longest));
    EXPECT_FALSE(store.writeText("s", "j", longest + "a"));
    // Short enough as it stands, four times as long once its bytes are escaped.
    EXPECT_FALSE(store.writeText("s", "c", std::string(20000, '\x01')));
    // The name alone fills the line, leaving no room for the equals sign and the value, so the
    // limit covers the key as well.
    EXPECT_FALSE(store.writeNumber("s", std::string(IniDocument::kMaxLine, 'n'), 1));
    ASSERT_TRUE(store.close());

    IniStore fresh(folder_);
    ASSERT_TRUE(fresh.open("config.ini"));
    EXPECT_EQ(fresh.readText("s", "k", ""), longest);
    EXPECT_EQ(fresh.readText("s", "j", "<absent>"), "<absent>");
}

TEST_F(IniStoreTest, AHandWrittenValueThatWouldGrowPastALineWhenWrittenIsNotRead) {
    // 20,000 raw control bytes fit a line; quoted they take 80,002 bytes.
    writeRaw("[weapon]\ntype=" + std::string(20000, '\x01') + "\nmass=2\n");
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_EQ(store.readText("weapon", "type", "-1"), "-1");
    // A change to another key is needed here, since an unchanged document is not written at close.
    // Writing it is the moment the type line would outgrow what the reader keeps.
    store.writeNumber("weapon", "mass", 3);
    ASSERT_TRUE(store.close());
    IniStore fresh(folder_);
    ASSERT_TRUE(fresh.open("config.ini"));
    EXPECT_EQ(fresh.readNumber("weapon", "mass", 0), 3) << "the file written stays whole";
}

TEST_F(IniStoreTest, HandWrittenValuesRead) {
    writeRaw("[s]\nquoted=\"100\"\nbare = hello world  \nnum=150.9\nhalf=12abc\npath=\"C:\\dir\\x\"\n");
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_EQ(store.readNumber("s", "quoted", 0), 100);
    EXPECT_EQ(store.readText("s", "bare", ""), "hello world");
    EXPECT_EQ(store.readText("s", "num", ""), "150.9");
    EXPECT_EQ(store.readNumber("s", "half", -1), -1);
    EXPECT_EQ(store.readNumber("s", "bare", -1), -1);
    EXPECT_EQ(store.readNumber("s", "absent", -2), -2);
    // A backslash that starts no known escape stays as it is. Neither \d nor an \x without two hex
    // digits after it is one, so a path typed by hand keeps its backslashes.
    EXPECT_EQ(store.readText("s", "path", ""), "C:\\dir\\x");
    EXPECT_EQ(store.readNumber("S", "num", -3), -3);  // names are case-sensitive
    store.close();
}

struct DamagedCase {
    const char* what;
    std::string contents;
    std::vector<std::pair<std::string, std::optional<std::string>>> expect;  // "section/key" -> text
};

// Each case is read twice, from the damaged bytes and again after the store has rewritten them, so
// a rewrite can neither lose a readable key nor bring an unreadable one to life. For a repeated
// key the last value wins, and repeated sections are merged. Keys below a broken header belong to
// no section: x=9 after "[abc" must not slip into section a, which was open before it.
TEST_F(IniStoreTest, DamagedFilesLoadWhatCanBeRead) {
    const std::string huge(70000, 'x');
    const std::vector<DamagedCase> cases = {
        {"binary junk", "[a]\nk=1\n\x01\x02\xff\xfe junk\n\0\0\0\n\xff=\x01\nj=2\n"s, {{"a/k", "1"}, {"a/j", "2"}}},
        {"only zeros", std::string(4096, '\0'), {{"a/k", {}}}},
        {"empty", "", {{"a/k", {}}}},
        {"truncated line", "[a]\nk=1\nj=2", {{"a/k", "1"}, {"a/j", "2"}}},
        {"truncated quote", "[a]\nk=1\nt=\"hello wor", {{"a/k", "1"}, {"a/t", "hello wor"}}},
        {"truncated escape", "[a]\nt=\"abc\\", {{"a/t", "abc\\"}}},
        {"truncated hex", "[a]\nt=\"\\x4", {{"a/t", "\\x4"}}},
        {"truncated header", "[a]\nk=1\n[ab", {{"a/k", "1"}}},
        {"key before section", "k=1\n[a]\nj=2\n", {{"a/k", {}}, {"a/j", "2"}}},
        {"lines without =", "[a]\njunk line\nk=1\n[b]\nmore junk", {{"a/k", "1"}}},
        {"CRLF", "[a]\r\nk=1\r\nt=\"x\"\r\n\r\n[b]\r\nj=two\r\n", {{"a/k", "1"}, {"a/t", "x"}, {"b/j", "two"}}},
        {"duplicate keys", "[a]\nk=1\nk=2\n", {{"a/k", "2"}}},
        {"duplicate sections", "[a]\nk=1\n[b]\nj=2\n[a]\nm=3\n", {{"a/k", "1"}, {"a/m", "3"}, {"b/j", "2"}}},
        {"enormous value", "[a]\nk=1\nbig=" + huge + "\nj=2\n", {{"a/k", "1"}, {"a/big", {}}, {"a/j", "2"}}},
        {"enormous junk", "[a]\n" + huge + "\nj=2", {{"a/j", "2"}}},
        {"header without ]", "[a]\nk=1\n[abc\nx=9\n[b]\nj=2\n",
         {{"a/k", "1"}, {"a/x", {}}, {"abc/x", {}}, {"b/j", "2"}}},
        {"byte order mark", "\xEF\xBB\xBF[a]\nk=1\n", {{"a/k", "1"}}},
        {"comments and blanks", "; note\n  [ a ]  \n# other\n  k = 1  \n", {{"a/k", "1"}}},
        {"junk after quote", "[a]\nt=\"v\" trailing\n", {{"a/t", "v"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left a copy here, and the store could read that in place of the damaged
        // contents under test.
        fs::remove(folder_ / "config.ini.good");  // as a player who never had one
        writeRaw(c.contents);
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        for (const auto& [where, expected] : c.expect) {
            // The first slash parts section from key: "a/k" is key k in section a. A case without
            // an expected text wants the key to be absent, which the fallback makes visible.
            auto slash = where.find('/');
            std::string got = store.readText(where.substr(0, slash), where.substr(slash + 1), "<absent>");
            EXPECT_EQ(got, expected.value_or("<absent>")) << where;
        }
        // Writing to it leaves a clean file that keeps the readable keys.
        store.writeNumber("a", "added", 5);
        ASSERT_TRUE(store.close());
        std::string rewritten = readBody();
        EXPECT_EQ(IniDocument::parse(rewritten).serialise(), rewritten);
        IniStore fresh(folder_);
        ASSERT_TRUE(fresh.open("config.ini"));
        EXPECT_EQ(fresh.readNumber("a", "added", 0), 5);
        for (const auto& [where, expected] : c.expect) {
            auto slash = where.find('/');
            EXPECT_EQ(fresh.readText(where.substr(0, slash), where.substr(slash + 1), "<absent>"),
                      expected.value_or("<absent>"))
                << where << " after rewrite";
        }
    }
}

TEST_F(IniStoreTest, AFileThatCannotBeReadIsNeverWrittenOverAndIsReadOnceItCanBe) {
    // A directory cannot be read as a file even by root, whereas taking away read permission would
    // not stop a test run as root.
    fs::create_directory(file());  // something there that does not read as a file
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_TRUE(store.unreadable("config.ini"));
    EXPECT_EQ(store.readNumber("a", "k", 9), 9);
    store.writeNumber("a", "k", 1);
    // The store does not know what the file holds, so saving its own few keys over it could
    // destroy a good save. It reports failure instead, and makeDurable below has to hold back in
    // the same way.
    EXPECT_FALSE(store.close()) << "a failed save is reported";
    store.makeDurable();
    EXPECT_TRUE(fs::is_directory(file()));

    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_EQ(store.readNumber("a", "k", 9), 1) << "this run's writes stay in memory meanwhile";
    store.close();

    // Readable again (the player mended it): the saved game wins over what the store held.
    fs::remove(file());
    writeRaw("[a]\nk=7\n");
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_FALSE(store.unreadable("config.ini"));
    EXPECT_EQ(store.readNumber("a", "k", 9), 7);
    // The write makes the next close save the document, which shows what it was built from: k=7
    // from the disk with j added. The k=1 held in memory since the first open is gone.
    store.writeNumber("a", "j", 2);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBody(), "[a]\nk=7\nj=2\n");
}

// Changed keys keep their place, so x stays first in b. New keys go to the end of their section in
// the order written, ahead of the blank line that parts it from the next. Y does not replace y,
// because names are case-sensitive.
TEST_F(IniStoreTest, KeepsFileOrderAndAppendsNewKeysAndSections) {
    writeRaw("[b]\nx=1\n\n[a]\ny=2\n");
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("a", "z", 3);
    store.writeNumber("c", "w", 4);
    store.writeNumber("b", "x", 5);
    store.writeNumber("a", "Y", 6);
    store.writeText("c", "t", "hi");
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBody(), "[b]\nx=5\n\n[a]\ny=2\nz=3\nY=6\n\n[c]\nw=4\nt=\"hi\"\n");
}

TEST_F(IniStoreTest, DeleteSectionRemovesOnlyThatSection) {
    writeRaw("[a]\nk=1\n\n[b]\nk=2\n\n[c]\nk=3\n");
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    store.deleteSection("b");
    EXPECT_EQ(store.readNumber("b", "k", -1), -1);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBody(), "[a]\nk=1\n\n[c]\nk=3\n");

    ino_t before = inodeOf(file());
    ASSERT_TRUE(store.open("config.ini"));
    store.deleteSection("absent");
    ASSERT_TRUE(store.close());
    EXPECT_EQ(inodeOf(file()), before) << "deleting nothing rewrote the file";

    // A section written again after its deletion is a new one: b now comes after c, not back in
    // its old place between a and c.
    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("b", "k", 4);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBody(), "[a]\nk=1\n\n[c]\nk=3\n\n[b]\nk=4\n");
}

// A close costs a file replacement only when a value or its form has changed. Writing 150.9 over
// 150.9 leaves the file alone, but the text "150.9" over the number does not, since one is quoted
// on disk and the other is bare.
TEST_F(IniStoreTest, UnchangedWritesDoNotRewriteTheFile) {
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("s", "n", 150.9);
    store.writeText("s", "t", "text");
    ASSERT_TRUE(store.close());
    ino_t before = inodeOf(file());

    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("s", "n", 150.9);
    store.writeText("s", "t", "text");
    ASSERT_TRUE(store.close());
    EXPECT_EQ(inodeOf(file()), before);

    // A text that looks like the stored number is a change: it must come back quoted.
    ASSERT_TRUE(store.open("config.ini"));
    store.writeText("s", "n", "150.9");
    ASSERT_TRUE(store.close());
    EXPECT_NE(inodeOf(file()), before);
    EXPECT_EQ(readBody(), "[s]\nn=\"150.9\"\nt=\"text\"\n");
}

TEST_F(IniStoreTest, FailedCloseKeepsTheChangeForTheNextClose) {
    // A folder below a regular file cannot be written, whoever we run as.
    const fs::path blocker = folder_ / "blocker";
    std::ofstream(blocker) << "x";
    IniStore store(blocker / "data");
    // Opening succeeds although the folder cannot exist: nothing is there to read, so the store
    // starts empty. The trouble shows first at close.
    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("s", "k", 42);
    EXPECT_FALSE(store.close());

    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_EQ(store.readNumber("s", "k", 0), 42);
    store.writeNumber("s", "j", 7);
    EXPECT_FALSE(store.close());

    fs::remove(blocker);
    fs::create_directories(blocker / "data");
    // Nothing is written between this open and close, so only the changes still pending can cause
    // the save. Both must arrive: k from the first failed close and j from the second.
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_TRUE(store.close()) << "the pending change should be written now";
    EXPECT_EQ(bodyOf(blocker / "data" / "config.ini"), "[s]\nk=42\nj=7\n");
}

TEST_F(IniStoreTest, MakeDurableWritesAChangeAFailedCloseLeft) {
    const fs::path blocker = folder_ / "blocker";
    std::ofstream(blocker) << "x";
    IniStore store(blocker / "data");
    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("s", "k", 42);
    EXPECT_FALSE(store.close());
    fs::remove(blocker);
    fs::create_directories(blocker / "data");
    // No open or close comes before this call, so makeDurable has to save the pending change to
    // config.ini by itself as well as make the copy.
    store.makeDurable();
    EXPECT_EQ(bodyOf(blocker / "data" / "config.ini"), "[s]\nk=42\n");
}

// Something in the save's place that is no save: it is not read (a FIFO would
// hang the start, a device feed bytes until memory runs out), and says why.
TEST_F(IniStoreTest, OnlyAPlainFileOfASizeASaveCanHaveIsRead) {
    // Each case places something at the save's path, then asks the file system directly and
    // through a store. The oversized file is one byte past MaxRead, the smallest size to be
    // refused, and resize_file reaches it without the test writing all those bytes. The last case
    // shows that a link is judged by what it leads to.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string why;  // empty: it reads
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a plain file"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a plain file"},
        {"a file larger than any save",
         [](const fs::path& p) {
             std::ofstream(p) << "[a]\nk=1\n";
             fs::resize_file(p, FileSystem::MaxRead + 1);
         },
         "larger than any file of the game"},
        {"a link to a plain save",
         [this](const fs::path& p) {
             std::ofstream(folder_ / "elsewhere.ini") << "[a]\nk=1\n";
             fs::create_symlink(folder_ / "elsewhere.ini", p);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a symbolic link takes away the link and not its target, so this does not touch
        // the device the case before pointed at.
        fs::remove(file());
        c.make(file());
        const auto text = systemFileSystem().read(file());
        EXPECT_EQ(text.has_value(), c.why.empty());
        if (!c.why.empty()) {
            EXPECT_NE(systemFileSystem().error().find(c.why), std::string::npos) << systemFileSystem().error();
        }
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        EXPECT_EQ(store.unreadable("config.ini"), !c.why.empty());
        EXPECT_EQ(store.readNumber("a", "k", 9), c.why.empty() ? 1 : 9);
        store.close();
    }
}

// The store owns the file while it runs: whatever another writer makes of it
// (an emptied file, one gutted to a few keys, a replaced one) is not taken in,
// and the next close writes the whole of what the store holds over it.
TEST_F(IniStoreTest, AChangeFromOutsideIsNotReadBackWhileTheStoreRuns) {
    struct Change {
        const char* what;
        bool atomically;
        std::string contents;
    };
    const Change changes[] = {
        {"rewritten in place, new size", false, "[s]\nk=22\nother=1\n"},
        {"replaced by rename, same size", true, "[s]\nk=3\n"},
        {"emptied", false, ""},
        {"gutted to one key", false, "[time]\nclosetime=5\n"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Both files go, or the store would start from the last case's save instead of as a new
        // player.
        fs::remove(file());
        fs::remove(folder_ / "config.ini.good");
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        store.writeNumber("s", "k", 1);
        store.writeNumber("r", "gold", 640);
        ASSERT_TRUE(store.close());

        if (change.atomically) ASSERT_TRUE(writeFileAtomically(file(), change.contents));
        else writeRaw(change.contents);

        ASSERT_TRUE(store.open("config.ini"));
        EXPECT_EQ(store.readText("s", "k", ""), "1");
        // Without a change the close would leave the other writer's file in place. This one key
        // makes the store write its whole document, which brings back gold=640 even where the disk
        // had lost it.
        store.writeNumber("s", "mine", 9);
        ASSERT_TRUE(store.close());
        EXPECT_EQ(readBody(), "[s]\nk=1\nmine=9\n\n[r]\ngold=640\n");
        store.makeDurable();
        EXPECT_EQ(bodyOf(folder_ / "config.ini.good"), readBody()) << "the copy is the store's";
    }
}

TEST_F(IniStoreTest, LeavesNoTemporaryFilesAndClearsOnesAKillLeft) {
    // Temporary names end in two numbers before .tmp, with an optional label in front of them. The
    // sweep must match that form for this file only: "backup" has no numbers and .other.ini
    // belongs to another save, so both must still be there at the end.
    std::ofstream(folder_ / ".config.ini.12345.0.tmp") << "half a fi";
    std::ofstream(folder_ / ".config.ini.good.7.1.tmp") << "half a cop";
    // The copies kept before a revival or a cloud load are written atomically too.
    std::ofstream(folder_ / ".config.ini.before-revival.7.2.tmp") << "half a cop";
    std::ofstream(folder_ / ".config.ini.before-cloud-load.8.0.tmp") << "half a cop";
    std::ofstream(folder_ / ".config.ini.backup.tmp") << "not ours";
    std::ofstream(folder_ / ".other.ini.7.3.tmp") << "another file's";
    IniStore store(folder_);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(store.open("config.ini"));
        store.writeNumber("s", "k", i);
        ASSERT_TRUE(store.close());
    }
    store.makeDurable();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".config.ini.backup.tmp", ".other.ini.7.3.tmp", "config.ini",
                                               "config.ini.good"}));
}

// One state of config.ini at start, set against the same durable copy each time. The fromCopy flag
// says whether the copy must win, and gold shows which of the two was read: the copy holds 640.
struct Recovery {
    const char* what;
    std::optional<std::string> config;  // nullopt: no file
    bool fromCopy;
    double gold;  // as read after the open
};

// The durable copy stands in for a file a power cut emptied, damaged or lost
// (a name that never reached the disk), and for nothing else; the damaged
// file is kept aside before anything is written in its place.
TEST_F(IniStoreTest, TheFirstOpenReadsTheDurableCopyInPlaceOfADamagedFile) {
    // The sections here are the measure for "lost a section": a file with only [time] lacks
    // [resources], so the copy wins. Values are not compared, so a file with all the sections and
    // gold=1 is kept although the copy has 640.
    const std::string copy = "[time]\nclosetime=5\n\n[resources]\ngold=640\n";
    const std::vector<Recovery> cases = {
        {"empty", "", true, 640},
        {"blank lines only", "\n\n  \n", true, 640},
        {"zero-filled", std::string(300, '\0'), true, 640},
        {"a zero block inside", "[time]\nclosetime=9\n" + std::string(64, '\0') + "\n[resources]\ngold=1\n", true, 640},
        {"lost a section", "[time]\nclosetime=9\n", true, 640},
        {"newer and whole", "[time]\nclosetime=9\n\n[resources]\ngold=700\n", false, 700},
        {"whole with a section more", "[time]\nclosetime=9\n[resources]\ngold=1\n[game]\nx=1\n", false, 1},
        {"missing", std::nullopt, true, 640},
    };
    for (const Recovery& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file());
        // With the last case's file gone, the next one kept aside gets number 1 again, the name
        // looked up below.
        fs::remove(folder_ / "config.ini.unreadable-1");
        if (c.config) writeRaw(*c.config);
        ASSERT_TRUE(writeFileAtomically(folder_ / "config.ini.good", copy));
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        EXPECT_EQ(store.readNumber("resources", "gold", -1), c.gold);
        EXPECT_EQ(store.recovered("config.ini").empty(), !c.fromCopy);
        // Changes one key so the close saves. When the copy was used, the result is the copy with
        // closetime 10, and nothing of the damaged file's own values is mixed in.
        store.writeNumber("time", "closetime", 10);
        ASSERT_TRUE(store.close());
        if (c.fromCopy) {
            EXPECT_EQ(readBody(), "[time]\nclosetime=10\n\n[resources]\ngold=640\n") << "mended on disk";
        }
        // A missing file is recovered from the copy too, but it leaves nothing to keep aside.
        const bool damaged = c.fromCopy && c.config;
        EXPECT_EQ(readWholeFile(folder_ / "config.ini.unreadable-1").value_or("<none>"),
                  damaged ? *c.config : "<none>")
            << "a damaged file kept aside, nothing else";
    }
}

// With no whole durable copy, a file that holds nothing (and a copy that is
// damaged) is kept aside before the new player's first write.
TEST_F(IniStoreTest, AFileThatHoldsNothingIsKeptAsideBeforeANewPlayerIsWritten) {
    const std::string zeros(300, '\0');
    const struct {
        const char* what;
        std::optional<std::string> config, good;
    } cases[] = {
        {"both empty", "", ""},
        {"both zero-filled", zeros, zeros},
        {"the file zero-filled, no copy", zeros, std::nullopt},
        {"the file whole, the copy zero-filled", "[s]\nk=1\n", zeros},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"config.ini", "config.ini.good", "config.ini.unreadable-1", "config.ini.good.unreadable-1"})
            fs::remove(folder_ / name);
        if (c.config) writeRaw(*c.config);
        if (c.good) std::ofstream(folder_ / "config.ini.good", std::ios::binary) << *c.good;
        IniStore store(folder_);
        ASSERT_TRUE(store.open("config.ini"));
        store.writeNumber("s", "mine", 9);
        ASSERT_TRUE(store.close());
        store.makeDurable();
        const bool fileDamaged = c.config && IniStore::damageOf(*c.config, nullptr);
        EXPECT_EQ(readWholeFile(folder_ / "config.ini.unreadable-1").value_or("<none>"),
                  fileDamaged ? *c.config : "<none>");
        // Wherever a copy exists in these cases it is damaged, so it must be found aside with its
        // bytes unchanged, even when config.ini itself was whole.
        EXPECT_EQ(readWholeFile(folder_ / "config.ini.good.unreadable-1").value_or("<none>"), c.good.value_or("<none>"));
        EXPECT_EQ(bodyOf(folder_ / "config.ini.good"), readBody()) << "a new copy of what the store holds";
    }
}

// The copy is made at once for a file that had none, then at most every few
// seconds while the file changes, and at once when asked to be durable.
TEST_F(IniStoreTest, TheDurableCopyFollowsTheFileEveryFewSeconds) {
    writeRaw("[s]\nk=1\n");
    double now = 100;
    // The store asks this function for the time, and now is captured by reference, so the test
    // moves the clock by changing the variable and does not have to wait.
    IniStore store(folder_, systemFileSystem(), [&] { return now; });
    auto copy = [&] { return bodyOf(folder_ / "config.ini.good"); };
    ASSERT_TRUE(store.open("config.ini"));
    EXPECT_EQ(copy(), "[s]\nk=1\n") << "made before the first write can replace the file";
    store.writeNumber("s", "k", 2);
    store.close();
    // The copy was made at 100 and the clock still says 100. The change is in config.ini already,
    // but the copy is not due yet. Exactly kCheckpointSeconds later it is, so the limit itself
    // counts as due.
    EXPECT_FALSE(store.checkpointIfDue());
    now += IniStore::kCheckpointSeconds;
    EXPECT_TRUE(store.checkpointIfDue());
    EXPECT_EQ(copy(), "[s]\nk=2\n");
    now += 60;
    EXPECT_FALSE(store.checkpointIfDue()) << "nothing changed";
    store.open("config.ini");
    store.writeNumber("s", "k", 3);
    store.close();
    // The clock has not moved since the write, and the copy is still brought up to date:
    // makeDurable does not wait for the interval.
    store.makeDurable();
    EXPECT_EQ(copy(), "[s]\nk=3\n");
}

TEST_F(IniStoreTest, KeepsEachFileApart) {
    IniStore store(folder_);
    // A name that leads out of the data folder, or no name at all, is refused at open, before any
    // file is touched.
    ASSERT_FALSE(store.open("../escape.ini"));
    ASSERT_FALSE(store.open(""));
    ASSERT_TRUE(store.open("one.ini"));
    store.writeNumber("s", "k", 1);
    ASSERT_TRUE(store.open("two.ini"));  // closes one.ini first
    store.writeNumber("s", "k", 2);
    ASSERT_TRUE(store.close());
    // Both files use the same section and key, so reading 1 and not 2 shows that opening two.ini
    // saved the first document and did not carry its own values over.
    ASSERT_TRUE(store.open("one.ini"));
    EXPECT_EQ(store.readNumber("s", "k", 0), 1);
    store.close();
    EXPECT_EQ(bodyOf(folder_ / "one.ini"), "[s]\nk=1\n");
    EXPECT_EQ(bodyOf(folder_ / "two.ini"), "[s]\nk=2\n");
}

}  // namespace
}  // namespace ew

namespace ew {
namespace {

// The data folder holds the forge's sync code beside the save: what the game
// writes is its user's alone, whatever the process's umask lets through.
TEST_F(IniStoreTest, WhatTheGameWritesOnlyItsUserCanRead) {
    // This umask takes away only write permission for group and others: a file created as 0666
    // would end up 0644, and 0644 & 077 is 044, not 0. The check below can therefore pass only if
    // the writer itself asks for a private file. The old mask is kept because it belongs to the
    // whole process, not to this test.
    const mode_t was = ::umask(0022);
    ASSERT_TRUE(writeFileAtomically(systemFileSystem(), folder_ / "online.json", "{}", Durability::PowerSafe));
    IniStore store(folder_);
    ASSERT_TRUE(store.open("config.ini"));
    store.writeNumber("game", "gold", 5);
    store.close();
    ::umask(was);
    // The two files are written by different routes, a direct atomic write and a store's close,
    // and both must come out private.
    for (const char* name : {"online.json", "config.ini"}) {
        struct stat st {};
        ASSERT_EQ(::stat((folder_ / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 077, 0u) << name << " mode " << std::oct << (st.st_mode & 0777);
    }
}

}  // namespace
}  // namespace ew
