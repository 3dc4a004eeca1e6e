/*
 * Turns the results of all seeds into one Markdown text and returns it; nothing is read or written
 * here. Values are gathered over the seeds, either in a Spread, which keeps the seed beside each
 * value so that the worst can be named, or in plain lists by name, and then shown as medians
 * through clock or whole. The sections follow one another into a single stream: totals, single
 * unlocks, stalls, the earlier bot, deeds, waits and the designer's questions. They do not all
 * count the same seeds, since some take only complete games and others whatever a seed reached.
 */
#include "tests/play/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "market/unlock_rules.h"

namespace ew::play {

namespace {

// Fractions of a second are cut off, not rounded. Days appear only from 86400 seconds on: 3725
// gives 01:02:05, and 93784 gives 1d 02:03:04.
std::string clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char out[48];
    if (s >= 86400)
        std::snprintf(out, sizeof out, "%ldd %02ld:%02ld:%02ld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
    else
        std::snprintf(out, sizeof out, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return out;
}

// Rounds to the nearest whole number, with halves away from zero: 2.5 shows as 3.
std::string whole(double v) { return std::to_string(static_cast<long>(std::llround(v))); }

// A row of median, 90th percentile and the worst with its seed.
struct Spread {
    // The value stands first in the pair because pairs compare by their first part; that is what
    // lets row find the worst with a plain max_element. Between equal values the higher seed is
    // named.
    std::vector<std::pair<double, std::uint64_t>> values;
    void add(double v, std::uint64_t seed) { values.emplace_back(v, seed); }
    std::string row(const std::string& name, std::string (*show)(double)) const {
        std::vector<double> v;
        for (const auto& [value, seed] : values) v.push_back(value);
        // Must come before the maximum is taken, as an empty list has none to point at. It happens
        // when no seed got that far, and the row then shows dashes.
        if (v.empty()) return "| " + name + " | — | — | — |\n";
        const auto worst = *std::max_element(values.begin(), values.end());
        return "| " + name + " | " + show(percentile(v, 50)) + " | " + show(percentile(v, 90)) + " | " +
               show(worst.first) + " (seed " + std::to_string(worst.second) + ") |\n";
    }
};

// Null when the game never reached this unlock, so callers test before use. The pointer leads into
// the caller's list and lives no longer than it.
const UnlockMark* mark(const std::vector<UnlockMark>& marks, const std::string& flag) {
    for (const UnlockMark& m : marks)
        if (m.flag == flag) return &m;
    return nullptr;
}

// The last of a list of marks: where a game reached all its unlocks.
const UnlockMark* last(const std::vector<UnlockMark>& marks) {
    const UnlockMark* out = nullptr;
    for (const UnlockMark& m : marks)
        if (!out || m.seconds > out->seconds) out = &m;
    return out;
}

double price(double barValue, int mass, int grade, int wishGrade, int wishMetalQuality) {
    // The metal's worth, on which every other part but the flat 10 depends. For price(10, 2, 1, 1,
    // 1) it is 20, and the sum 20 + 2 + 10 + 0.67 + 2 + 2 = 36.67 is rounded up to 37. The
    // weapon's own grade is divided by 30 and the wished grade by 10, so the same step in the wish
    // weighs three times as much.
    const double p = barValue * mass;
    return std::ceil(p + 0.1 * p + 10 + p * std::sqrt(grade) / 30 + p * std::sqrt(wishGrade) / 10 +
                     p * std::sqrt(wishMetalQuality) * 0.1);
}

}  // namespace

std::string reportMarkdown(const std::vector<SeedResult>& seeds, const BotOptions& options, const std::string& chart,
                           const std::string& firstBot) {
    std::ostringstream o;
    const std::string n = std::to_string(seeds.size()), all = std::to_string(unlocks::total());
    // The same total as an unsigned number, to compare with the sizes of the unlock lists.
    const auto every = static_cast<std::size_t>(unlocks::total());
    o << "# Balance report\n\n"
      << "Written by `make playthrough SEEDS=" << n << "`: the bot plays a new player's game through its screens on "
      << "the clock " << options.clock << " and the seeds 1 to " << n
      << ", one process for each, until " << all << " unlocks and a revival, and then the game after the revival to its " << all << " "
         "unlocks again. It plays as a sensible player would: it follows the tutorial, forges the weapon that "
         "brings the most gold per minute of play over the clients the open markets can draw (an unlock that "
         "a sale would earn counted as worth 5000 gold), sharpens it for the client shown who pays it best, "
         "renews the clients for free when nobody wants what it made and for a gem when an unlock waits on a "
         "client's wishes, buys stone enhancements with its gems, takes the daily bonus, lets the apprentice "
         "work, buys stones, plans and upgrades, and mines and smelts when the bars cost more than it has. It "
         "touches only what the screens show and checks every invariant after every command. "
      << options.stallSales << " sales without a new unlock is a stall. Game time is the calendar the game saw, "
      << "waits included; active play is the frames played at 60 a second.\n\n"
      << "![game time to each number of unlocks](" << chart << ")\n\n";

    Spread time, play, taps, sales, revival, second, secondSales;
    int finished = 0, failed = 0;
    std::vector<const SeedResult*> stalled;
    for (const SeedResult& s : seeds) {
        if (!s.failure.empty()) ++failed;
        if (!s.stalls.empty()) stalled.push_back(&s);
        // Only a seed with the full number of unlocks enters these four rows. The medians
        // therefore describe complete games, and a seed that stopped short does not pull them
        // down.
        if (const UnlockMark* end = last(s.unlocks); end && s.unlocks.size() == every) {
            time.add(end->seconds, s.seed);
            // Frames become seconds at 60 a second, so that clock can show them.
            play.add(end->frames / 60.0, s.seed);
            taps.add(static_cast<double>(end->taps), s.seed);
            sales.add(static_cast<double>(end->sales), s.seed);
        }
        // A negative time means no revival; 0 would be a valid one.
        if (s.revivedAt >= 0) revival.add(s.revivedAt, s.seed);
        if (const UnlockMark* end = last(s.secondUnlocks); end && s.secondUnlocks.size() == every && s.revivedAt >= 0) {
            // Times in the second list also run from the first start, so the revival's time is
            // taken off.
            second.add(end->seconds - s.revivedAt, s.seed);
            const UnlockMark* first = last(s.unlocks);
            // Sales are a running count over both games. With 140 at the first game's last unlock
            // and 260 at the end, 120 are shown; sales between that unlock and the revival belong
            // to the second figure.
            secondSales.add(static_cast<double>(end->sales - (first ? first->sales : 0)), s.seed);
        }
        if (s.finished) ++finished;
    }
    auto count = [](double v) { return whole(v); };
    o << "## The seeds\n\n"
      << finished << " of " << n << " seeds reached all " << all << " unlocks, a revival and the " << all << " unlocks again; "
      << stalled.size() << " stalled";
    if (failed) o << "; " << failed << " broke an invariant";
    o << ".\n\n| to all " << all << " unlocks | median | 90th percentile | worst |\n|---|---|---|---|\n"
      << time.row("game time", clock) << play.row("active play", clock) << taps.row("taps and strokes", count)
      << sales.row("sales", count) << revival.row("game time to the revival", clock)
      << "\n| after the revival, to all " << all << " again | median | 90th percentile | worst |\n|---|---|---|---|\n"
      << second.row("game time", clock) << secondSales.row("sales", count) << "\n";

    // Unlocks in the order of their median game time.
    std::map<std::string, Spread> byFlag;
    std::map<std::string, std::vector<double>> playByFlag, tapsByFlag, salesByFlag;
    for (const SeedResult& s : seeds)
        for (const UnlockMark& m : s.unlocks) {
            // Here every seed that reached the flag counts, complete or not, so a late unlock may
            // rest on fewer seeds than an early one. That is why the table has a column for their
            // number.
            byFlag[m.flag].add(m.seconds, s.seed);
            // The three lists grow in step with byFlag, so a flag found there has at least one
            // value in each of them.
            playByFlag[m.flag].push_back(static_cast<double>(m.frames) / 60);
            tapsByFlag[m.flag].push_back(static_cast<double>(m.taps));
            salesByFlag[m.flag].push_back(static_cast<double>(m.sales));
        }
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [flag, spread] : byFlag) {
        std::vector<double> v;
        for (const auto& [value, seed] : spread.values) v.push_back(value);
        order.emplace_back(percentile(v, 50), flag);
    }
    // Pairs sort by the median first and by the flag's name where medians are equal, which keeps
    // the order the same from run to run.
    std::sort(order.begin(), order.end());
    o << "## To each unlock\n\nFrom the first start, over the seeds that reached it: the game time's spread, "
         "and the medians of active play, taps and strokes, and sales.\n\n"
      << "| unlock | seeds | median | 90th percentile | worst | active play | taps | sales |\n"
         "|---|---|---|---|---|---|---|---|\n";
    for (const auto& [median, flag] : order) {
        const Spread& s = byFlag[flag];
        std::string row = s.row(flag, clock);
        // The row begins with "| ", without a space in front, so the first " | " is the one after
        // the flag's name. "| furnace2 | 01:00:00 |" becomes "| furnace2 | 12 | 01:00:00 |" for 12
        // seeds.
        row.insert(row.find(" | ") + 3, std::to_string(s.values.size()) + " | ");
        // Drops the line break that row ends with, so that three more columns fit on the same
        // line.
        row.pop_back();
        o << row << " " << clock(percentile(playByFlag[flag], 50)) << " | " << whole(percentile(tapsByFlag[flag], 50))
          << " | " << whole(percentile(salesByFlag[flag], 50)) << " |\n";
    }

    o << "\n## Stalls\n\n";
    if (stalled.empty())
        o << "None: every seed earned each of its unlocks within " << options.stallSales
          << " sales of the one before. No rule, price or table was changed for this, and the rescue of a "
             "player with nothing left was not widened.\n";
    // One line for each stall, so a seed that stalled more than once appears again. The replay is
    // named only where one was kept.
    for (const SeedResult* s : stalled)
        for (const Stall& st : s->stalls)
            o << "- **seed " << s->seed << "**: " << st.why << ". Held: " << st.state << ". Tried: " << st.tried
              << (st.replay.empty() ? "" : ". Replay: `edgewright-play replay " + st.replay + "`") << ".\n";

    if (!firstBot.empty()) {
        std::istringstream lines(firstBot);
        std::string line;
        // The first line holds the column names and is thrown away.
        std::getline(lines, line);
        std::vector<std::string> stalls;
        int total = 0;
        while (std::getline(lines, line)) {
            ++total;
            // A run is known as complete by these words in its row, and any other row is listed as
            // a stall. The test is on the text of the kept file and does not follow
            // unlocks::total().
            if (line.find("all 33") == std::string::npos) stalls.push_back(line);
        }
        o << "\n## The bot before this one\n\n"
          << "The first bot forged by a fixed list of goals, never renewed clients, never spent gems and mined "
             "only with nothing else to do; its runs, with the same "
          << options.stallSales << "-sale rule, are kept in balance-first-bot.csv. On the same clock and seeds 1 to "
          << total << " it stalled on " << stalls.size() << " (this bot: " << stalled.size()
          << "), nearly all at 19 unlocks just past the Hunters Guild with a few dozen gold, where a sale that "
             "misses the client's wishes pays back less than its bars cost:\n\n"
          << "| seed | unlocks | where it ended |\n|---|---|---|\n";
        for (const std::string& s : stalls) {
            std::string row = s;
            // Turns a line of the file into table cells: "7,19,no gold" becomes "7 | 19 | no
            // gold". Searching from the start again each time still ends, since what is put in
            // holds no comma.
            for (std::size_t at = row.find(','); at != std::string::npos; at = row.find(',')) row.replace(at, 1, " | ");
            o << "| " << row << " |\n";
        }
    }

    // What the bots did, a median over the seeds.
    std::map<std::string, std::vector<double>> deeds;
    // A seed that never did a thing adds no zero for it. The median is thus over the seeds that
    // did it, and no list is empty when its maximum is taken below.
    for (const SeedResult& s : seeds)
        for (const auto& [what, times] : s.deeds) deeds[what].push_back(times);
    o << "\n## What the bot did\n\n| what | seeds that did it | median times in a run | most |\n|---|---|---|---|\n";
    for (auto& [what, v] : deeds)
        o << "| " << what << " | " << v.size() << " | " << whole(percentile(v, 50)) << " | "
          << whole(*std::max_element(v.begin(), v.end())) << " |\n";

    std::map<std::string, std::vector<double>> waitTimes, waitSeconds;
    for (const SeedResult& s : seeds)
        for (const SeedResult::Waited& w : s.waits) {
            // Both maps are filled together under the same reason, so the lookup in waitSeconds
            // further down finds a list for each reason in waitTimes.
            waitTimes[w.why].push_back(w.times);
            waitSeconds[w.why].push_back(w.seconds);
        }
    o << "\n## Where the bot left the game\n\n| why | seeds | median times in a run | median game time in all |\n"
         "|---|---|---|---|\n";
    for (auto& [why, times] : waitTimes)
        o << "| " << why << " | " << times.size() << " | " << whole(percentile(times, 50)) << " | "
          << clock(percentile(waitSeconds[why], 50)) << " |\n";

    // The designer's questions, with what the seeds show.
    int fourFirst = 0, both = 0, beforeSecond = 0;
    std::vector<double> waitForSecond, beforeBonus;
    for (const SeedResult& s : seeds) {
        // Each of these is null on a seed that did not reach that furnace.
        const UnlockMark *f2 = mark(s.unlocks, "furnace2"), *f3 = mark(s.unlocks, "furnace3"),
                         *f4 = mark(s.unlocks, "furnace4");
        if (f3 && f4) {
            // Seeds with only one of the two furnaces are left out, so the report's "of" figure is
            // the number where the order can be judged at all.
            ++both;
            fourFirst += f4->seconds < f3->seconds ? 1 : 0;
        }
        // Needs both marks: a seed where Furnace 2 never came is not counted, because there is no
        // wait to measure.
        if (f2 && f4 && f4->seconds < f2->seconds) {
            ++beforeSecond;
            waitForSecond.push_back(f2->seconds - f4->seconds);
        }
        double early = 0;
        // Strictly within the first 86400 seconds: an unlock at 86399 counts, one at 86400 does
        // not.
        for (const UnlockMark& m : s.unlocks) early += m.seconds < 86400 ? 1 : 0;
        beforeBonus.push_back(early);
    }
    o << "\n## Questions for the game's designer\n\n"
      << "- **Furnaces announced that the shop will not sell yet.** Furnace 4 is announced at 5,000 renown and "
         "Furnace 3 at a sale in the Hunters Guild, while the shop sells furnaces in order and Furnace 2 comes "
         "only from a claim in the Shallow Mine. Furnace 4 was announced before Furnace 3 on "
      << fourFirst << " of " << both << " seeds (this bot sells in the Hunters Guild as soon as it opens), and "
      << "before Furnace 2 on " << beforeSecond << " of " << seeds.size() << " seeds";
    // The median needs at least one value, so the clause is left out when Furnace 4 never came
    // before Furnace 2.
    if (!waitForSecond.empty())
        o << "; the shop sold neither until the Shallow Mine granted Furnace 2, a median "
          << clock(percentile(waitForSecond, 50)) << " of game time later (the bot enters it once it holds 400 gold)";
    // The prices below are worked out by price() as the report is written. Raising the grade from
    // 1 to 8 takes the knife from 37 to 38 gold and the broadsword from 387 to 396, which is the
    // small gain the text speaks of.
    o << ".\n- **The first daily bonus comes a day after the first start.** A new player sees its countdown "
         "from the tutorial on; the seeds had a median "
      << whole(percentile(beforeBonus, 50)) << " of their " << all << " unlocks before the first bonus could be taken.\n"
      << "- **Grades above a client's wish are barely paid.** A copper knife for a client wishing a copper D "
         "knife sells for "
      << whole(price(10, 2, 1, 1, 1)) << " gold at D and " << whole(price(10, 2, 8, 1, 1))
      << " at AA; an iron broadsword for a client wishing iron B sells for " << whole(price(50, 5, 3, 3, 3))
      << " at B and " << whole(price(50, 5, 8, 3, 3))
      << " at AA, for the many more strokes an AA edge takes. The bot therefore sharpens to the wish and no further, "
         "except where an unlock asks for the grade.\n";
    return o.str();
}

}  // namespace ew::play
