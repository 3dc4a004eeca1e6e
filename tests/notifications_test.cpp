/*
 * Runs one set of schedule, list and cancel checks against both the in-memory and the file-backed
 * store, then tests the file-backed one alone for reloads, write timing and damaged input. Each
 * test gets its own folder, made before it and removed after it, and the file tests share one
 * notifications.json inside it. What counts as written is what a second FileNotifications on the
 * same path reads back, often while the first is still in use.
 */
#include "platform/notifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

namespace ew {
namespace {

namespace fs = std::filesystem;

// Keeps the order and the duplicates of pending(), so comparing with a list checks order and
// number as well as presence.
std::vector<std::string> tags(const Notifications& n) {
    std::vector<std::string> out;
    for (const Notification& p : n.pending()) out.push_back(p.tag);
    return out;
}

// Replaces what the file held. Binary mode keeps bytes such as a NUL unchanged, and the temporary
// stream closes at the end of the statement, so the next reader finds the whole text.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder per test.
class NotificationsFolder : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process too: other checkouts on the machine run the same tests at the same time.
        std::string name = std::string("ew_notifications_") + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        // Names of parameterised tests contain slashes, as in "Kinds/NotificationsTest" and
        // "ScheduleEnumerateAndCancel/File", and each would otherwise start a subfolder.
        for (char& c : name)
            if (c == '/') c = '_';
        folder_ = fs::path(testing::TempDir()) / name;
        // A run that ended before its TearDown may have left a folder of this name, and its
        // reminders would be loaded as pending.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "notifications.json"; }

    fs::path folder_;
};

// The same behaviour from the memory and the file kinds.
class NotificationsTest : public NotificationsFolder, public testing::WithParamInterface<bool> {
protected:
    // The file does not exist yet in the fresh folder, so both kinds have to start empty.
    std::unique_ptr<Notifications> make() const {
        if (GetParam()) return std::make_unique<FileNotifications>(file());
        return std::make_unique<MemoryNotifications>();
    }
};

TEST_P(NotificationsTest, ScheduleEnumerateAndCancel) {
    auto n = make();
    const int a = n->schedule(20000.5, "Daily Bonus!", "Get a free Stone Bonus.", "daily1");
    const int b = n->schedule(20001.25, "Daily Bonus!", "Get a free Stone Bonus.", "daily2");
    const int c = n->schedule(20000.75, "The Furnace is done!", "Bars.", "furnace");
    EXPECT_GT(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    const std::vector<Notification> expected = {
        {a, "daily1", "Daily Bonus!", "Get a free Stone Bonus.", 20000.5},
        {b, "daily2", "Daily Bonus!", "Get a free Stone Bonus.", 20001.25},
        {c, "furnace", "The Furnace is done!", "Bars.", 20000.75},
    };
    // The order is that of scheduling, not of time: c is due at 20000.75, before b at 20001.25,
    // yet comes last.
    EXPECT_EQ(n->pending(), expected);

    n->cancel(b);
    // Cancelling a handle twice, or one that was never given out, must change nothing.
    n->cancel(b);
    n->cancel(12345);
    EXPECT_EQ(tags(*n), (std::vector<std::string>{"daily1", "furnace"}));
}

TEST_P(NotificationsTest, CancelTagRemovesEveryOneOfThatTagOnly) {
    auto n = make();
    // The tag sits first, in the middle and last, so the removal is tried at both ends of the list
    // as well as inside it.
    for (const char* tag : {"apprentice", "daily1", "apprentice", "furnace", "apprentice"})
        n->schedule(20000, "t", "x", tag);
    n->cancelTag("apprentice");
    EXPECT_EQ(tags(*n), (std::vector<std::string>{"daily1", "furnace"}));
    n->cancelTag("none such");
    EXPECT_EQ(tags(*n), (std::vector<std::string>{"daily1", "furnace"}));

    // Cancel then schedule, as the game reschedules: exactly one remains.
    for (int i = 0; i < 3; ++i) {
        n->cancelTag("furnace");
        n->schedule(20000 + i, "t", "x", "furnace");
    }
    EXPECT_EQ(tags(*n), (std::vector<std::string>{"daily1", "furnace"}));
}

TEST_P(NotificationsTest, CancellingWhileWalkingACopyIsSafe) {
    auto n = make();
    for (int i = 0; i < 10; ++i) n->schedule(20000 + i, "t", "x", i % 2 ? "odd" : "even");
    // Each cancel shrinks the store while the loop still walks the list, which works only if
    // pending() hands out a list apart from the store's own.
    for (const Notification& p : n->pending()) n->cancel(p.handle);
    EXPECT_TRUE(n->pending().empty());
}

// Bool() gives false and true; the names must match the choice in make(), where true is the file
// kind.
INSTANTIATE_TEST_SUITE_P(Kinds, NotificationsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "File" : "Memory";
                         });

class FileNotificationsTest : public NotificationsFolder {};

TEST_F(FileNotificationsTest, PendingOnesSurviveAReloadAndHandlesKeepIncreasing) {
    int last = 0;
    std::vector<Notification> before;
    {
        // The block destroys this instance before the file is opened again, as a restart would. No
        // flush is called, so the cancel has to reach the file by the end of the block.
        FileNotifications n(file());
        // The quotes, the line break and the long fraction must all come back exactly, since whole
        // entries are compared after the reload.
        n.schedule(20000.123456789012, "Daily Bonus!", "Get a free \"Stone\" Bonus.\n", "daily1");
        n.schedule(20001.5, "New weapon grade!", "Your apprentice", "apprentice");
        last = n.schedule(20002, "gone", "gone", "furnace");
        n.cancel(last);
        before = n.pending();
    }
    FileNotifications reloaded(file());
    EXPECT_EQ(reloaded.pending(), before);
    // The highest handle belonged to the cancelled reminder, so the next one cannot be worked out
    // from the entries left; the count itself has to be kept.
    EXPECT_GT(reloaded.schedule(20003, "t", "x", "furnace"), last);
}

// The file is flushed to the disk at each write, so the game's rescheduling
// of the same reminder every few seconds must not reach it: a new tag is
// written at once, any other change at the next flush, and a moment moved
// less than a minute not at all.
TEST_F(FileNotificationsTest, AReminderIsWrittenAtOnceWhenNewAndAtTheFlushWhenItChangesEnough) {
    // Adding one minute to zero gives the length of a minute in DateTime's own unit, so half of it
    // is 30 s and 1.5 times it is 90 s.
    const DateTime at = 20000.5, aMinute = datetime::addMinutes(0, 1);
    struct Case {
        const char* what;
        std::function<void(FileNotifications&)> change;
        // Both the result expected from flush() and whether the file changes with it.
        bool writtenAtFlush;
    };
    const Case cases[] = {
        {"moved 30 s", [&](FileNotifications& n) { n.cancelTag("furnace"); n.schedule(at + aMinute / 2, "Done!", "Bars.", "furnace"); }, false},
        {"moved 90 s", [&](FileNotifications& n) { n.cancelTag("furnace"); n.schedule(at + 1.5 * aMinute, "Done!", "Bars.", "furnace"); }, true},
        {"new words", [&](FileNotifications& n) { n.cancelTag("furnace"); n.schedule(at, "Done!", "Ingots.", "furnace"); }, true},
        {"cancelled", [&](FileNotifications& n) { n.cancelTag("furnace"); }, true},
    };
    // Reads through a new instance, so nothing n holds only in memory can show up. The list is
    // returned by value and outlives that instance.
    auto onDisk = [&] { return FileNotifications(file()).pending(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder. Without this the second case would start with the first
        // one's reminders, and neither tag would be new.
        fs::remove(file());
        FileNotifications n(file());
        n.schedule(at, "Done!", "Bars.", "furnace");
        const auto first = onDisk();
        ASSERT_EQ(first.size(), 1u) << "a reminder of a new tag is on the disk at once";
        n.schedule(at + aMinute, "Daily Bonus!", "Free.", "daily1");
        EXPECT_EQ(onDisk().size(), 2u) << "and so is the next new tag";
        const auto written = onDisk();
        c.change(n);
        EXPECT_EQ(onDisk(), written) << "nothing else is written before the flush";
        EXPECT_EQ(n.flush(), c.writtenAtFlush);
        // When the flush writes nothing, memory and disk differ on purpose: after the 30 s move n
        // holds the new moment and the file the old one, so the file is compared with its earlier
        // state.
        if (c.writtenAtFlush) EXPECT_EQ(onDisk(), n.pending());
        else EXPECT_EQ(onDisk(), written);
    }
}

TEST_F(FileNotificationsTest, ADamagedFileMeansNonePending) {
    std::string valid;
    {
        FileNotifications n(file());
        n.schedule(20000, "t", "x", "daily1");
    }
    {
        std::ifstream in(file(), std::ios::binary);
        valid.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Covers no JSON, cut-off JSON, a wrong type at the top or in a field, and a negative or far
    // too large count. The last entry passes its length because it starts with a NUL, at which a
    // plain literal would end.
    const std::string damaged[] = {
        "",
        "garbage",
        "{",
        "[]",
        "null",
        R"({"next":"x","pending":[]})",
        R"({"next":1,"pending":{}})",
        R"({"next":-4,"pending":[]})",
        R"({"next":1e30,"pending":[]})",
        valid.substr(0, valid.size() / 2),
        std::string("\0\xff\xfe{\x01", 5),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        writeText(file(), text);
        FileNotifications n(file());
        EXPECT_TRUE(n.pending().empty());
        // A damaged file must not block later use: the new reminder has to replace it and be
        // readable with the same handle.
        const int handle = n.schedule(20000, "t", "x", "daily2");
        FileNotifications again(file());
        ASSERT_EQ(again.pending().size(), 1u);
        EXPECT_EQ(again.pending()[0].handle, handle);
    }
}

TEST_F(FileNotificationsTest, ADamagedEntryIsDroppedAlone) {
    writeText(file(), R"({"next":9,"pending":[)"
                      R"({"handle":3,"tag":"daily1","title":"t","text":"x","at":20000.5},)"
                      R"({"handle":4,"tag":"daily2","title":"t","at":20001},)"
                      R"({"handle":5,"tag":"furnace","title":"t","text":"x","at":null},)"
                      R"({"handle":12,"tag":"furnace","title":"t","text":"x","at":20002}]})");
    FileNotifications n(file());
    EXPECT_EQ(tags(n), (std::vector<std::string>{"daily1", "furnace"}));
    // The stored count of 9 is behind the surviving handle 12, so the next handle is 12 + 1 = 13;
    // handing out 9 would in time lead to a second 12.
    EXPECT_EQ(n.schedule(20003, "t", "x", "apprentice"), 13);
}

TEST_F(FileNotificationsTest, TextsThatAreNotUtf8DoNotThrow) {
    FileNotifications n(file());
    EXPECT_NO_THROW(n.schedule(20000, "bad \xff\xfe title", "text", "daily1"));
    FileNotifications reloaded(file());
    // Only the tag is compared, so the title may come back altered, but the entry must not be
    // lost.
    ASSERT_EQ(reloaded.pending().size(), 1u);
    EXPECT_EQ(reloaded.pending()[0].tag, "daily1");
}

}  // namespace
}  // namespace ew
