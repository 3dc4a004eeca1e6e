// Export and import on the settings screen: the save out as a file and a code,
// back in by a dropped file, a pasted code or the clipboard, every key as it
// was after the restart; a damaged or foreign save refused, changing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_keys.h"
#include "core/save_transfer.h"
#include "harness.h"

namespace ew {
namespace {

using nlohmann::json;
using test::readFile;
using test::Scene;
using test::SceneOptions;

// A player well on: a weapon on the anvil, ore in the furnace, unlocks, a
// market's clients, a store token and the last cloud payload.
constexpr const char* Seasoned = R"([game]
tutorial=22
apprentice=1
revivals=1
creditedpurchase="token-42"
[time]
resettime=20260309120000
furnacetime=20260310150000
[weapon]
type="rapier"
material="iron"
matquality=3
grade="C"
gradequality=2
mass=6
stone=3
[edges]
edges=2
sharp=180
e1sharp=90
e2sharp=90
minsharp=90
[resources]
gold=4321
gems=17
iron=7
ironore=4
furnace=2
orefurnacetype="steel"
orefurnaceamount=3
[stats]
renown=98765
[market]
reset1=0
[unlocks]
spade=1
bronze=1
iron=1
medsand=1
citysquare=1
apprentice1=1
apprentice=1
stone=3
[client1_1]
type=2
material=3
grade=4
[client1_2]
type=1
material=1
grade=0
[Save]
Desc="{\"gold\":5,\"renown\":12}"
)";

SceneOptions on(PlatformKind platform, const std::string& ini) {
    SceneOptions o;
    o.platform = platform;
    o.configIni = ini;
    return o;
}

int count(Scene& s, const std::string& kind) { return static_cast<int>(s.session().runtime.count(kind)); }

std::vector<std::string> texts(Scene& s) { return s.ok("texts")["texts"].get<std::vector<std::string>>(); }

// Looks for the words inside one shown text at a time. A message the screen splits over two texts
// needs a call for each part, as the confirmation's Renown and gold lines do.
bool shows(Scene& s, const std::string& text) {
    for (const std::string& t : texts(s))
        if (t.find(text) != std::string::npos) return true;
    return false;
}

// The settings page with the export row.
void showTransferRow(Scene& s) {
    s.ok("tap settingsButton");
    ASSERT_EQ(s.screen(), "settings");
    // The row may be some pages on, so this turns pages until the button is there. The bound of
    // four ends the loop when it never comes, and the check after it then fails. A failed ASSERT
    // leaves this helper only, not the test that called it.
    for (int page = 0; page < 4 && count(s, "exportButton") == 0; ++page) s.ok("tap moreButton");
    ASSERT_EQ(count(s, "exportButton"), 1);
    s.ok("frames 1");
}

// Every key of the table the file holds, as the file holds it; the closing
// time, which moves every second, apart.
std::map<std::string, std::string> keysOnDisk(Scene& s, bool withCloseTime = false) {
    // A key the file lacks gets no entry rather than an empty one, so a key that appears or
    // vanishes makes two maps differ. Entries of the file that are not in the table are not seen
    // here.
    std::map<std::string, std::string> out;
    for (const SaveKey& k : save::keys())
        if (auto v = s.ini(std::string(k.section), std::string(k.key)))
            out[std::string(k.section) + " / " + std::string(k.key)] = *v;
    if (!withCloseTime) out.erase("time / closetime");
    return out;
}

struct Exported {
    std::string path, file, code;
    std::map<std::string, std::string> keys;
};

// The scene ends with this function, so all that the tests need is copied into the result. The
// checks are EXPECTs because an ASSERT can only be used in a function that returns nothing; a
// failed export gives an empty code, which the callers look for first.
Exported exportFrom(PlatformKind platform) {
    Scene s(on(platform, Seasoned));
    s.startUp();
    showTransferRow(s);
    s.ok("tap exportButton");
    s.ok("frames 1");
    const json e = s.ok("exported");
    EXPECT_TRUE(e["file"].is_object()) << "a file is given";
    EXPECT_TRUE(e["clipboard"].is_string()) << "the code is on the clipboard";
    // The EXPECTs above let the run go on, and turning a null into a string would throw, so the
    // function leaves here.
    if (!e["file"].is_object() || !e["clipboard"].is_string()) return {};
    Exported out{e["file"]["path"], readFile(e["file"]["path"].get<std::string>()), e["clipboard"],
                 keysOnDisk(s, true)};
    EXPECT_TRUE(shows(s, "Saved as /"));
    EXPECT_TRUE(shows(s, std::filesystem::path(out.path).filename().string())) << "the file's name is shown whole";
    EXPECT_TRUE(shows(s, "The code is on the clipboard."));
    EXPECT_EQ(std::filesystem::path(out.path).parent_path(), s.dataDir() / "exports");
    return out;
}

TEST(SaveTransfer, ExportThenImportBringsBackEveryKeyOfTheSave) {
    const Exported e = exportFrom(PlatformKind::Desktop);
    ASSERT_FALSE(e.code.empty());
    EXPECT_EQ(e.file, e.code + "\n") << "the file holds the code";
    EXPECT_EQ(e.code.rfind("EDGEWRIGHT1.", 0), 0u);
    // A key missing from the export's save would be missing from both sides of the final
    // comparison and pass unnoticed. These four are checked by name so that it covers them;
    // justrevived is not in the fixture's text, so the game must have written it.
    for (const char* key : {"game / justrevived", "game / creditedpurchase", "Save / Desc", "client1_2 / grade"})
        EXPECT_TRUE(e.keys.count(key)) << key << " is in the fixture's save";

    struct Route {
        const char* what;
        PlatformKind platform;
        std::vector<std::string> commands;
    };
    // FILE stands for a path known only once the route's own scene has its data folder; the loop
    // below puts it in.
    const Route routes[] = {
        {"a file dropped on the desktop", PlatformKind::Desktop, {"import FILE"}},
        {"a code pasted on a phone", PlatformKind::Android, {"import code " + e.code}},
        {"the desktop's clipboard", PlatformKind::Desktop, {"clipboard put " + e.code, "tap importButton", "frames 1"}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        // A new player's forge takes it, the clients of a market the export never saw dropped.
        Scene s(on(r.platform, "[game]\ntutorial=22\n[client3_1]\ntype=1\nmaterial=1\ngrade=1\n"));
        s.startUp();
        showTransferRow(s);
        const auto before = keysOnDisk(s);
        const auto dropped = s.dataDir() / "from-another-machine.txt";
        // Binary mode keeps the file's bytes, its closing newline included, as the export wrote
        // them.
        std::ofstream(dropped, std::ios::binary) << e.file;
        for (const std::string& c : r.commands) s.ok(c == "import FILE" ? "import " + dropped.string() : c);
        s.ok("frames 1");
        ASSERT_EQ(count(s, "importConfirmBox"), 1);
        EXPECT_TRUE(shows(s, "This save has 98765 Renown,"));
        // The fixture has eight entries under unlocks and the box says 6, so not every entry of
        // that section counts as an unlock.
        EXPECT_TRUE(shows(s, "4321 gold and 6 of 33 unlocks."));
        EXPECT_EQ(keysOnDisk(s), before) << "nothing is written before the confirmation";
        // Read at the last moment before the tap: the closing time moves each second, and the kept
        // copy is compared byte for byte.
        const std::string kept = readFile(s.configPath());
        s.ok("tap importConfirmButton");
        s.ok("seconds 3");
        ASSERT_EQ(s.screen(), "smith") << "the game starts again on the imported save";
        EXPECT_EQ(s.num("Renown"), 98765);
        EXPECT_EQ(s.text("CurrentWeaponType"), "rapier");
        EXPECT_EQ(readFile(s.dataDir() / "config.ini.before-import"), kept) << "the replaced save is kept";

        std::map<std::string, std::string> after = keysOnDisk(s, true);
        // A copy, since the closing time is erased from it and the next route needs the exported
        // keys again.
        std::map<std::string, std::string> expected = e.keys;
        // Indexing a missing key gives an empty text, so this also fails if neither save has a
        // closing time.
        EXPECT_NE(after["time / closetime"], expected["time / closetime"]) << "the closing time is the import's";
        after.erase("time / closetime");
        expected.erase("time / closetime");
        // The maps must match both ways: a client3_1 key left over from the replaced save would be
        // one entry too many.
        EXPECT_EQ(after, expected);
    }
}

TEST(SaveTransfer, CancelAtTheConfirmationChangesNothing) {
    const Exported e = exportFrom(PlatformKind::Desktop);
    Scene s(on(PlatformKind::Desktop, "[game]\ntutorial=22\n"));
    s.startUp();
    showTransferRow(s);
    const auto before = keysOnDisk(s);
    s.ok("import code " + e.code);
    ASSERT_EQ(count(s, "importConfirmBox"), 1);
    s.ok("tap cancelButton");
    s.ok("seconds 2");
    EXPECT_EQ(count(s, "importConfirmBox"), 0);
    EXPECT_EQ(s.screen(), "settings");
    // Two seconds have passed since the first reading, which is why the closing time is left out
    // of both.
    EXPECT_EQ(keysOnDisk(s), before);
    EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "config.ini.before-import"));
}

TEST(SaveTransfer, ADamagedOrForeignSaveIsRefusedAndChangesNothing) {
    const Exported e = exportFrom(PlatformKind::Desktop);
    ASSERT_GT(e.code.size(), 40u);
    std::string flipped = e.code;
    // With the 12 characters of the prefix, a sum of eight and its dot, the body starts at index
    // 21, so index 30 changes the body and not the sum. Choosing between A and B makes sure the
    // letter really changes; the size check above keeps the index in range.
    flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
    // The search starts at 12, just past the prefix's own dot, and so finds the dot that ends the
    // sum.
    const std::string body = e.code.substr(e.code.find('.', 12) + 1);
    const std::string wrongSum = std::string("EDGEWRIGHT1.00000000.") + body;
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The rows made with encode carry a sum that fits their text, so they get past that check and
    // are refused for what they hold. The answer depends on how far a code gets: a gold of "lots"
    // sits under a known key, so that key is named, while the unknown key cheat makes the whole
    // text no save.
    const Case cases[] = {
        {"one letter changed", flipped, "This save is damaged"},
        {"cut short", e.code.substr(0, e.code.size() / 2), "This save is damaged"},
        {"a wrong sum", wrongSum, "This save is damaged"},
        {"not base64", "EDGEWRIGHT1.12345678.not*base64", "This save is damaged"},
        {"sound JSON that is no object", transfer::encode("[1,2,3]"), "This save is damaged"},
        {"plain text", "hello smith", "This is not a save"},
        {"another game's code", "OTHERGAME1.1a2b3c4d.eyJ9", "This is not a save"},
        {"a key the save does not have", transfer::encode(R"({"game":{"tutorial":22,"cheat":1}})"),
         "This is not a save"},
        {"a section that is no section", transfer::encode(R"({"game":5})"), "This is not a save"},
        {"a metal no one knows", transfer::encode(R"({"resources":{"gold":5},"weapon":{"material":"cheese"}})"),
         "weapon / material is wrong."},
        {"a text for a number", transfer::encode(R"({"resources":{"gold":"lots"}})"), "resources / gold is wrong."},
        {"a number for a text", transfer::encode(R"({"weapon":{"type":3}})"), "weapon / type is wrong."},
        {"a last cloud payload that is no payload", transfer::encode(R"({"Save":{"Desc":"{not json"}})"),
         "Save / Desc is wrong."},
    };
    for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Android}) {
        Scene s(on(platform, Seasoned));
        s.startUp();
        // The apprentice's greeting would otherwise come up between two cases.
        s.untilSteady();
        showTransferRow(s);
        // Taken once for all the cases, so each refusal is measured against the same save, and a
        // change left by one case cannot become the next one's starting point.
        const auto before = keysOnDisk(s);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(platformKindName(platform)) + ": " + c.what);
            s.ok("import code " + c.text);
            EXPECT_EQ(count(s, "importConfirmBox"), 0);
            EXPECT_TRUE(shows(s, c.message)) << texts(s).back();
            EXPECT_TRUE(shows(s, "Nothing was changed."));
            // The message has to be closed before the next case, which starts from the settings
            // page again.
            s.ok("tap okButton");
            s.ok("frames 2");
            EXPECT_EQ(s.screen(), "settings");
            EXPECT_EQ(keysOnDisk(s), before);
            EXPECT_FALSE(std::filesystem::exists(s.dataDir() / "config.ini.before-import"));
        }
        // A foreign file dropped is refused as a code is.
        const auto dropped = s.dataDir() / "picture.png";
        // The length 8 covers the whole literal, and the zeros need the count form of the
        // constructor because a plain literal would end at the first one. The importer thus meets
        // a file of 5008 bytes, nearly all of them zero.
        std::ofstream(dropped, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, '\0');
        s.ok("import " + dropped.string());
        EXPECT_TRUE(shows(s, "This is not a save"));
        s.ok("tap okButton");
        EXPECT_EQ(keysOnDisk(s), before);
    }
}

TEST(SaveTransfer, TheClipboardRefusingOrEmptyIsSaidAndTheFileStillKept) {
    Scene s(on(PlatformKind::Desktop, Seasoned));
    s.startUp();
    showTransferRow(s);
    EXPECT_TRUE(shows(s, "or drop a save file here."));
    // The first round has a clipboard that may be read but was given no code, the second one that
    // refuses. The player gets the same message for both.
    for (const char* setUp : {"clipboard allow", "clipboard refuse"}) {
        SCOPED_TRACE(setUp);
        s.ok(setUp);
        s.ok("tap importButton");
        s.ok("frames 1");
        EXPECT_TRUE(shows(s, "There is no save code"));
        s.ok("tap okButton");
    }
    // The loop's last round left the clipboard refusing already; setting it again keeps the export
    // part independent of the order of those rounds.
    s.ok("clipboard refuse");
    s.ok("tap exportButton");
    s.ok("frames 1");
    const json e = s.ok("exported");
    // A refused clipboard is reported as null while the file is still an object: the one way out
    // failing does not stop the other.
    EXPECT_TRUE(e["clipboard"].is_null());
    ASSERT_TRUE(e["file"].is_object());
    EXPECT_TRUE(shows(s, "The clipboard refused the code; keep the file."));
}

}  // namespace
}  // namespace ew
