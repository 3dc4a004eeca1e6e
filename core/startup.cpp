#include "core/startup.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "core/cloud_save.h"
#include "core/game.h"
#include "core/purchase_record.h"
#include "core/reminders.h"
#include "core/save_load.h"
#include "core/save_warning.h"

namespace ew {

namespace {
constexpr double CloudFirstSeconds = 5, CloudEverySeconds = 120;
}

void installStartup(ScreenContents& contents) {
    contents.add("first", [](Game& g, Runtime& rt) { rt.create<First>(g); });
    contents.add("splash", [](Game& g, Runtime& rt) { rt.create<TimeKeeper>(g); });
    contents.add("config", [](Game& g, Runtime& rt) { rt.create<Config>(g); });
}

void setGameClock(GameState& gs, PackedTime t) {
    const PackedFields f = packed::fields(t);
    gs.Time = t;
    gs.TimeSeconds = f.second;
    gs.TimeMinutes = f.minute;
    gs.TimeHours = f.hour;
    gs.TimeDays = f.day;
    gs.TimeMonths = f.month;
    gs.TimeYears = f.year;
}

double minutesAway(DateTime from, DateTime to) {
    // A calendar set back gives no time away rather than the span backwards.
    return std::max(0.0, std::round(datetime::minutesBetween(from, to)));
}

void First::onCreate() {
    gs().GameRun = 0;
    setTimerSeconds(0, 1);
}

void First::onTimer(int) {
    // Nothing past the entry screen is drawn without its art.
    if (!services().ui().artLoaded()) {
        setTimer(0, 1);
        return;
    }
    rt().gotoScreen("splash");
}

void TimeKeeper::onCreate() {
    const Calendar& calendar = services().calendar();
    setGameClock(gs(), packedTimeFromCalendar(calendar));
    if (gs().GameRun == 0) {
        gs().GameRun = 1;
        rt().gotoScreen("config");
        return;
    }
    // Back from the background: the apprentice worked from the last tick
    // before the pause, and the kept anvil is shown again.
    gs().ApprenticeTimeWorked = minutesAway(gs().CloseTime, calendar.now());
    for (const Game::Step& step : game().resumeSteps()) step(game());
    rt().gotoScreen("smith");
}

void Config::onCreate() {
    GameState& s = gs();
    GameServices& p = services();
    const DateTime now = p.calendar().now();

    // Each run draws differently, unless the driver fixed the seed.
    p.random().seedFromClock(static_cast<std::uint64_t>(std::llround(now * 86400000.0)));
    if (GamesService* games = p.games(); games && !games->signedIn()) games->signIn();
    setTimerSeconds(TickTimer, 1);
    // The cloud copy is kept on Android and wherever the game's own server is configured.
    if (p.kind() == PlatformKind::Android || p.online()) setTimerSeconds(CloudTimer, CloudFirstSeconds);
    // On a first start the daily-bonus reminders are scheduled by the load,
    // before it writes "nextbonustime", so that a start killed in between is
    // a first start again rather than one without its reminders.
    loadGameState(s, game().save(), now, [&] { reminders::scheduleDailyBonus(p.notifications(), now); });
    // Transient fields start afresh after the load, which the bar times and
    // the rebuilt weapon read.
    game().resetTransientFields();
    catalogue::setBarTimes(s);
    s.LoadingSavedWeapon = s.CurrentWeaponType.empty() ? 0 : 1;
    // Time away, for the apprentice.
    s.ApprenticeTimeWorked = minutesAway(s.CloseTime, now);
    s.ApprenticeSharp = 0;
    // On to the anvil once this handler has finished.
    s.RoomGoto = 0;
    rt().gotoScreen("smith");
    if (p.isPhone()) {
        if (ProtectedStore* storage = p.protectedStore()) s.purchaseMap = preparePurchaseRecord(*storage);
        if (StoreService* store = p.store()) store->registerProducts(store_products::all());
    }
    // Counted last: the stored count is never trusted.
    recountUnlocks(s, game().save());

    for (const Game::Step& step : game().loadedSteps()) step(game());
    // Replies are answered from the loaded save on, never before.
    cloud_ = p.cloud();
    if (cloud_) cloud_->onReply = [&g = game()](const CloudReply& r) { handleCloudReply(g, r); };
}

Config::~Config() {
    if (cloud_) cloud_->onReply = nullptr;
}

void Config::onStep() {
    GameState& s = gs();
    // A return from the background goes through the splash screen, except
    // during a store purchase, which sends the game to the background itself.
    if (rt().pausedReport() && s.PurchaseInProgress == 0) rt().gotoScreen("splash");
    if (!toldOfFailingSave_) toldOfFailingSave_ = save_warning::tellIfFailing(game());
}

void Config::onTimer(int slot) {
    if (slot == TickTimer) {
        tick();
        setTimerSeconds(TickTimer, 1);
    } else if (slot == CloudTimer) {
        if (CloudStorage* cloud = services().cloud()) cloud->synchronise();
        setTimerSeconds(CloudTimer, CloudEverySeconds);
    }
}

void Config::tick() {
    // The clock stands still on the splash screen.
    if (rt().screen() == "splash") return;
    setGameClock(gs(), normalisePackedTime(gs().Time + 1));
    if (closeTimeWaitsForApprentice(gs())) return;
    const DateTime now = services().calendar().now();
    gs().CloseTime = now;
    game().save().write(gs(), &GameState::CloseTime);
}

bool closeTimeWaitsForApprentice(const GameState& s) {
    const bool workedOn = s.Apprentice > 0 && !s.CurrentWeaponType.empty() && s.Grade != "AA";
    return s.ApprenticeSharp > 0 || (workedOn && s.ApprenticeTimeWorked > 0);
}

}  // namespace ew
