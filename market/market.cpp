#include "market/market.h"

#include "core/game.h"
#include "core/gem_uses.h"
#include "core/message_box.h"
#include "market/client.h"
#include "market/ledger_screen.h"
#include "market/market_screens.h"
#include "market/medal.h"
#include "market/reset_button.h"

namespace ew {

namespace {

// The entrances stand in a column above the corner sign and the back button.
constexpr double EntryX = 240, FirstEntryY = 128, EntryStep = 112;
constexpr double ResetX = 330, ResetY = 752;
// The medal stands between the stone and the grade badge.
constexpr double MedalX = 240, MedalY = 112;

void buildMarketSelection(Game& g, Runtime& rt) {
    rt.create<ResetClientsOnEnter>(g);
    for (const MarketInfo& m : markets::all)
        rt.create<MarketEntry>(g, m, EntryX, FirstEntryY + EntryStep * (m.number - 1));
}

void registerMarketSprites(SpriteCatalogue& sprites) {
    for (const MarketInfo& m : markets::all) {
        sprites.define(std::string(m.entryButton), {3, 300, 92});
        // One person per slot: frames 0 normal, 1 pressed, 2 the dimmed veil.
        for (int slot = 1; slot <= markets::Slots; ++slot)
            sprites.define("client_" + std::string(m.screen) + "_" + std::to_string(slot), {3, 208, 288});
    }
    sprites.define("resetClientsButton", {3, 200, 64});
    sprites.define("emptyMarketNotice", {1, 400, 520});
    sprites.define("buyConfirm", {1, 400, 300});
    sprites.define("sellButtonSell", {1, 140, 64});
    sprites.define("sellButtonCancel", {1, 140, 64});
    sprites.define("unlockBox", {1, 400, 280});
    sprites.define("unlockOkButton", {2, 140, 64});
    // The medal: frame 0 before the first revival, 1 after; its glow turns through 8 pictures.
    sprites.define("medal", {2, 80, 96});
    sprites.define("medalGlow", {8, 150, 150});
    sprites.define("okMedalBox", {1, 440, 600});
}

}  // namespace

void installMarket(Game& game) {
    registerMarketSprites(game.runtime().sprites());
    ScreenContents& contents = game.contents();
    contents.add("market", buildMarketSelection);
    for (const MarketInfo& m : markets::all)
        contents.add(m.screen, [&m](Game& g, Runtime& rt) {
            rt.create<ClientController>(g, m);
            rt.create<ResetClientsButton>(g, ResetX, ResetY);
        });
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<Medal>(g, MedalX, MedalY); });
    contents.add("emptyMarket", [](Game& g, Runtime& rt) { rt.create<EmptyMarketNotice>(g); });
    ledger::installLedgerScreen(game);
    game.boxes().addGemUse(std::string(gem_uses::ClientReset), markets::paidRenewal);
}

}  // namespace ew
