/*
 * Posts the player's renown to a leaderboard and shows boards to the player. The button on the
 * smith screen posts once when it is created and, when tapped, asks the games service to show the
 * board. Where there is an online account, the button's step polls it for an answered board and
 * moves that into a box, which draws from its own data until the information OK removes it.
 * Posting and showing share one reachability test, so neither happens without a named board.
 */
#include "core/leaderboard.h"

#include <string>
#include <utility>

#include "core/game.h"
#include "core/board_palette.h"
#include "core/groups.h"
#include "core/message_box.h"
#include "core/number_text.h"
#include "core/service_settings.h"
#include "core/sprites.h"
#include "core/text_size.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

// An online account takes precedence over the platform's own board. An empty name counts as having
// no board in reachableGames.
std::string_view boardOf(GameServices& p) {
    return p.online() ? service_settings::LeaderboardOnline : service_settings::leaderboardFor(p.kind());
}

// The games service, when the platform has one and it can be reached now.
GamesService* reachableGames(GameServices& p) {
    GamesService* games = p.games();
    if (!games || !games->available() || boardOf(p).empty()) return nullptr;
    return games;
}

using board_palette::Ember;
// At the ordinary text size names span 126 to 296 and renown 308 to 428, leaving 12 between them.
// The band spans 40 to 440, centred on the box at 240.
constexpr double HeadingY = 168, FirstRowY = 216, RowPitch = 32, OwnPlaceGap = 10;
constexpr double RankX = 50, NameX = 126, NameW = 170, RenownX = 428, RenownW = 120;
constexpr double RowSize = 20, BandX = 40, BandW = 400, BandH = 32;

}  // namespace

// Does nothing when no board can be reached, so callers need no check of their own.
void postRenown(Game& game) {
    GameServices& p = game.services();
    if (GamesService* games = reachableGames(p))
        games->postScore(std::string(boardOf(p)), game.state().Renown);
}

LeaderboardButton::LeaderboardButton(Game& game, double x_, double y_) : Button(game, "leaderboardButton") {
    sprite = "leaderboardButton";
    // Not reached through an open information box, like the other controls.
    joinGroup(groups::SilencedByPage);
    // One of the anvil's controls, woken when the tutorial leads off the anvil.
    joinGroup(groups::SmithWork);
    x = x_;
    y = y_;
    layer = 10;
}

void LeaderboardButton::onCreate() {
    fitToSprite(*this);
    // Without a games service (the desktop) there is no board to open.
    if (!services().games()) {
        destroy();
        return;
    }
    postRenown(game());
}

void LeaderboardButton::act() {
    GameServices& p = services();
    GamesService* games = p.games();
    if (!games) return;
    if (!games->signedIn()) games->signIn();
    // Reachability is tested after the sign-in request, so a signed-out player is asked to sign in
    // even when no board can then be shown.
    if (GamesService* reachable = reachableGames(p))
        reachable->showLeaderboard(std::string(boardOf(p)));
}

void LeaderboardButton::onStep() {
    OnlineAccount* account = services().online();
    if (!account) return;
    if (std::optional<LeaderBoard> board = account->takeBoard()) openLeaderboardBox(game(), std::move(*board));
}

LeaderboardBox::LeaderboardBox(Game& game, LeaderBoard board)
    : GameObject(game, "leaderboardBox"), board_(std::move(board)) {
    sprite = "infoBox";
    becomeBoxFrame(*this);
    // The shared OK button destroys whatever is in this group, which is how it closes this box
    // without knowing its class.
    joinGroup(groups::ClosedByInfoOk);
    x = box_layout::CentreX;
    y = box_layout::CentreY;
    layer = box_layout::Layer;
}

void LeaderboardBox::onCreate() {
    fitToSprite(*this);
    services().sound().play(sfx::BoxOpen);
}

void LeaderboardBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    DrawText heading = textLine("Renown leaderboard", x, HeadingY, 26, Ember);
    heading.font = "title";
    list.text(heading);
    if (!board_.readable || board_.rows.empty()) {
        DrawText t = textLine(board_.readable ? "No forge is on the board yet." : "The leaderboard could not be read.", x,
                              y, RowSize, colours::white);
        t.lineWidth = BandW - 20;
        list.text(t);
        return;
    }
    // Larger figures take the rank's column wider.
    const double nameX = NameX + (text_size::factor(game()) - 1) * 56;
    // The tenth row stands at 216 + 9 * 32 = 504. The eleventh stands at 216 + 10 * 32 + 10 = 546;
    // the gap is added once, so later rows keep the plain pitch.
    double rowY = FirstRowY;
    for (std::size_t i = 0; i < board_.rows.size(); ++i) {
        const BoardRow& r = board_.rows[i];
        // The player's own place, when below the top ten, stands a little apart.
        if (i == 10) rowY += OwnPlaceGap;
        // The band reaches 16 either side of rowY and is listed before the texts, so they are
        // drawn over it.
        if (r.mine)
            list.rect({BandX, rowY - BandH / 2, BandW, BandH, {90, 56, 24, 255}, colours::none, Ember, 2, 8});
        const std::string font = r.mine ? "bold" : "sans";
        DrawText rank = textLine("#" + std::to_string(r.rank), RankX, rowY, RowSize, colours::white, Align::Left,
                                 nameX - RankX - 6);
        DrawText name = textLine(r.name, nameX, rowY, RowSize, colours::white, Align::Left, NameW);
        DrawText renown = textLine(wholeNumber(r.renown), RenownX, rowY, RowSize, colours::white, Align::Right, RenownW);
        for (DrawText* t : {&rank, &name, &renown}) {
            t->font = font;
            list.text(*t);
        }
        rowY += RowPitch;
    }
}

LeaderboardBox& openLeaderboardBox(Game& game, LeaderBoard board) {
    LeaderboardBox& box = game.runtime().create<LeaderboardBox>(game, std::move(board));
    // Silences the controls behind and adds the OK; without it nothing on the screen would close
    // the box.
    placeInfoOk(game);
    return box;
}

void installLeaderboard(ScreenContents& contents) {
    contents.add("smith", [](Game& g, Runtime& rt) { rt.create<LeaderboardButton>(g, 190, 752); });
}

}  // namespace ew
