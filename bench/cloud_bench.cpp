// The cloud payload: building it from the save file and writing it out (every
// synchronise reply that uploads), and reading a reply, sound or hostile.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_saves.h"
#include "core/cloud_payload.h"
#include "core/game_state.h"
#include "core/save_file.h"
#include "platform/ini_store.h"

namespace {

// A played save: the anvil's weapon and all twenty clients made.
std::string playedSave() {
    std::string ini = ew::bench::GreatswordSave;
    for (int m = 1; m <= 5; ++m)
        for (int p = 1; p <= 4; ++p)
            ini += "[client" + std::to_string(m) + "_" + std::to_string(p) + "]\ntype=3\nmaterial=4\ngrade=5\n";
    return ini;
}

void BM_BuildAndSerialisePayload(benchmark::State& state) {
    ew::bench::SaveFolder folder(playedSave());
    ew::IniStore store(folder.path());
    ew::SaveFile file(store);
    ew::GameState gs;
    for (auto _ : state) {
        const ew::SaveFile::Batch b = file.batch(gs);
        benchmark::DoNotOptimize(ew::cloud::serialise(ew::cloud::payloadFromFile(b)));
    }
}
BENCHMARK(BM_BuildAndSerialisePayload);

void BM_ReadReply(benchmark::State& state) {
    ew::bench::SaveFolder folder(playedSave());
    ew::IniStore store(folder.path());
    ew::SaveFile file(store);
    ew::GameState gs;
    std::string text;
    {
        const ew::SaveFile::Batch b = file.batch(gs);
        text = ew::cloud::serialise(ew::cloud::payloadFromFile(b));
    }
    for (auto _ : state) benchmark::DoNotOptimize(ew::cloud::read(text, 20270105120000));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadReply);

// Near the largest text still read (64 KB): keys the table does not know.
void BM_ReadHostileReply(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; text.size() < 62 * 1024; ++i) text += "\"junk" + std::to_string(i) + "\":[1,{\"a\":\"b\"}],";
    text += "\"renown\":5}";
    for (auto _ : state) benchmark::DoNotOptimize(ew::cloud::read(text, 20270105120000));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadHostileReply);

}  // namespace
