/*
 * Builds a market's clients and judges each against the weapon on the anvil.
 * ClientController::build creates one Client per slot and fills its wishes from the save file or
 * from fresh draws; a frame later the client's timer asks pricing for its total. Drawing compares
 * wishes and weapon, and acting on a client hands its total and matches to the buy confirmation.
 * The link to the rest of the game is the market's renewal flag in GameState: the markets
 * functions raise it, and build lowers it once the new clients are stored.
 */
#include "market/client.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/number_text.h"
#include "core/sprites.h"
#include "core/catalogue.h"
#include "market/announcements.h"
#include "market/market_text.h"
#include "market/pricing.h"
#include "market/sale.h"

namespace ew {

namespace {

// Two by two: slot 1 top left, 2 top right, 3 bottom left, 4 bottom right.
constexpr double ColumnX[] = {128, 352}, RowY[] = {216, 516};
constexpr double FirstLineY = 40, LineSpacing = 27, PriceY = 124;
// The wish lines leave room on the plate for their marks.
constexpr double LineSize = 21, PriceSize = 24, LineWidth = 150;
constexpr int DimmedFrame = 2;
constexpr Colour Unmet{64, 64, 64, 255}, Met{0, 90, 0, 255}, PriceYellow{255, 255, 0, 255};
constexpr const char* Keys[] = {"type", "material", "grade"};

bool weaponOnAnvil(const GameState& s) { return !s.CurrentWeaponType.empty(); }

std::string clientSprite(const MarketInfo& market, int slot) {
    return "client_" + std::string(market.screen) + "_" + std::to_string(slot);
}

DrawText line(std::string words, double x, double y, double size, Colour colour) {
    DrawText t = markets::text(std::move(words), x, y, size, colour);
    t.lineWidth = LineWidth;
    t.fit = true;
    t.font = "bold";
    return t;
}

// One roll between 0 and 100 becomes an index into the market's values; the number of choices
// decides how the range is shared out.
int drawIndex(Random& random, const WishChoices& choices) {
    return markets::choiceFor(random.real(0, 100), choices.count);
}

}  // namespace

void markets::requestAllRenewals(GameState& gs, SaveFile::Batch& batch) {
    for (const MarketInfo& m : all) {
        // resetFlag is a pointer to member: every market names the GameState field that holds its
        // own flag, and the same pointer tells the batch which field to write.
        gs.*m.resetFlag = 1;
        batch.put(m.resetFlag);
    }
}

void markets::renewAllNow(Game& game) {
    GameState& s = game.state();
    s.LastResetTime = s.Time;
    auto batch = game.save().batch(s);
    batch.put(&GameState::LastResetTime);
    requestAllRenewals(s, batch);
}

// All checks come before the first assignment, so a client refused here keeps its fields as they
// were.
bool clients::fillWishes(Client& c, const MarketInfo& market, double typeCode, double metalQuality,
                         double gradeQuality) {
    // The comparison is exact: a fraction, or the -1 that stands for a missing key, passes only if
    // the table lists that very number.
    auto offered = [](const WishChoices& w, double v) {
        return std::find(w.all().begin(), w.all().end(), v) != w.all().end();
    };
    if (!offered(market.types, typeCode) || !offered(market.metals, metalQuality) ||
        !offered(market.grades, gradeQuality))
        return false;
    // The numbers are cast only after the table check, so a wild value from the file never reaches
    // the conversion to int.
    const WeaponType* type = catalogue::typeByNumber(static_cast<int>(typeCode));
    const Metal* metal = catalogue::metalByQuality(static_cast<int>(metalQuality));
    const GradeInfo* grade = catalogue::gradeByQuality(static_cast<int>(gradeQuality));
    if (!type || !metal || !grade) return false;
    c.Type = std::string(type->code);
    c.Material = std::string(metal->code);
    c.MaterialQuality = metalQuality;
    c.Grade = std::string(grade->letter);
    c.GradeQuality = gradeQuality;
    return true;
}

Client::Client(Game& game, const MarketInfo& market, int slot)
    : Button(game, "client"), market_(market), slot_(slot) {
    sprite = clientSprite(market, slot);
    // Slots count from 1. Slot 3 gives column 2 % 2 = 0 and row 2 / 2 = 1, so it stands at 128,
    // 516; a slot above 4 would read past RowY.
    x = ColumnX[(slot - 1) % 2];
    y = RowY[(slot - 1) / 2];
}

void Client::onCreate() {
    fitToSprite(*this);
    Active = weaponOnAnvil(gs()) ? 1 : 0;
    setTimer(PriceTimer, 1);
}

// The price waits one frame, until the controller has filled the wishes.
void Client::onTimer(int timerSlot) {
    if (timerSlot != PriceTimer || !weaponOnAnvil(gs())) return;
    const Price p = pricing::clientPrice(gs(), {Type, static_cast<int>(MaterialQuality), static_cast<int>(GradeQuality)});
    PreTotal = p.preTotal;
    Total = p.total;
}

// Without a weapon on the anvil there is nothing to sell, whatever woke the client.
void Client::onPress() {
    if (!weaponOnAnvil(gs())) return;
    Button::onPress();
}

bool Client::canAct() { return weaponOnAnvil(gs()); }

void Client::act() {
    GameState& s = gs();
    openBuyConfirm(game(), Total);
    // The matches are those of the last onDraw, so what is passed on agrees with the ticks the
    // player saw.
    s.TypeMatched = TypeMatched;
    s.MaterialMatched = MaterialMatched;
    s.GradeMatched = GradeMatched;
}

void Client::onDraw(DrawList& list) {
    const GameState& s = gs();
    list.sprite({sprite, pictureFrame(), x, y});
    // The type must be the very one wished for, while metal and grade are met by anything at least
    // as good: a wish of quality 3 accepts 3 or 5. The flags are only raised here, and begin at 0
    // with each new client.
    if (s.CurrentWeaponType == Type) TypeMatched = 1;
    if (s.CurrentWeaponMaterialQuality >= MaterialQuality) MaterialMatched = 1;
    if (s.CurrentWeaponGradeQuality >= GradeQuality) GradeMatched = 1;
    const std::string* texts[] = {&Type, &Material, &Grade};
    const int met[] = {TypeMatched, MaterialMatched, GradeMatched};
    for (int i = 0; i < 3; ++i)
        list.text(marked(line(*texts[i], x, y + FirstLineY + i * LineSpacing, LineSize, met[i] ? Met : Unmet),
                         met[i] ? Mark::Tick : Mark::Cross));
    const bool armed = weaponOnAnvil(s);
    if (armed) list.text(line(wholeNumber(Total), x, y + PriceY, PriceSize, PriceYellow));
    // Drawn last, so the veil covers the wishes and price as well as the picture.
    if (!armed || rt().firstOf<UnlockBox>()) list.sprite({sprite, DimmedFrame, x, y});
}

ClientController::ClientController(Game& game, const MarketInfo& market)
    : GameObject(game, "clientController"), market_(market) {}

void ClientController::onCreate() { build(); }

void ClientController::onStep() {
    if (gs().*market_.resetFlag != 1) return;
    // The old clients go first, or build would set four more on top of them. build lowers the
    // flag, so this runs once per request.
    rt().removeAll("client");
    build();
}

void ClientController::build() {
    GameState& s = gs();
    Random& random = services().random();
    // Read once before the loop, so all slots of one build are treated alike.
    const bool renew = s.*market_.resetFlag == 1;
    auto batch = game().save().batch(s);
    for (int slot = 1; slot <= markets::Slots; ++slot) {
        Client& c = rt().create<Client>(game(), market_, slot);
        const SaveKey* keys[3];
        double stored[3];
        for (int k = 0; k < 3; ++k) {
            keys[k] = &save::recordKey("client", market_.number, slot, Keys[k]);
            stored[k] = batch.number(*keys[k], -1);
        }
        // A slot whose numbers the market does not offer (a damaged file, a
        // missing key) is drawn afresh, so every client shown makes sense.
        if (!renew && clients::fillWishes(c, market_, stored[0], stored[1], stored[2])) continue;
        // Every wish has a roll of its own, so type, metal and grade are drawn independently.
        const int type = market_.types.values[drawIndex(random, market_.types)];
        const int metal = market_.metals.values[drawIndex(random, market_.metals)];
        const int grade = market_.grades.values[drawIndex(random, market_.grades)];
        clients::fillWishes(c, market_, type, metal, grade);
        // Stored at once, so the next build without a renewal brings back the same client.
        batch.put(*keys[0], type).put(*keys[1], metal).put(*keys[2], grade);
    }
    // Lowered only after every slot is redrawn, and written in the batch that holds the new
    // wishes. Mending a single slot leaves the flag alone.
    if (renew) {
        s.*market_.resetFlag = 0;
        batch.put(market_.resetFlag);
    }
}

}  // namespace ew
