/*
 * Sells gems in two ways: one at a time for gold, selected on the offer and then confirmed, and in
 * packs paid through the phone's store. Selecting the gold offer puts its price in the shared
 * ShopSubtotal, which the confirm button shows as the total, checks against the gold and charges.
 * A pack uses neither subtotal nor confirm button; its tap goes straight to GemPurchases. The
 * offers share one drawing routine, and each kind supplies its own words and price through face.
 */
#include "forge/gem_seller.h"

#include <cmath>

#include "core/game.h"
#include "core/groups.h"
#include "core/number_text.h"
#include "forge/forge_common.h"
#include "core/text_size.h"
#include "forge/gem_purchase.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr int Idle = 0, Selected = 1;
constexpr int OfferLayer = 10;
constexpr double OfferW = 440, OfferH = 116;
// The words start right of the picture on the offer's left.
// "Price: " and "Get " / "25% " are about this wide at the line size.
constexpr double TextLeft = -92, PriceColumn = 52, GetWidth = 36, PercentWidth = 42;
constexpr double TitleSize = 24, LineSize = 16;
constexpr Colour priceGreen{90, 220, 110, 255};
constexpr double OfferX = 240, GoldY = 222, Pack1Y = 348, Pack2Y = 474;
constexpr double CaptionY = 142, ConfirmX = 240, ConfirmY = 632, TotalY = 578;

double rounded(double v) { return std::floor(v + 0.5); }
}  // namespace

// Prices run 25, 38, 56, 84: the second is 37.5, and halves round up. Each is worked out from 25
// anew, so rounding does not build up from one price to the next.
double forge::gemGoldPrice(double timesPurchased) { return rounded(25 * std::pow(1.5, timesPurchased)); }

GemSellerText::GemSellerText(Game& game, double x_, double y_) : GameObject(game, "gemSellerText") {
    x = x_;
    y = y_;
    layer = OfferLayer;
}

void GemSellerText::onDraw(DrawList& list) {
    // A dark band under the light text: the harbour sky behind it is pale.
    list.rect({.x = x - OfferW / 2, .y = y - 17, .w = OfferW, .h = 34, .fill = {24, 16, 10, 170}, .radius = 10});
    DrawText t = forge::centredText("Gems have a myriad of uses. Fill up!", x, y);
    t.fit = true;
    t.lineWidth = OfferW;
    list.text(t);
}

// --- the offers

GemOffer::GemOffer(Game& game, std::string kind, double x_, double y_) : Button(game, std::move(kind)) {
    x = x_;
    y = y_;
    w = OfferW;
    h = OfferH;
    layer = OfferLayer;
    // The parameter hides the method of the same name and was moved from above, hence the explicit
    // this.
    sprite = this->kind();
    pressedLook = false;
    joinGroup(groups::Items);
}

// Columns and rows spread with the size of the words.
DrawText GemOffer::line(std::string text, double dy, Colour colour, Align align, double dx) const {
    // Only the offsets scale, not TextLeft, so the left edge stays put: at a factor of 1.25 the
    // price column moves from 52 to 65 and a row at 37 to 46.25.
    const double f = text_size::factor(game());
    DrawText t = forge::centredText(std::move(text), x + TextLeft + dx * f, y + dy * f, colour);
    t.size = LineSize;
    t.align = align;
    return t;
}

void GemOffer::onDraw(DrawList& list) {
    list.sprite({sprite, State, x, y, 1, 1, 0, 1, colours::white});
    const Face f = face();
    DrawText title = line(f.title, -36, forge::textColour);
    // Replaces the row position that line worked out, so the title rises less: at 1.25 it stands
    // at y - 41, not y - 45.
    title.y = y - 36 - (text_size::factor(game()) - 1) * 20;
    title.size = TitleSize;
    list.text(title);
    list.text(marked(line("Price: ", -12, forge::textColour), f.outOfReach ? Mark::Cross : Mark::None));
    list.text(line(f.price, -12, f.priceColour, Align::Left, PriceColumn));
    for (const DrawText& t : f.lines) list.text(t);
}

GemBuyGold::GemBuyGold(Game& game, double x, double y) : GemOffer(game, "gemBuyButtonGold", x, y) {}

GemOffer::Face GemBuyGold::face() const {
    const GameState& s = gs();
    const double price = forge::gemGoldPrice(s.TimesGemsPurchased);
    const bool tooDear = price > s.Gold && State != Selected;
    return {"Gem",
            wholeNumber(price) + " G",
            tooDear ? forge::priceRed : forge::textColour,
            {line("Purchase with gold.", 5, forge::textColour), line("Price goes up with", 21, forge::textColour),
             line("each purchase.", 37, forge::textColour)},
            tooDear};
}

void GemBuyGold::act() {
    GameState& s = gs();
    if (State == Selected) {
        s.ShopSubtotal = 0;
        State = Idle;
        return;
    }
    const double price = forge::gemGoldPrice(s.TimesGemsPurchased);
    // The price may take the last coin: 38 gold is enough for a price of 38, while with 37 the tap
    // does nothing.
    if (price + s.ShopSubtotal > s.Gold) return;
    rt().forGroup(groups::Items, [](Object& o) {
        if (auto* offer = dynamic_cast<GemOffer*>(&o)) offer->State = Idle;
    });
    s.ShopSubtotal = price;
    State = Selected;
}

GemPackButton::GemPackButton(Game& game, const GemPack& pack, double x, double y)
    : GemOffer(game, pack.gems >= 50 ? "gemBuyButton2" : "gemBuyButton1", x, y), pack_(pack) {}

GemOffer::Face GemPackButton::face() const {
    std::vector<DrawText> lines;
    // The same limit of 50 picks the sprite in the constructor; the two must change together.
    if (pack_.gems >= 50) {
        // "Get " then "25% " in green then "more gems!", read as one line.
        lines.push_back(line("Get ", 16, forge::textColour));
        lines.push_back(line("25% ", 16, priceGreen, Align::Left, GetWidth));
        lines.push_back(line("more gems!", 16, forge::textColour, Align::Left, GetWidth + PercentWidth));
    } else {
        lines.push_back(line("Keep your gold.", 12, forge::textColour));
        lines.push_back(line("Buy some gems!", 30, forge::textColour));
    }
    return {"Gem x" + wholeNumber(pack_.gems), std::string(pack_.priceLabel), priceGreen, std::move(lines)};
}

// Only a phone has a store to ask; the desktop offers nothing here.
void GemPackButton::act() {
    if (!services().isPhone()) return;
    // Without a GemPurchases object nothing happens; with one, it decides whether a request may
    // start.
    if (GemPurchases* purchases = rt().firstOf<GemPurchases>()) purchases->request(pack_);
}

// --- confirm

DocksConfirmButton::DocksConfirmButton(Game& game, double x_, double y_) : Button(game, "docksConfirmButton") {
    x = x_;
    y = y_;
    w = 200;
    h = 72;
    layer = OfferLayer;
    sprite = "docksConfirmButton";
    frame = 2;
}

// The subtotal lives in the game state and outlasts the screen, so a new visit starts from 0.
void DocksConfirmButton::onCreate() { gs().ShopSubtotal = 0; }

void DocksConfirmButton::onStep() {
    if (gs().ShopSubtotal == 0) frame = 2;
    else if (Pressed == 1) frame = 1;
    else frame = 0;
}

void DocksConfirmButton::onDraw(DrawList& list) {
    Object::onDraw(list);
    if (gs().ShopSubtotal > 0)
        list.text(forge::centredText("Total: " + wholeNumber(gs().ShopSubtotal), x, TotalY, forge::priceRed));
}

// The subtotal was fixed at the moment of selection, so the gold is compared again before it is
// spent.
bool DocksConfirmButton::canAct() {
    const GameState& s = gs();
    const auto* offer = rt().firstOf<GemBuyGold>();
    return rt().screen() == "gemSeller" && offer && offer->State == Selected && s.ShopSubtotal > 0 &&
           s.ShopSubtotal <= s.Gold;
}

// Charges the total that was shown rather than working out the price again. The raised count makes
// the next gem dearer, and gold, gems and count are saved in one write.
void DocksConfirmButton::act() {
    GameState& s = gs();
    s.Gold -= s.ShopSubtotal;
    s.Gems += 1;
    services().sound().play(sfx::ShopBuy);
    s.TimesGemsPurchased += 1;
    game().save().write(s, &GameState::Gold, &GameState::Gems, &GameState::TimesGemsPurchased);
    // Subtotal and State are cleared together; canAct then refuses until the offer is selected
    // again.
    s.ShopSubtotal = 0;
    if (auto* offer = rt().firstOf<GemBuyGold>()) offer->State = Idle;
}

void forge::buildGemSeller(Game& g, Runtime& rt) {
    rt.create<GemBuyGold>(g, OfferX, GoldY);
    const auto& packs = store_products::packs();
    // Needs at least two packs, or at() throws.
    rt.create<GemPackButton>(g, packs.at(0), OfferX, Pack1Y);
    rt.create<GemPackButton>(g, packs.at(1), OfferX, Pack2Y);
    rt.create<DocksConfirmButton>(g, ConfirmX, ConfirmY);
    rt.create<GemSellerText>(g, OfferX, CaptionY);
}

}  // namespace ew
