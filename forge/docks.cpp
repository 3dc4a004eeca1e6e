/*
 * Lets the player switch between the gem seller and the importer. Both screens get the same strip
 * and the same two tabs, and a tab compares the current screen with its target to choose its
 * picture, whether it acts and whether it announces a daily bonus. The tabs are registered ahead
 * of each screen's own builder.
 */
#include "forge/docks.h"

#include "core/game.h"
#include "forge/forge_common.h"
#include "forge/gem_seller.h"
#include "forge/importer.h"
#include "forge/stone_display.h"

namespace ew {

namespace {
constexpr int TabLayer = 10;
// The tabs stand 232 apart and are 224 wide, which leaves a gap of 8 between them.
constexpr double TabsY = 86, SellerTabX = 124, ImporterTabX = 356;
constexpr int Own = 0, Other = 1;
constexpr double MarkDx = 92, MarkDy = -18;
}  // namespace

DocksTabs::DocksTabs(Game& game, int frame_) : GameObject(game, "tabsDocks") {
    x = 240;
    y = TabsY;
    layer = TabLayer - 1;
    sprite = "tabsDocks";
    frame = frame_;
}

DocksTab::DocksTab(Game& game, std::string kind, std::string target, double x_, double y_)
    : Button(game, std::move(kind)), target_(std::move(target)) {
    x = x_;
    y = y_;
    w = 224;
    h = 56;
    layer = TabLayer;
    // The parameter kind was moved into the base class, so the name has to be read back through
    // this->kind().
    sprite = this->kind();
    pressedLook = false;
}

bool DocksTab::here() const { return rt().screen() == target_; }

void DocksTab::onCreate() {
    frame = here() ? Own : Other;
    GameState& s = gs();
    // The way to a claimable daily bonus glows from the gem seller.
    if (kind() == "importerButton" && !here() && s.DailyBonusReady == 1 && s.FirstTimeBonus == 0)
        rt().create<DailyGlow>(game(), x, y, 1).layer = TabLayer + 1;
}

void DocksTab::onReleaseAnywhere() { Pressed = 0; }

void DocksTab::onDraw(DrawList& list) {
    Object::onDraw(list);
    const GameState& s = gs();
    // Tested at every draw, so the mark follows the bonus state, while onCreate decides about the
    // glow once.
    if (kind() == "importerButton" && !here() && s.DailyBonusReady == 1 && s.FirstTimeBonus == 0)
        list.sprite({"alertMark", 0, x + MarkDx, y + MarkDy, 1, 1, 0, 1, colours::white});
}

bool DocksTab::canAct() { return !here(); }

void DocksTab::act() { rt().gotoScreen(target_); }

void forge::installDocks(ScreenContents& contents) {
    // The returned builder holds frame by value because it is called after this function has
    // ended.
    const auto tabs = [](int frame) {
        return [frame](Game& g, Runtime& rt) {
            rt.create<DocksTabs>(g, frame);
            rt.create<DocksTab>(g, "gemSellerButton", "gemSeller", SellerTabX, TabsY);
            rt.create<DocksTab>(g, "importerButton", "importer", ImporterTabX, TabsY);
        };
    };
    contents.add("gemSeller", tabs(0));
    contents.add("gemSeller", forge::buildGemSeller);
    contents.add("importer", tabs(1));
    contents.add("importer", forge::buildImporter);
}

}  // namespace ew
