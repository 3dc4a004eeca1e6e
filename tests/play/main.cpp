// `make playthrough` and `make monkey`: the bot's whole game with its balance
// report, and the monkey's long run from every starting save.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "forge/grade_display.h"
#include "tests/play/monkey.h"
#include "tests/play/report.h"
#include "tests/play/seeds.h"

namespace {

// Exit status 2 marks a bad command line, apart from the 1 that a failed run gives; main returns
// it as the process status.
int usage() {
    std::cerr << "usage: edgewright-play playthrough [REPORT_DIR [SEEDS [JOBS [SCRATCH_DIR]]]]\n"
                 "       edgewright-play monkey ACTIONS_PER_START [SEED]\n"
                 "       edgewright-play replay FAILURE_FILE\n";
    return 2;
}

// Seeds 1..count, `jobs` at a time; the report and its chart in `dir`, the
// stalls' replays and the seeds' summaries in `scratch`.
int playthrough(const std::filesystem::path& dir, int count, int jobs, const std::filesystem::path& scratch) {
    ew::play::BotOptions options;
    options.secondGame = true;
    options.replayDir = scratch.string();
    // The steady clock, because a change of the system's time during a long run must not bend the
    // elapsed seconds.
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<ew::play::SeedResult> seeds = ew::play::playSeeds(options, count, jobs, scratch);
    // Has to come before the chart and the report, since an output file stream does not create
    // missing folders. A folder that already exists is no error.
    std::filesystem::create_directories(dir);
    std::string why;
    // The chart goes first: if it cannot be written, the function leaves here and an earlier
    // balance.md stays as it was.
    if (!ew::play::writeChart(seeds, dir / "balance.png", &why)) {
        std::cerr << "the chart: " << why << "\n";
        return 1;
    }
    // This file may be absent. The stream then yields nothing, firstBot stays empty, and
    // reportMarkdown leaves out its section on the earlier bot.
    std::ifstream earlier(dir / "balance-first-bot.csv");
    std::stringstream firstBot;
    firstBot << earlier.rdbuf();
    // The stream is a temporary, so the report is flushed and closed by the end of this statement.
    // The chart is named without its folder because both files lie side by side in `dir`.
    std::ofstream(dir / "balance.md") << ew::play::reportMarkdown(seeds, options, "balance.png", firstBot.str());
    int failed = 0;
    // Only a failure text counts against the run; the list of stalls is not consulted, so the exit
    // status does not speak of them.
    for (const ew::play::SeedResult& s : seeds) failed += s.failure.empty() ? 0 : 1;
    std::cout << count << " seeds in " << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()
              << " s; report in " << (dir / "balance.md") << "\n";
    return failed ? 1 : 0;
}

// A failure file played again, the restarts included; then what the screen shows.
int replay(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    ew::test::SceneOptions options;
    std::string config;
    for (std::string l; std::getline(in, l);) {
        // Undoes what Player's constructor does to the log: the prefix is 14 characters long, and
        // getline took the line break that is put back here.
        if (l.rfind("# config.ini: ", 0) == 0) config += l.substr(14) + "\n";
        else if (auto at = l.find(": clock "); l.rfind("# ", 0) == 0 && at != std::string::npos && lines.empty()) {
            options.clock = l.substr(at + 8, l.find(',', at) - at - 8);
            options.seed = std::stoull(l.substr(l.rfind(' ') + 1));
            lines.push_back("#");
        } else lines.push_back(l);
    }
    // Left unset when the file held no config lines, so that Player sees no config text at all and
    // not an empty one.
    if (!config.empty()) options.configIni = config;
    // The name gives a failure met here its own file, play-failure-replay.txt.
    ew::play::Player p(options, "replay");
    try {
        // Files written before the start-up frames were kept begin on the anvil.
        const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] != '#'; });
        // Player::startUp sends "frames 1" until the anvil shows, so a log that kept its start-up
        // has that as its first command. Running startUp for such a log too would put extra frames
        // before every later command.
        if (first != lines.end() && *first != "frames 1") p.startUp();
        for (const std::string& l : lines) {
            // Compared before the test for '#', because RestartLine itself begins with one and
            // would be skipped as a remark. The other lines go through attempt, not send: a touch
            // the driver refused was logged as well, and its refusal must not end the replay.
            if (l == ew::play::Player::RestartLine) p.restartProcess();
            else if (!l.empty() && l[0] != '#') p.attempt(l);
        }
    } catch (const ew::play::Failure& f) {
        // Caught here and not in main, so that the state at the moment of failure is still printed
        // below. The function returns 0 whether or not the failure came again.
        std::cout << "again: " << f.what() << "\n";
    }
    std::cout << "screen " << p.screen() << ", box lines \"" << p.gs().OKBoxText1 << "\" \"" << p.gs().OKBoxText2
              << "\" \"" << p.gs().OKBoxText3 << "\", page \"" << p.gs().TutorialText << "\"\n";
    for (ew::Object* o : p.rt().objects())
        std::cout << "  " << o->kind() << " at " << o->x << "," << o->y << " size " << o->w << "x" << o->h
                  << (o->Active ? "" : " asleep") << (o->visible ? "" : " hidden") << "\n";
    const ew::GameState& s = p.gs();
    std::cout << "weapon " << s.CurrentWeaponType << " " << s.CurrentWeaponMaterial << " grade " << s.Grade << " sharp "
              << s.Sharp << " edges maxed " << s.EdgesMaxed << " of " << s.Edges << ", apprentice sharp "
              << s.ApprenticeSharp << "\n";
    // The grade display is not on every screen; a null pointer skips the line.
    if (auto* g = p.rt().firstOf<ew::GradeDisplay>())
        std::cout << "grade display: ready " << g->UpgradeReady << ", apprentice at work " << g->ApprenticeWIP
                  << ", shown " << g->ShowGrade << "\n";
    for (ew::Object* o : p.rt().keptObjects("smith")) std::cout << "  kept on the anvil: " << o->kind() << "\n";
    return 0;
}

int monkey(long actions, std::uint64_t seed) {
    using ew::play::Start;
    // Each start gets the same seed and the same number of actions. A Failure is not caught in the
    // loop, so it also ends the starts still to come.
    for (Start start : {Start::NewPlayer, Start::MidGame, Start::AllUnlocked}) {
        const auto t0 = std::chrono::steady_clock::now();
        ew::play::MonkeyOptions o;
        o.start = start;
        o.actions = actions;
        o.seed = seed;
        const ew::play::MonkeyRun run = ew::play::monkey(o);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::cout << ew::play::startName(start) << ": " << run.actions << " actions, " << run.counters.frames
                  << " frames, " << run.boxesClosed << " boxes closed, " << run.pauses << " returns, "
                  << run.relaunches << " restarts, " << wall << " s; actions by screen:";
        for (const auto& [screen, n] : run.screens) std::cout << " " << screen << " " << n;
        // endl flushes, so each start's line is out before the next long run begins.
        std::cout << std::endl;
    }
    return 0;
}

}  // namespace

// Exit status 0 is a finished run, 1 a failure and 2 a command line that was not understood. A
// Failure that leaves one of the modes ends here with its reason on the error stream.
int main(int argc, char** argv) {
    try {
        const std::string what = argc > 1 ? argv[1] : "";
        if (what == "playthrough")
            return playthrough(argc > 2 ? argv[2] : "docs", argc > 3 ? std::atoi(argv[3]) : 1,
                               argc > 4 ? std::atoi(argv[4]) : 1, argc > 5 ? argv[5] : "build/play");
        // Without the file name this falls through to the usage text, as monkey does without its
        // count of actions.
        if (what == "replay" && argc > 2) return replay(argv[2]);
        if (what == "monkey" && argc > 2)
            return monkey(std::atol(argv[2]), argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
        return usage();
    } catch (const ew::play::Failure& f) {
        std::cerr << "FAILED: " << f.what() << "\n";
        return 1;
    }
}
