/*
 * Plays the bot once per seed in forked child processes and collects one SeedResult for each. A
 * child turns its BotRun into a SeedResult with `summarise`, writes it with `serialise` to the
 * seed's own text file and exits. The parent shares no memory with its children, so those files
 * are the only way results come back. Once the last child has been reaped, the parent reads the
 * files in seed order through `parseResult`. The writer and the reader must therefore change
 * together, tag by tag and field by field.
 */
#include "tests/play/seeds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace ew::play {

namespace {

// The fields are separated by spaces and read back with >>, so a flag must be one word without
// blanks.
void writeMark(std::ostream& o, const char* tag, const UnlockMark& m) {
    o << tag << " " << m.flag << " " << m.seconds << " " << m.taps << " " << m.sales << " " << m.frames << "\n";
}

UnlockMark readMark(std::istream& in) {
    UnlockMark m;
    in >> m.flag >> m.seconds >> m.taps >> m.sales >> m.frames;
    return m;
}

// A result is stored as lines, and a stall's fields are split at tabs. Free text loses both
// characters here, otherwise a multi-line failure message would be read back as extra records.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\t', ' ');
    return s;
}

}  // namespace

SeedResult summarise(const BotRun& run, std::uint64_t seed) {
    SeedResult r;
    r.seed = seed;
    r.finished = run.finished;
    r.gameSeconds = run.gameSeconds;
    // Frames count as sixtieths of a second: 3600 frames are 60 seconds of play.
    r.playSeconds = run.counters.frames / 60.0;
    r.taps = run.counters.taps;
    r.sales = run.counters.sales;
    r.revivedAt = run.revivedAt;
    r.unlocks = run.unlocks;
    r.secondUnlocks = run.secondUnlocks;
    r.stalls = run.stalls;
    // Deeds that differ only in detail are merged before counting. The map also sorts them by
    // name, so the order does not depend on when each was first done.
    std::map<std::string, int> counts;
    for (const Player::Deed& d : run.deeds) {
        std::string what = d.what;
        // "bought " is 7 characters long, so what[7] is the first character after it. A digit
        // there means a quantity: "bought 12 ..." is counted as "bought bars", while "bought a
        // stone enhancement" keeps its own name.
        if (what.rfind("bought ", 0) == 0 && std::isdigit(static_cast<unsigned char>(what[7]))) what = "bought bars";
        if (what.rfind("smelted ", 0) == 0) what = "smelted ore";
        ++counts[what];
    }
    r.deeds.assign(counts.begin(), counts.end());
    std::map<std::string, SeedResult::Waited> waits;
    for (const Player::Wait& w : run.waits) {
        std::string why;  // "a grade 5 weapon" and "a grade 6 weapon" are one reason
        // A run of digits becomes a single N: in "a grade 12 weapon" the 1 adds N and the 2 adds
        // nothing, as the text already ends in N.
        for (char c : w.why)
            if (!std::isdigit(static_cast<unsigned char>(c))) why += c;
            else if (why.empty() || why.back() != 'N') why += 'N';
        SeedResult::Waited& into = waits[why];
        into.why = why;
        ++into.times;
        into.seconds += w.seconds;
    }
    for (const auto& [why, w] : waits) r.waits.push_back(w);
    return r;
}

std::string serialise(const SeedResult& r) {
    std::ostringstream o;
    // 17 significant digits are enough for a double to read back as exactly the same value.
    o.precision(17);
    o << "seed " << r.seed << "\nfinished " << r.finished << "\n";
    if (!r.failure.empty()) o << "failure " << oneLine(r.failure) << "\n";
    o << "totals " << r.gameSeconds << " " << r.playSeconds << " " << r.taps << " " << r.sales << " " << r.revivedAt
      << "\n";
    for (const UnlockMark& m : r.unlocks) writeMark(o, "unlock", m);
    for (const UnlockMark& m : r.secondUnlocks) writeMark(o, "second", m);
    for (const Stall& s : r.stalls)
        o << "stall " << oneLine(s.why) << "\t" << oneLine(s.state) << "\t" << oneLine(s.tried) << "\t"
          << oneLine(s.replay) << "\n";
    for (const auto& [what, n] : r.deeds) o << "deed " << n << " " << oneLine(what) << "\n";
    for (const SeedResult::Waited& w : r.waits) o << "wait " << w.times << " " << w.seconds << " " << oneLine(w.why) << "\n";
    return o.str();
}

SeedResult parseResult(const std::string& text) {
    SeedResult r;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        std::string rest;
        // `rest` is the text after the tag and its one space, with its inner spaces kept. >> would
        // stop at the first blank, so failure and stall texts are taken from here.
        if (line.size() > tag.size() + 1) rest = line.substr(tag.size() + 1);
        if (tag == "seed") in >> r.seed;
        else if (tag == "finished") in >> r.finished;
        else if (tag == "failure") r.failure = rest;
        else if (tag == "totals") in >> r.gameSeconds >> r.playSeconds >> r.taps >> r.sales >> r.revivedAt;
        else if (tag == "unlock") r.unlocks.push_back(readMark(in));
        else if (tag == "second") r.secondUnlocks.push_back(readMark(in));
        else if (tag == "stall") {
            Stall s;
            std::istringstream parts(rest);
            std::getline(parts, s.why, '\t');
            std::getline(parts, s.state, '\t');
            std::getline(parts, s.tried, '\t');
            std::getline(parts, s.replay, '\t');
            r.stalls.push_back(s);
        } else if (tag == "deed") {
            int n = 0;
            in >> n;
            std::string what;
            std::getline(in, what);
            // >> stops right after the number, so the text still begins with the separating space:
            // "deed 12 renewed" leaves " renewed". The empty check keeps substr(1) from throwing
            // on a line cut short.
            r.deeds.emplace_back(what.empty() ? what : what.substr(1), n);
        } else if (tag == "wait") {
            SeedResult::Waited w;
            in >> w.times >> w.seconds;
            std::getline(in, w.why);
            if (!w.why.empty()) w.why = w.why.substr(1);
            r.waits.push_back(w);
        }
    }
    return r;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For p = 90 and 11 values the rank is ceil(9.9) = 10, which is index 9 after sorting. The
    // clamp lifts rank 0, from p = 0, to the first value.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::vector<SeedResult> playSeeds(const BotOptions& base, int count, int jobs,
                                  const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    std::map<pid_t, int> running;
    auto file = [&](int seed) { return scratch / ("seed-" + std::to_string(seed) + ".txt"); };
    // Waits for whichever child ends first, which frees one place among the jobs.
    auto reap = [&] {
        int status = 0;
        const pid_t done = wait(&status);
        if (done > 0) running.erase(done);
    };
    for (int seed = 1; seed <= count; ++seed) {
        while (static_cast<int>(running.size()) >= std::max(1, jobs)) reap();
        // A child inherits a copy of the output buffer. Text left in it at the fork could be
        // printed twice.
        std::cout.flush();
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("could not start the process for a seed");
        if (child == 0) {
            SeedResult r;
            r.seed = static_cast<std::uint64_t>(seed);
            try {
                BotOptions o = base;
                o.seed = r.seed;
                r = summarise(playthrough(o), r.seed);
            } catch (const std::exception& e) {
                // The exception came before `r` was assigned, so the result holds just the seed
                // and the reason. It is still written, and the other seeds play on.
                r.failure = e.what();
            }
            std::ofstream(file(seed)) << serialise(r);
            std::cout << "seed " << seed << ": " << r.unlocks.size() << " unlocks"
                      << (r.revivedAt >= 0 ? ", revived" : "") << (r.finished ? ", done" : ", stopped") << ", "
                      << r.sales << " sales" << (r.failure.empty() ? "" : ", FAILED: " + r.failure) << std::endl;
            // Leaves without running the exit handlers or flushing the streams copied from the
            // parent. The child must not return into the loop either, or it would start seeds of
            // its own.
            _exit(0);
        }
        running[child] = seed;
    }
    while (!running.empty()) reap();
    std::vector<SeedResult> results;
    for (int seed = 1; seed <= count; ++seed) {
        std::ifstream in(file(seed));
        std::stringstream text;
        text << in.rdbuf();
        SeedResult r = parseResult(text.str());
        // Seeds start at 1, so 0 can only mean that no seed line was read, as when the file is
        // absent or empty.
        if (r.seed == 0) {
            r.seed = static_cast<std::uint64_t>(seed);
            r.failure = "its process ended without a result";
        }
        results.push_back(r);
    }
    return results;
}

}  // namespace ew::play
