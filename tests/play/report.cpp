#include "tests/play/report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace ew::play {

namespace {

std::string clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char out[48];
    if (s >= 86400)
        std::snprintf(out, sizeof out, "%ldd %02ld:%02ld:%02ld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
    else
        std::snprintf(out, sizeof out, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return out;
}

}  // namespace

std::string reportMarkdown(const BotRun& run, const BotOptions& options, const std::string& chart) {
    std::ostringstream o;
    o << "# Balance report\n\n"
      << "Written by `make playthrough`: the bot plays a new player's game through its screens (tutorial, "
         "forging, sharpening, selling to the client who pays best for what it can make, the shop, the mines, "
         "the furnace, the docks' daily bonus) on the clock " << options.clock << " and the seed " << options.seed
      << ", until " << options.unlocks << " unlocks" << (options.revive ? " and one revival" : "")
      << ". Game time is the calendar the game saw, waits included.\n\n"
      << "![gold, renown and unlocks over game time](" << chart << ")\n\n"
      << "## The run\n\n"
      << "| | |\n|---|---|\n"
      << "| game time | " << clock(run.gameSeconds) << " |\n"
      << "| taps and strokes | " << run.counters.taps << " |\n"
      << "| sales | " << run.counters.sales << " |\n"
      << "| frames | " << run.counters.frames << " |\n"
      << "| unlocks | " << run.unlocks.size() << " of 33 |\n";
    if (run.revivedAt >= 0) o << "| revival at | " << clock(run.revivedAt) << " |\n";
    o << "| wall time | " << static_cast<long>(run.wallSeconds) << " s |\n\n";

    o << "## To each unlock\n\n| # | unlock | game time | since the one before | taps | sales |\n"
         "|---|---|---|---|---|---|\n";
    double before = 0, longest = 0;
    std::string longestName;
    int n = 0;
    for (const UnlockMark& u : run.unlocks) {
        const double took = u.seconds - before;
        if (took > longest) {
            longest = took;
            longestName = u.flag;
        }
        o << "| " << ++n << " | " << u.flag << " | " << clock(u.seconds) << " | " << clock(took) << " | " << u.taps
          << " | " << u.sales << " |\n";
        before = u.seconds;
    }
    if (!longestName.empty())
        o << "\nThe longest wait for one unlock: **" << longestName << "**, " << clock(longest) << " of game time.\n";

    std::map<std::string, std::pair<int, double>> waits;
    for (const Player::Wait& w : run.waits) {
        std::string why = w.why;
        const auto digit = std::find_if(why.begin(), why.end(), ::isdigit);
        if (digit != why.end()) why = std::string(why.begin(), digit) + "N" +
                                      std::string(std::find_if_not(digit, why.end(), ::isdigit), why.end());
        waits[why].first += 1;
        waits[why].second += w.seconds;
    }
    o << "\n## Where the bot waited\n\n";
    if (waits.empty()) o << "Nowhere: every unlock came from play alone.\n";
    else {
        o << "| why | times | game time |\n|---|---|---|\n";
        for (const auto& [why, w] : waits) o << "| " << why << " | " << w.first << " | " << clock(w.second) << " |\n";
    }
    const std::vector<std::string> all = {
        "bronze", "medsand", "spade", "finsand", "woodaxe", "iron", "rougran", "citysquare", "rapier",
        "medgran", "arrowheads", "fingran", "broadsword", "huntersguild", "steel", "furnace3", "roudiam",
        "battleaxe", "darksteel", "militiabarracks", "meddiam", "furnace4", "halberd", "mithril", "dukescourt",
        "greatsword", "findiam", "starmetal", "furnace5", "apprentice1", "apprentice2", "apprentice3", "furnace2"};
    std::string missing;
    for (const std::string& a : all) {
        bool got = false;
        for (const UnlockMark& u : run.unlocks) got = got || u.flag == a;
        if (!got) missing += (missing.empty() ? "" : ", ") + a;
    }
    if (!missing.empty()) o << "\n## Not reached in this run\n\n" << missing << "\n";
    return o.str();
}

}  // namespace ew::play
