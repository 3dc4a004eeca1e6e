#include "tests/play/report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "market/unlock_rules.h"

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
      << "| frames | " << run.counters.frames << " (" << clock(run.counters.frames / 60.0)
      << " of play at 60 frames a second; the rest of the game time is waiting) |\n"
      << "| unlocks | " << run.unlocks.size() << " of " << unlocks::total() << " |\n";
    if (run.revivedAt >= 0)
        o << "| revival at | " << clock(run.revivedAt) << " |\n"
          << "| the first sale after it | " << static_cast<long>(run.afterRevival.gold) << " gold (revivals "
          << run.afterRevival.revivals << "), " << run.afterRevival.unlocks << " unlocks met again at once |\n";
    o << "| wall time | " << static_cast<long>(run.wallSeconds) << " s on the machine that wrote this page |\n\n";

    o << "## To each unlock\n\n| # | unlock | game time | since the one before | taps | sales |\n"
         "|---|---|---|---|---|---|\n";
    double before = 0, longest = 0;
    long tapsBefore = 0, mostTaps = 0;
    std::string longestName, mostTapsName;
    int n = 0;
    for (const UnlockMark& u : run.unlocks) {
        const double took = u.seconds - before;
        if (took > longest) {
            longest = took;
            longestName = u.flag;
        }
        if (u.taps - tapsBefore > mostTaps) {
            mostTaps = u.taps - tapsBefore;
            mostTapsName = u.flag;
        }
        tapsBefore = u.taps;
        o << "| " << ++n << " | " << u.flag << " | " << clock(u.seconds) << " | " << clock(took) << " | " << u.taps
          << " | " << u.sales << " |\n";
        before = u.seconds;
    }
    if (!longestName.empty())
        o << "\nThe longest wait for one unlock: **" << longestName << "**, " << clock(longest)
          << " of game time; the most work for one: **" << mostTapsName << "**, " << mostTaps << " taps and strokes.\n";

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
    o << "\n## What the bot bought and did\n\n";
    std::map<std::string, std::pair<int, double>> deeds;  // times, first game time
    std::vector<std::string> order;
    for (const Player::Deed& d : run.deeds) {
        std::string what = d.what;
        if (what.rfind("bought ", 0) == 0 && std::isdigit(static_cast<unsigned char>(what[7])))
            what = "bought " + what.substr(what.find(' ', 7) + 1);
        if (what.rfind("smelted ", 0) == 0) what = "smelted " + what.substr(what.find(' ', 8) + 1);
        if (what.back() == 's' && what.rfind("bought ", 0) == 0 && what.find(" Bar") != std::string::npos)
            what.pop_back();
        auto [it, fresh] = deeds.try_emplace(what, 0, d.atSeconds);
        if (fresh) order.push_back(what);
        ++it->second.first;
    }
    o << "| what | times | first at |\n|---|---|---|\n";
    for (const std::string& what : order)
        o << "| " << what << " | " << deeds[what].first << " | " << clock(deeds[what].second) << " |\n";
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
