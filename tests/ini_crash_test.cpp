#include "platform/ini_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_seal.h"

namespace ew {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 6;

// Every close writes all keys with the same counter, and a long text so that
// a write takes long enough to be cut by the kill now and then.
void writeRound(IniStore& store, double counter) {
    for (int k = 0; k < kKeys; ++k) store.writeNumber("counter", "k" + std::to_string(k), counter);
    store.writeText("pad", "text", std::string(16 * 1024, 'p') + "\n" + IniStore::formatNumber(counter));
}

// What a close holding this counter writes, between the lines of its seal.
std::string fileFor(double counter, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    IniStore store(scratch);
    store.open("config.ini");
    writeRound(store, counter);
    store.close();
    return std::string(seal::bodyOf(readWholeFile(scratch / "config.ini").value_or("")));
}

// Tells the parent through ready once the stream of writes is under way.
[[noreturn]] void writeForever(const fs::path& folder, int ready) {
    IniStore store(folder);
    for (bool first = true;; first = false) {
        store.open("config.ini");
        writeRound(store, store.readNumber("counter", "k0", 0) + 1);
        store.close();
        if (first) (void)!::write(ready, "w", 1);
    }
}

TEST(IniCrashTest, KillDuringWritesLeavesTheLastClosedFileOrTheOneBefore) {
    const fs::path base = fs::temp_directory_path() / ("ew-ini-crash-" + std::to_string(::getpid()));
    const fs::path folder = base / "data";
    fs::remove_all(base);
    fs::create_directories(folder);
    {
        IniStore store(folder);
        ASSERT_TRUE(store.open("config.ini"));
        writeRound(store, 0);
        ASSERT_TRUE(store.close());
    }

    const int delaysUs[] = {0, 20, 50, 100, 200, 350, 500, 800, 1200, 2000};
    double last = 0;
    for (int round = 0; round < 5 * static_cast<int>(std::size(delaysUs)); ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(folder, ready[1]);
        char byte = 0;
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delaysUs[round % std::size(delaysUs)]));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        IniStore store(folder);
        ASSERT_TRUE(store.open("config.ini"));
        double counter = store.readNumber("counter", "k0", -1);
        store.close();
        SCOPED_TRACE("round " + std::to_string(round) + ", counter " + IniStore::formatNumber(counter));
        // Whole, and exactly as one close wrote it: every key holds that close's counter.
        const std::string text = readWholeFile(folder / "config.ini").value_or("<unreadable>");
        EXPECT_EQ(seal::check(text).state, seal::State::Whole);
        EXPECT_EQ(seal::bodyOf(text), fileFor(counter, base / "scratch"));
        // Never older than what an earlier round found.
        EXPECT_GE(counter, last);
        last = counter;
    }

    // Whatever temporary file a kill left is gone once the store opens the file.
    IniStore store(folder);
    ASSERT_TRUE(store.open("config.ini"));
    store.close();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"config.ini", "config.ini.good"}));
    fs::remove_all(base);
}

}  // namespace
}  // namespace ew
