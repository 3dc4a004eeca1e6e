#include "tests/play/bot.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "core/catalogue.h"
#include "core/save_keys.h"
#include "market/client.h"
#include "market/markets.h"
#include "market/unlock_rules.h"
#include "supply/mine_tables.h"
#include "supply/shop_tables.h"
#include "tests/play/hands.h"
#include "tests/play/invariants.h"

namespace ew::play {

namespace {

// What an unlock within reach is worth to the bot, in gold: enough that a
// player makes the weapon that earns it even at a loss.
constexpr double UnlockWorth = 5000;
// A player's pace: a stroke over the edges, and the walk around one weapon
// (choosing, forging, going to a market, selling).
constexpr double SecondsPerStroke = 1, SecondsPerWeapon = 20;

// A client's wishes copied out of the scene, so they can still be compared after the player has
// walked on to other markets.
struct Seen {
    std::string market;
    std::string type;
    double metal, grade;
};

// Indexed by metal quality less one, so qualities run from 1 to 7.
const double barValue[] = {10, 30, 50, 70, 90, 110, 130};

// The price a client shows for a weapon, as the sale box will tell it.
double price(int metal, int mass, int grade, const Seen& c, const WeaponType& t, double revivals) {
    const double p = barValue[metal - 1] * mass;
    double total = p + 0.1 * p + p * std::sqrt(grade) / 30;
    if (c.type == t.code && grade >= c.grade) {
        total += 10 + p * std::sqrt(c.grade) / 10;
        if (metal >= c.metal) total += p * std::sqrt(c.metal) * 0.1;
    }
    total = std::ceil(total * (1 + 0.1 * revivals));
    return grade == 0 ? std::floor(total / 2) : total;
}

double barPrice(int metal) { return shop::barRows()[static_cast<std::size_t>(metal - 1)].price; }

// One weapon to make and the client to sell it to, with what the sale would bring.
struct Plan {
    const WeaponType* type = nullptr;
    const Metal* metal = nullptr;
    int grade = 1;
    Seen client{};
    double price = 0, cost = 0, score = -1e18;
    int unlocks = 0;
    bool wishesMet = false;
};

class Bot {
public:
    Bot(const BotOptions& o)
        : options_(o), player_(sceneOptions(o), "playthrough", o.checks), hands_(player_) {}

    BotRun run() {
        const auto start = std::chrono::steady_clock::now();
        player_.startUp();
        hands_.followTutorial();
        // A run from a save counts only what it earns itself.
        for (const SaveKey& k : save::keys())
            if (k.counted && gs().*std::get<double GameState::*>(k.field) == 1) held_.insert(std::string(k.key));
        sample();
        run_.finished = playTo(options_.unlocks);
        if (run_.finished && options_.revive && options_.unlocks == unlocks::total()) {
            while (!revive()) cycle();
            run_.revivedAt = player_.gameSeconds();
            const long sales = player_.counters.sales;
            const double gold = gs().Gold;
            while (player_.counters.sales == sales) cycle();
            run_.afterRevival = {gs().Gold - gold, static_cast<int>(gs().TotalUnlocks), gs().Revivals};
            if (options_.secondGame) {
                marks_ = &run_.secondUnlocks;
                noteUnlocks();
                run_.finished = playTo(unlocks::total());
            }
        }
        run_.counters = player_.counters;
        run_.waits = player_.waits;
        run_.deeds = player_.deeds;
        run_.log = player_.log();
        run_.gameSeconds = player_.gameSeconds();
        run_.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return run_;
    }

private:
    static test::SceneOptions sceneOptions(const BotOptions& o) {
        test::SceneOptions s;
        s.clock = o.clock;
        s.seed = o.seed;
        s.configIni = o.configIni;
        return s;
    }
    GameState& gs() { return player_.gs(); }

    // Cycles until the unlocks are reached; false at a stall, which is kept.
    bool playTo(int target) {
        while (gs().TotalUnlocks < target) {
            const long since = player_.counters.sales - salesAtUnlock_;
            if (since >= options_.stallSales) return stall(std::to_string(since) + " sales without a new unlock");
            if (!cycle()) return stall("no gold for bars nor for the small cave, and no rescue");
        }
        return true;
    }

    void sample() {
        run_.samples.push_back({player_.gameSeconds(), gs().Gold, gs().Renown, static_cast<int>(gs().TotalUnlocks)});
    }

    // Marks what became unlocked since the flags were last seen.
    void noteUnlocks() {
        for (const SaveKey& k : save::keys()) {
            if (!k.counted) continue;
            auto field = std::get<double GameState::*>(k.field);
            bool known = marks_ == &run_.unlocks && held_.count(std::string(k.key)) > 0;
            for (const UnlockMark& m : *marks_) known = known || m.flag == k.key;
            if (gs().*field == 1 && !known) {
                marks_->push_back({std::string(k.key), player_.gameSeconds(), player_.counters.taps,
                                   player_.counters.sales, player_.counters.frames});
                salesAtUnlock_ = player_.counters.sales;
                deedsAtUnlock_ = player_.deeds.size();
            }
        }
        sample();
    }

    bool owned(const WeaponType& t) { return !t.blueprint || gs().*t.blueprint == 1; }
    bool metalOpen(const Metal& m) { return !m.unlock || gs().*m.unlock == 1; }

    std::vector<const UnlockRule*> missingRules() {
        std::vector<const UnlockRule*> out;
        for (const UnlockRule& r : unlocks::rules())
            if (gs().*r.flag != 1 && !r.when.byMines) out.push_back(&r);
        return out;
    }

    // Whether a rule would hold for this sale, by the same reading of its row as the game's.
    bool wouldHold(const UnlockCondition& c, const Plan& p) {
        if (c.types[0] != "" && std::find(c.types.begin(), c.types.end(), p.type->code) == c.types.end())
            return false;
        const double gold = gs().Gold - p.cost;
        return (c.metal.empty() || p.metal->code == c.metal) && p.metal->quality >= c.minMetalQuality &&
               p.grade >= c.minGrade && gs().Stone >= c.minStone &&
               (c.screen.empty() || p.client.market == c.screen) && (!c.allWishes || p.wishesMet) &&
               p.price >= c.minSellTotal && gs().Renown + p.price >= c.minRenownAfter &&
               gold + p.price >= c.minGoldAfter;
    }

    // Strokes to bring a weapon to a grade, as the stone and the bonus pools allow.
    double strokes(int grade, const Metal& m) {
        const double bonus = gs().DailyBonusPoints + gs().CashBonusPoints > 0 ? 20 : 0;
        return grade * grade * (10.0 + m.quality * m.quality) / (gs().Stone + bonus + 4) + 10;
    }

    // Everything the shop offers that a growing smithy wants, bought while the gold allows.
    void shopping() {
        const double reserve = 150;
        for (const WeaponType& t : catalogue::types)
            if (t.blueprint && gs().*t.unlock == 1 && gs().*t.blueprint != 1) {
                const double price = shop::planRows()[static_cast<std::size_t>(t.number - 1)].price;
                if (gs().Gold >= price + reserve) hands_.buyPlan(t);
            }
        int wantedStone = 1;
        for (const UnlockRule* r : missingRules())
            if (r->when.minStone > gs().Stone && (wantedStone == 1 || r->when.minStone < wantedStone))
                wantedStone = r->when.minStone;
        while (gs().Stone < gs().CurrentStoneUnlocked) {
            const shop::UpgradeLevel* level = shop::offeredLevel(shop::upgradeRows()[0], gs().Stone);
            const double margin = gs().Stone < wantedStone ? 60 : reserve * 2;
            if (!level || gs().Gold < level->price + margin || !hands_.buyUpgrade("stoneBuy")) break;
        }
        for (const char* row : {"apprenticeBuy", "furnaceBuy", "pickBuy"}) {
            const shop::UpgradeRow& r = row == std::string("apprenticeBuy") ? shop::upgradeRows()[2]
                                        : row == std::string("furnaceBuy")  ? shop::upgradeRows()[1]
                                                                            : shop::upgradeRows()[3];
            const shop::UpgradeLevel* level = shop::offeredLevel(r, gs().*r.level);
            if (level && gs().Gold >= level->price * 2 + 600) hands_.buyUpgrade(row);
        }
    }

    // A missing rule that asks for a client's wishes met in an open market.
    bool wishesWanted() {
        for (const UnlockRule* r : missingRules())
            if (r->when.allWishes && hands_.marketOpen(std::string(r->when.screen))) return true;
        return false;
    }

    // Gems buy a stone enhancement whenever the pools are dry, but a few stay
    // for a renewal while a rule still asks for a client's wishes.
    void enhance() {
        const double keep = wishesWanted() ? 2 : 0;
        if (gs().DailyBonusPoints + gs().CashBonusPoints <= 0 && gs().Gems >= keep + 1) hands_.buyEnhancement();
    }

    // The shallow mine grants a furnace.
    void mining() {
        if (gs().Furnace2Unlocked != 1 && gs().IronUnlocked == 1 && gs().Gold >= 400) {
            hands_.mine("shallowMine");
            noteUnlocks();
            hands_.smeltAll();
        }
    }

    // The clients of every open market, as their screens show them.
    std::vector<Seen> look() {
        std::vector<Seen> seen;
        for (const MarketInfo& m : markets::all) {
            if (!hands_.marketOpen(std::string(m.screen))) continue;
            player_.goTo(std::string(m.screen));
            player_.frames(2);
            for (Object* o : player_.rt().all("client")) {
                // The result is used unchecked, so whatever the scene lists as "client" must be a
                // Client. The player is left standing in the last open market.
                auto* c = dynamic_cast<Client*>(o);
                seen.push_back({std::string(m.screen), c->Type, c->MaterialQuality, c->GradeQuality});
            }
        }
        return seen;
    }

    // The grade to sharpen a weapon to for one client, and what the sale brings
    // per second of play, an unlock it earns counted as worth UnlockWorth.
    Plan forClient(const WeaponType& t, const Metal& m, const Seen& c, const std::vector<const UnlockRule*>& missing) {
        const double cost = barPrice(m.quality) * std::max(0.0, t.bars - gs().*m.bar);
        std::set<int> grades{1, 2};
        if (c.type == t.code) grades.insert(static_cast<int>(c.grade));
        for (const UnlockRule* r : missing) {
            grades.insert(std::max(1, r->when.minGrade));
            if (c.type == t.code) grades.insert(std::max<int>(r->when.minGrade, static_cast<int>(c.grade)));
        }
        Plan best;
        for (int g : grades) {
            Plan p{&t, &m, g, c, 0, cost};
            p.price = price(m.quality, t.bars, g, c, t, gs().Revivals);
            p.wishesMet = c.type == t.code && m.quality >= c.metal && g >= c.grade;
            for (const UnlockRule* r : missing) p.unlocks += wouldHold(r->when, p) ? 1 : 0;
            const double seconds = strokes(g, m) * SecondsPerStroke + SecondsPerWeapon;
            p.score = (p.price + UnlockWorth * p.unlocks - cost) / seconds;
            if (p.score > best.score) best = p;
        }
        return best;
    }

    // What a weapon is worth before any client is seen: over the clients each
    // open market can draw, the best of its four as their odds give it, in the
    // market where that is highest.
    double expectedScore(const WeaponType& t, const Metal& m, const std::vector<const UnlockRule*>& missing) {
        double best = -1e18;
        for (const MarketInfo& mk : markets::all) {
            if (!hands_.marketOpen(std::string(mk.screen))) continue;
            std::vector<double> scores;
            for (int type : mk.types.all())
                for (int metal : mk.metals.all())
                    for (int grade : mk.grades.all()) {
                        const Seen c{std::string(mk.screen), std::string(catalogue::types[type - 1].code),
                                     static_cast<double>(metal), static_cast<double>(grade)};
                        scores.push_back(forClient(t, m, c, missing).score);
                    }
            std::sort(scores.rbegin(), scores.rend());
            const double each = 1.0 / static_cast<double>(scores.size());
            double expected = 0, below = 1;
            for (std::size_t i = 0; i < scores.size(); ++i) {
                const double rest = std::max(0.0, 1 - each * static_cast<double>(i + 1));
                expected += scores[i] * (std::pow(below, markets::Slots) - std::pow(rest, markets::Slots));
                below = rest;
            }
            best = std::max(best, expected);
        }
        return best;
    }

    // The weapon to forge with the gold in hand; none when nothing is affordable.
    std::optional<Plan> chooseWeapon() {
        const std::vector<const UnlockRule*> missing = missingRules();
        std::optional<Plan> best;
        for (const WeaponType& t : catalogue::types) {
            if (!owned(t)) continue;
            for (const Metal& m : catalogue::metals) {
                if (!metalOpen(m)) continue;
                const double cost = barPrice(m.quality) * std::max(0.0, t.bars - gs().*m.bar);
                if (cost > gs().Gold) continue;
                const double score = expectedScore(t, m, missing);
                if (!best || score > best->score) best = Plan{&t, &m, 1, {}, 0, cost, score};
            }
        }
        return best;
    }

    // With the weapon forged, the client to sharpen it for among those shown.
    Plan chooseClient(const Plan& weapon, const std::vector<Seen>& seen) {
        const std::vector<const UnlockRule*> missing = missingRules();
        Plan best = weapon;
        best.score = -1e18;
        for (const Seen& c : seen) {
            Plan p = forClient(*weapon.type, *weapon.metal, c, missing);
            p.cost = 0;  // the bars are spent
            p.score = (p.price + UnlockWorth * p.unlocks) /
                      (strokes(p.grade, *p.metal) * SecondsPerStroke + SecondsPerWeapon);
            if (p.score > best.score) best = p;
        }
        return best;
    }

    void makeAndSell(const Plan& weapon) {
        const int missing = static_cast<int>(weapon.type->bars - gs().*weapon.metal->bar);
        if (missing > 0 && !hands_.buyBars(*weapon.metal, missing))
            player_.fail("could not buy the bars a plan in reach needs");
        if (!hands_.forge(*weapon.type, *weapon.metal))
            player_.fail("the anvil refused a " + std::string(weapon.type->code) + " of " +
                         std::string(weapon.metal->code));
        Plan plan = chooseClient(weapon, look());
        // Nobody wants what the smith made: new clients, free when due, for a
        // gem when an unlock waits on a client's wishes.
        if (plan.unlocks == 0 && !plan.wishesMet && hands_.renewClients(wishesWanted()))
            plan = chooseClient(weapon, look());
        letTheApprenticeWork(plan.grade);
        hands_.sharpenTo(plan.grade);
        sell(plan.client.market, &plan.client);
    }

    void sell(std::string market, const Seen* client) {
        if (market.empty()) market = hands_.bestMarket();
        hands_.sellIn(market, [&](const Client& c) {
            return client && c.Type == client->type && c.MaterialQuality == client->metal &&
                   c.GradeQuality == client->grade;
        });
        noteUnlocks();
    }

    // A patient smith with an apprentice leaves the game for a while on a long weapon.
    void letTheApprenticeWork(int grade) {
        // Below grade 5 or without an apprentice the wait would not pay. The time away is in
        // minutes, so 120 is two hours.
        if (gs().Apprentice < 1 || grade < 5) return;
        player_.awayFor(120, "the apprentice sharpens a grade " + std::to_string(grade) + " weapon");
    }

    // After a long day at the anvil the smith sleeps, and comes back when the
    // docks' daily bonus is ready if that is less than a night away.
    void sleepWhenDue() {
        const double now = player_.gameSeconds(), untilBonus = nextBonusAt_ - now;
        // Sleeps after 8 hours awake, if the bonus is at most 10 hours off. At first that is 14
        // hours in, for 10 * 60 + 1 = 601 minutes; with a bonus overdue it is the least night of 6
        // hours, 361 minutes.
        if (now - lastNight_ < 8 * 3600 || untilBonus > 10 * 3600) return;
        lastNight_ = now;
        player_.awayFor(std::max(untilBonus, 6.0 * 3600) / 60 + 1, "the night, until the daily bonus");
    }
    // The start of the run counts as the last night, and the first bonus is expected a day later
    // until one is really taken.
    double lastNight_ = 0, nextBonusAt_ = 24 * 3600;

    // One weapon made and sold, or what feeds the anvil when none can be;
    // false when nothing at all is left to do.
    bool cycle() {
        player_.closeBoxes();
        sleepWhenDue();
        if (player_.tutorialOver() && hands_.takeDailyBonus()) nextBonusAt_ = player_.gameSeconds() + 24 * 3600;
        if (!gs().CurrentWeaponType.empty()) {
            hands_.sharpenTo(std::max<int>(1, static_cast<int>(gs().CurrentWeaponGradeQuality)));
            sell("", nullptr);
            return true;
        }
        shopping();
        mining();
        enhance();
        std::optional<Plan> weapon = chooseWeapon();
        // Bars dearer than the gold, or only sold at a loss: the furnace, the
        // rescue and the small cave feed the anvil.
        if (!weapon || weapon->score <= 0) {
            if (feed()) return true;
            if (!weapon) return false;
        }
        makeAndSell(*weapon);
        return true;
    }

    // Ore to bars, the rescue, or a claim in the small cave; false when none was to be had.
    bool feed() {
        bool fed = false;
        for (const Metal& m : catalogue::metals) fed = fed || (metalOpen(m) && gs().*m.ore > 0);
        hands_.smeltAll();
        if (fed) return true;
        const double ore = gs().CopperOre;
        player_.goTo("furnace");
        player_.frames(2);
        player_.closeBoxes();
        if (gs().CopperOre > ore) {
            player_.note("rescued with two copper ore");
            hands_.smeltAll();
            return true;
        }
        if (!hands_.mine("smallCave")) return false;
        hands_.smeltAll();
        return true;
    }

    bool revive() {
        // The price is 2000 gold with no revivals behind and 4000 after ten. Short of it, false
        // sends run() back to earning.
        const double cost = 2000 * (1 + gs().Revivals / 10);
        if (gs().Gold < cost) return false;
        player_.goTo("smith");
        player_.tap("medal");
        player_.frames(2);
        if (!player_.has("reviveButton")) player_.fail("all unlocked with the gold and the medal offers no revival");
        const double revivals = gs().Revivals;
        // Taps whichever button is on show, the revive button before the confirmation, and stops
        // as soon as the count changes or after four tries.
        for (int i = 0; i < 4 && gs().Revivals == revivals; ++i) {
            if (player_.has("reviveButton")) player_.tap("reviveButton");
            else if (player_.has("okButton")) player_.tap("okButton");
            player_.frames(2);
        }
        // Waits until the count has changed and the smith screen is back, but gives up after 900
        // frames so that a stuck scene ends in a failure.
        for (int i = 0; i < 900 && (player_.screen() != "smith" || gs().Revivals == revivals); ++i) player_.frames(1);
        if (gs().Revivals != revivals + 1) player_.fail("the revival did not take place");
        player_.seconds(1);
        player_.closeBoxes();
        noteUnlocks();
        return true;
    }

    // The run stops here: what it held, what was still missing, what it tried.
    bool stall(const std::string& why) {
        std::ostringstream state;
        state << static_cast<long>(gs().Gold) << " gold, " << static_cast<long>(gs().Renown) << " renown, "
              << gs().Gems << " gems, stone " << gs().Stone << ", furnace " << gs().Furnace << ", "
              << gs().TotalUnlocks << " unlocks";
        for (const Metal& m : catalogue::metals)
            if (gs().*m.bar > 0 || gs().*m.ore > 0)
                state << ", " << gs().*m.bar << " " << m.code << " bars and " << gs().*m.ore << " ore";
        std::string missing;
        for (const UnlockRule* r : missingRules())
            for (const SaveKey& k : save::keys())
                if (k.counted && std::get<double GameState::*>(k.field) == r->flag)
                    missing += (missing.empty() ? "" : " ") + std::string(k.key);
        state << "; missing: " << missing;
        std::map<std::string, int> counts;
        for (std::size_t i = deedsAtUnlock_; i < player_.deeds.size(); ++i) {
            std::string what = player_.deeds[i].what;
            if (what.rfind("bought ", 0) == 0 && std::isdigit(static_cast<unsigned char>(what[7])))
                what = "bought " + what.substr(what.find(' ', 7) + 1);
            ++counts[what];
        }
        std::string tried = std::to_string(player_.counters.sales - salesAtUnlock_) + " sales";
        for (const auto& [what, n] : counts) tried += "; " + what + " x" + std::to_string(n);
        Stall s{why, state.str(), tried, ""};
        if (!options_.replayDir.empty()) {
            s.replay = options_.replayDir + "/stall-seed-" + std::to_string(options_.seed) + ".txt";
            player_.writeReplay(s.replay, why);
        }
        run_.stalls.push_back(s);
        return false;
    }

    BotOptions options_;
    Player player_;
    Hands hands_;
    BotRun run_;
    std::vector<UnlockMark>* marks_ = &run_.unlocks;
    std::set<std::string> held_;
    long salesAtUnlock_ = 0;
    std::size_t deedsAtUnlock_ = 0;
};

}  // namespace

// A new Bot for each call, so one playthrough carries nothing over into the next.
BotRun playthrough(const BotOptions& options) { return Bot(options).run(); }

}  // namespace ew::play
