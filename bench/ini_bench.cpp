/*
 * Times IniStore's cycle of open, access and close on a file of 200 keys, with a changing value, a
 * repeated one, a file rewritten between passes, and a makeDurable() after each write. Each
 * benchmark builds its own Folder, whose constructor fills the file through a separate store and
 * closes it before the timed store is made. The timed store is declared after the folder and so is
 * gone before the folder is deleted.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/ini_store.h"

namespace {

namespace fs = std::filesystem;

// A folder holding a config.ini of 200 keys, removed at the end of the run.
class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("ew-ini-bench-" + std::to_string(::getpid()))) {
        // Clears anything left by an earlier process that had the same id.
        fs::remove_all(path_);
        fs::create_directories(path_);
        ew::IniStore store(path_);
        store.open("config.ini");
        for (int i = 0; i < 200; ++i) {
            // Twenty keys to a section, which puts key100 in section5 and key198 in section9,
            // where the benchmarks look for them; even keys hold numbers.
            std::string section = "section" + std::to_string(i / 20);
            if (i % 2 == 0) store.writeNumber(section, "key" + std::to_string(i), 20261223040450.0 + i);
            else store.writeText(section, "key" + std::to_string(i), "some text " + std::to_string(i));
        }
        store.close();
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_PersistChanged(benchmark::State& state) {
    Folder folder;
    ew::IniStore store(folder.path());
    double value = 0;
    for (auto _ : state) {
        store.open("config.ini");
        // Counting up from 1 means no pass writes the value already stored.
        store.writeNumber("section5", "key100", ++value);
        benchmark::DoNotOptimize(store.close());
    }
}
BENCHMARK(BM_PersistChanged);

void BM_PersistUnchanged(benchmark::State& state) {
    Folder folder;
    ew::IniStore store(folder.path());
    for (auto _ : state) {
        store.open("config.ini");
        // The first pass replaces the folder's number; from the second on, the value is the one
        // already there.
        store.writeNumber("section5", "key100", 1.5);
        benchmark::DoNotOptimize(store.close());
    }
}
BENCHMARK(BM_PersistUnchanged);

// The cost of an open that finds the file changed by someone else.
void BM_OpenAfterOutsideChange(benchmark::State& state) {
    Folder folder;
    ew::IniStore store(folder.path());
    const std::string text = ew::readWholeFile(folder.path() / "config.ini").value_or("");
    for (auto _ : state) {
        // The rewrite is kept out of the timing, leaving the store's open, read and close.
        state.PauseTiming();
        ew::writeFileAtomically(folder.path() / "config.ini", text);
        state.ResumeTiming();
        store.open("config.ini");
        benchmark::DoNotOptimize(store.readNumber("section9", "key198", 0));
        store.close();
    }
}
BENCHMARK(BM_OpenAfterOutsideChange);

// The pause signal after a write: the file and its folder reach the disk.
void BM_PersistThenMakeDurable(benchmark::State& state) {
    Folder folder;
    ew::IniStore store(folder.path());
    double value = 0;
    for (auto _ : state) {
        store.open("config.ini");
        store.writeNumber("section5", "key100", ++value);
        store.close();
        store.makeDurable();
    }
}
BENCHMARK(BM_PersistThenMakeDurable)->Unit(benchmark::kMicrosecond);

}  // namespace
