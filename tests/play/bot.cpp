#include "tests/play/bot.h"

#include <chrono>
#include <cmath>
#include <optional>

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

using G = GameState;

// What a sale must be to earn one unlock, as the requirement boxes tell it.
// Rules of renown and gold are met by selling well and are not listed.
struct Goal {
    NumberField flag;
    std::vector<int> types{};  // type numbers; empty: any
    int metal = 0;             // exact metal quality; 0: any
    int minMetal = 1;
    int grade = 1;
    std::string market{};  // empty: any open market
    bool wishes = false;
    int stone = 1;
};

const std::vector<Goal>& goals() {
    static const std::vector<Goal> g{
        {&G::BronzeUnlocked, {1}, 0, 1, 3},
        {&G::MedSandUnlocked, {1}, 0, 2},
        {&G::SpadeUnlocked, {}, 0, 1, 1, "", false, 2},
        {&G::WoodaxeUnlocked, {}, 0, 1, 1, "", false, 3},
        {&G::IronUnlocked, {}, 0, 2, 1, "ruralCommons", true},
        {&G::RouGranUnlocked, {}, 3, 3, 4},
        {&G::CitySquareUnlocked, {}, 0, 1, 8},
        {&G::MedGranUnlocked, {4}},
        {&G::ArrowheadsUnlocked, {4}, 0, 1, 5},
        {&G::FinGranUnlocked, {}, 0, 1, 4, "", false, 5},
        {&G::BroadswordUnlocked, {}, 0, 1, 1, "citySquare", true},
        {&G::HuntersGuildUnlocked, {3}, 0, 1, 6},
        {&G::SteelUnlocked, {}, 0, 1, 1, "huntersGuild", true},
        {&G::Furnace3Unlocked, {3, 5, 7}, 0, 1, 1, "huntersGuild"},
        {&G::RouDiamUnlocked, {}, 4, 4, 4},
        {&G::BattleaxeUnlocked, {}, 0, 1, 3, "", false, 7},
        {&G::DarksteelUnlocked, {}, 0, 1, 3, "", false, 6},
        {&G::MedDiamUnlocked, {6}, 0, 1, 4},
        {&G::HalberdUnlocked, {}, 5, 5, 4},
        {&G::MithrilUnlocked, {8}, 0, 1, 4},
        {&G::DukesCourtUnlocked, {6}, 6, 6, 7},
        {&G::GreatswordUnlocked, {8}, 6, 6, 5},
        {&G::FinDiamUnlocked, {9}, 6, 6, 5},
        {&G::StarmetalUnlocked, {9}, 1, 1, 8},
        {&G::Furnace5Unlocked, {9}, 7, 7, 4},
    };
    return g;
}

struct Seen {
    std::string market;
    std::string type;
    double metal, grade;
};

const double barValue[] = {10, 30, 50, 70, 90, 110, 130};

// The price a client shows for a weapon, as the sale box will tell it.
double price(int metal, int mass, int grade, const Seen* c, const WeaponType& t, double revivals) {
    const double p = barValue[metal - 1] * mass;
    double total = p + 0.1 * p + p * std::sqrt(grade) / 30;
    if (c && c->type == t.code && grade >= c->grade) {
        total += 10 + p * std::sqrt(c->grade) / 10;
        if (metal >= c->metal) total += p * std::sqrt(c->metal) * 0.1;
    }
    total = std::ceil(total * (1 + 0.1 * revivals));
    return grade == 0 ? std::floor(total / 2) : total;
}

double barPrice(int metal) { return shop::barRows()[static_cast<std::size_t>(metal - 1)].price; }

// One weapon to make: what, how sharp, for whom.
struct Plan {
    const WeaponType* type = nullptr;
    const Metal* metal = nullptr;
    int grade = 1;
    std::string market;
    std::string clientType;  // the client sold to, by its wishes
    double clientMetal = 0, clientGrade = 0;
};


class Bot {
public:
    Bot(const BotOptions& o)
        : options_(o), player_(sceneOptions(o), "playthrough", o.checks), hands_(player_) {}

    BotRun run() {
        const auto start = std::chrono::steady_clock::now();
        player_.startUp();
        hands_.followTutorial();
        sample();
        while (gs().TotalUnlocks < options_.unlocks) {
            if (player_.counters.sales > options_.maxSales)
                player_.fail("no new unlock in reach after " + std::to_string(player_.counters.sales) + " sales");
            cycle();
        }
        if (options_.revive && options_.unlocks == unlocks::total()) {
            while (!revive()) cycle();
            run_.revivedAt = player_.gameSeconds();
            const long sales = player_.counters.sales;
            const double gold = gs().Gold;
            while (player_.counters.sales == sales) cycle();
            run_.afterRevival = {gs().Gold - gold, static_cast<int>(gs().TotalUnlocks), gs().Revivals};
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
        return s;
    }
    GameState& gs() { return player_.gs(); }

    void sample() {
        run_.samples.push_back({player_.gameSeconds(), gs().Gold, gs().Renown, static_cast<int>(gs().TotalUnlocks)});
    }

    // Marks what became unlocked since the flags were last seen.
    void noteUnlocks() {
        for (const SaveKey& k : save::keys()) {
            if (!k.counted) continue;
            auto field = std::get<double GameState::*>(k.field);
            bool known = false;
            for (const UnlockMark& m : run_.unlocks) known = known || m.flag == k.key;
            if (gs().*field == 1 && !known)
                run_.unlocks.push_back({std::string(k.key), player_.gameSeconds(), player_.counters.taps,
                                        player_.counters.sales});
        }
        sample();
    }

    const Goal* nextGoal() {
        for (const Goal& g : goals())
            if (gs().*g.flag != 1) return &g;
        return nullptr;
    }

    bool owned(const WeaponType& t) { return !t.blueprint || gs().*t.blueprint == 1; }
    bool metalOpen(const Metal& m) { return !m.unlock || gs().*m.unlock == 1; }

    // Everything the shop offers that a growing smithy wants, bought while the gold allows.
    void shopping(const Goal* goal) {
        const double reserve = 150;
        for (const WeaponType& t : catalogue::types)
            if (t.blueprint && gs().*t.unlock == 1 && gs().*t.blueprint != 1) {
                const double price = shop::planRows()[static_cast<std::size_t>(t.number - 1)].price;
                if (gs().Gold >= price + reserve) hands_.buyPlan(t);
            }
        const int wantedStone = goal ? goal->stone : 1;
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

    // The shallow mine grants a furnace; the small cave feeds a poor smith.
    void mining() {
        if (gs().Furnace2Unlocked != 1 && gs().IronUnlocked == 1 && gs().Gold >= 400) {
            hands_.mine("shallowMine");
            noteUnlocks();
            hands_.smeltAll();
        }
    }

    // The clients of every open market, as their screens show them with a weapon on the anvil.
    std::vector<Seen> look() {
        std::vector<Seen> seen;
        for (const MarketInfo& m : markets::all) {
            if (!hands_.marketOpen(std::string(m.screen))) continue;
            player_.goTo(std::string(m.screen));
            player_.frames(2);
            for (Object* o : player_.rt().all("client")) {
                auto* c = dynamic_cast<Client*>(o);
                seen.push_back({std::string(m.screen), c->Type, c->MaterialQuality, c->GradeQuality});
            }
        }
        return seen;
    }

    bool typeFits(const Goal& g, const WeaponType& t) {
        if (g.types.empty()) return true;
        for (int n : g.types)
            if (n == t.number) return true;
        return false;
    }
    bool metalFits(const Goal& g, const Metal& m) {
        return (!g.metal || g.metal == m.quality) && m.quality >= g.minMetal;
    }
    // Whether some open market's people ask for this type and metal.
    bool asked(const WeaponType& t, const Metal& m, const std::string& market) {
        for (const MarketInfo& mk : markets::all) {
            if (!hands_.marketOpen(std::string(mk.screen)) || (!market.empty() && market != mk.screen)) continue;
            bool type = false, metal = false;
            for (int v : mk.types.all()) type = type || v == t.number;
            for (int v : mk.metals.all()) metal = metal || v <= m.quality;
            if (type && metal) return true;
        }
        return false;
    }
    double sharpening(int grade, const Metal& m) {
        return grade * grade * (10.0 + m.quality * m.quality) / (gs().Stone + 4) + 40;
    }

    // What to forge: the goal's weapon when it is in reach, else the one a
    // matching client would pay best for, per stroke.
    std::optional<Plan> chooseWeapon(const Goal* goal) {
        std::optional<Plan> best;
        double bestScore = -1e18;
        const bool goalInReach = goal && gs().Stone >= goal->stone;
        for (const WeaponType& t : catalogue::types) {
            if (!owned(t)) continue;
            for (const Metal& m : catalogue::metals) {
                if (!metalOpen(m)) continue;
                const double cost = barPrice(m.quality) * std::max(0.0, t.bars - gs().*m.bar);
                if (cost > gs().Gold) continue;
                const bool forGoal = goalInReach && typeFits(*goal, t) && metalFits(*goal, m) &&
                                     (!goal->wishes || asked(t, m, goal->market));
                if (!forGoal && !asked(t, m, "")) continue;
                const int grade = forGoal ? std::max(goal->grade, 2) : 2;
                const Seen like{"", std::string(t.code), 1, 2};
                const double gain = price(m.quality, t.bars, grade, &like, t, gs().Revivals);
                // A goal's weapon is made even at a loss; the cheapest way to it first.
                const double score = forGoal ? 1e9 - cost - sharpening(grade, m) : (gain - cost) / sharpening(grade, m);
                if (score > bestScore) {
                    bestScore = score;
                    best = Plan{&t, &m, grade, forGoal ? goal->market : "", "", 0, 0};
                }
            }
        }
        return best;
    }

    // With the weapon forged, the client to sharpen it for.
    void chooseClient(Plan& plan, const Goal* goal) {
        const bool forGoal = goal && typeFits(*goal, *plan.type) && metalFits(*goal, *plan.metal) &&
                             gs().Stone >= goal->stone;
        const int floor = forGoal ? goal->grade : 1;
        double bestScore = -1e18;
        for (const Seen& c : look()) {
            if (forGoal && !goal->market.empty() && c.market != goal->market) continue;
            const bool matches = c.type == plan.type->code && plan.metal->quality >= c.metal;
            if (forGoal && goal->wishes && !matches) continue;
            const int grade = std::max<int>(floor, matches ? static_cast<int>(c.grade) : floor);
            const double gain = price(plan.metal->quality, plan.type->bars, grade, &c, *plan.type, gs().Revivals);
            const double score = gain / sharpening(grade, *plan.metal);
            if (score > bestScore) {
                bestScore = score;
                plan.grade = grade;
                plan.market = c.market;
                plan.clientType = c.type;
                plan.clientMetal = c.metal;
                plan.clientGrade = c.grade;
            }
        }
        if (bestScore < -1e17) {
            plan.grade = floor;
            plan.clientType.clear();
        }
    }

    void makeAndSell(Plan plan, const Goal* goal) {
        const int missing = static_cast<int>(plan.type->bars - gs().*plan.metal->bar);
        if (missing > 0 && !hands_.buyBars(*plan.metal, missing))
            player_.fail("could not buy the bars a plan in reach needs");
        if (!hands_.forge(*plan.type, *plan.metal))
            player_.fail("the anvil refused a " + std::string(plan.type->code) + " of " + std::string(plan.metal->code));
        chooseClient(plan, goal);
        letTheApprenticeWork(plan.grade);
        hands_.sharpenTo(plan.grade);
        sell(plan.market, plan);
    }

    void sell(std::string market, const Plan& plan) {
        if (market.empty()) market = hands_.bestMarket();
        hands_.sellIn(market, [&](const Client& c) {
            return !plan.clientType.empty() && c.Type == plan.clientType && c.MaterialQuality == plan.clientMetal &&
                   c.GradeQuality == plan.clientGrade;
        });
        noteUnlocks();
    }

    // A patient smith with an apprentice leaves the game for a while on a long weapon.
    void letTheApprenticeWork(int grade) {
        if (gs().Apprentice < 1 || grade < 5) return;
        player_.awayFor(120, "the apprentice sharpens a grade " + std::to_string(grade) + " weapon");
    }

    // After a long day at the anvil the smith sleeps, and comes back when the
    // docks' daily bonus is ready if that is less than a night away.
    void sleepWhenDue() {
        const double now = player_.gameSeconds(), untilBonus = nextBonusAt_ - now;
        if (now - lastNight_ < 8 * 3600 || untilBonus > 10 * 3600) return;
        lastNight_ = now;
        player_.awayFor(std::max(untilBonus, 6.0 * 3600) / 60 + 1, "the night, until the daily bonus");
    }
    double lastNight_ = 0, nextBonusAt_ = 24 * 3600;

    void cycle() {
        player_.closeBoxes();
        sleepWhenDue();
        if (gs().TutorialStep >= 22 && hands_.takeDailyBonus()) nextBonusAt_ = player_.gameSeconds() + 24 * 3600;
        if (!gs().CurrentWeaponType.empty()) {
            hands_.sharpenTo(std::max<int>(1, static_cast<int>(gs().CurrentWeaponGradeQuality)));
            sell("", Plan{});
            return;
        }
        const Goal* goal = nextGoal();
        shopping(goal);
        mining();
        std::optional<Plan> plan = chooseWeapon(goal);
        if (!plan) {
            // Nothing affordable: ore in hand, the furnace's rescue or the small cave feeds the anvil.
            hands_.smeltAll();
            if (chooseWeapon(goal)) return;
            player_.goTo("furnace");
            player_.frames(2);
            player_.closeBoxes();
            hands_.smeltAll();
            if (chooseWeapon(goal)) return;
            if (!hands_.mine("smallCave"))
                player_.fail("no gold for bars nor for the small cave, and no rescue: a dead end with " +
                             std::to_string(gs().Gold) + " gold");
            hands_.smeltAll();
            return;
        }
        makeAndSell(*plan, goal);
    }

    bool revive() {
        const double cost = 2000 * (1 + gs().Revivals / 10);
        if (gs().Gold < cost) return false;
        player_.goTo("smith");
        player_.tap("medal");
        player_.frames(2);
        if (!player_.has("reviveButton")) player_.fail("all unlocked with the gold and the medal offers no revival");
        const double revivals = gs().Revivals;
        for (int i = 0; i < 4 && gs().Revivals == revivals; ++i) {
            if (player_.has("reviveButton")) player_.tap("reviveButton");
            else if (player_.has("okButton")) player_.tap("okButton");
            player_.frames(2);
        }
        for (int i = 0; i < 900 && (player_.screen() != "smith" || gs().Revivals == revivals); ++i) player_.frames(1);
        if (gs().Revivals != revivals + 1) player_.fail("the revival did not take place");
        player_.seconds(1);
        player_.closeBoxes();
        noteUnlocks();
        return true;
    }

    BotOptions options_;
    Player player_;
    Hands hands_;
    BotRun run_;
};

}  // namespace

BotRun playthrough(const BotOptions& options) { return Bot(options).run(); }

}  // namespace ew::play
