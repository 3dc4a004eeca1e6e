#include "supply/supply.h"

#include "core/game.h"
#include "core/gem_uses.h"
#include "core/navigation.h"
#include "supply/furnace.h"
#include "supply/furnace_alarm.h"
#include "supply/mine_entrances.h"
#include "supply/poverty.h"
#include "supply/mining_claim.h"
#include "supply/shop_blueprints.h"
#include "supply/shop_metal.h"
#include "supply/shop_upgrades.h"

namespace ew {

namespace {
// Beside the back button, where no screen keeps its own controls; on the
// anvil, whose bottom row is full, above it.
constexpr double AlarmX = 150, AlarmY = 752, SmithAlarmX = 60, SmithAlarmY = 660;
}  // namespace

void installSupply(Game& game) {
    registerSupplySprites(game.runtime().sprites());
    ScreenContents& contents = game.contents();
    // A Cancel spends nothing of what a box was about to buy or smelt.
    game.boxes().addCancelCleanup([](Game& g) {
        GameState& s = g.state();
        s.ShopSubtotal = 0;
        s.OreSelectedTotal = 0;
        s.OreSelectedType = "";
    });
    // The shop's entrance stands here: the docks' shortcut back to the anvil is
    // not offered once the player has come by the shop.
    contents.add("merchantDistrict", [](Game& g, Runtime& rt) {
        for (const EntranceButton* entrance : rt.allOf<EntranceButton>())
            if (entrance->target() == "shop1") g.state().BonusToSmithReady = 0;
    });
    contents.add("shop1", [](Game& g, Runtime& rt) {
        buildShopTabs(g, rt, 1);
        buildMetalSection(g, rt);
    });
    contents.add("shop2", [](Game& g, Runtime& rt) {
        buildShopTabs(g, rt, 2);
        buildUpgradesSection(g, rt);
    });
    contents.add("shop3", [](Game& g, Runtime& rt) {
        buildShopTabs(g, rt, 3);
        buildBlueprintsSection(g, rt);
    });

    contents.add("mines", buildMinesScreen);
    game.boxes().addOkStep(std::string(MineEntry), {"mines"}, enterChosenMine);
    std::vector<std::string> claimScreens;
    for (const mines::MineRow& mine : mines::mineRows()) {
        claimScreens.emplace_back(mine.screen);
        contents.add(mine.screen, [&mine](Game& g, Runtime& rt) { buildMineScreen(g, rt, mine); });
    }
    game.boxes().addOkStep(std::string(ClaimIntro), claimScreens, startClaim);

    contents.add("furnace", [](Game& g, Runtime& rt) { rt.create<FurnaceControl>(g); });
    game.boxes().addOkStep(std::string(Smelt), {"furnace"}, loadFurnace);
    game.boxes().addGemUse(std::string(gem_uses::FurnaceFinish), finishWithGems);
    // The alert stands on the screens the player passes between jobs.
    for (const char* screen : {"blacksmith", "town", "merchantDistrict", "market", "mines", "shop1", "shop2", "shop3",
                               "gemSeller", "importer"})
        contents.add(screen, [](Game& g, Runtime& rt) { rt.create<FurnaceAlarm>(g, AlarmX, AlarmY); });
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<FurnaceAlarm>(g, SmithAlarmX, SmithAlarmY); });
    // A player with nothing left comes back to the anvil, the smithy or the furnace.
    for (const char* screen : {"smith", "blacksmith", "furnace"})
        contents.add(screen, [](Game& g, Runtime& rt) { rt.create<PovertyControl>(g); });
}

}  // namespace ew
