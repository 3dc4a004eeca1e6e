/*
 * Keeps the local save and its cloud copy in step, and lets the player load the cloud copy over
 * the local save. handleCloudReply uploads the local save unless the reply shows greater renown,
 * then passes what it read to the LoadButton, which stores the payload in the save file under
 * descKey. LoadConfirmBox watches that button's ident and LoadedRenown, and LoadConfirmButton
 * reads the stored payload back, restores it and restarts. CloudCopyLine separately shows the age
 * of the last copy.
 */
#include "core/cloud_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/board_palette.h"
#include "core/cloud_payload.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/number_text.h"
#include "core/program_restart.h"
#include "core/save_keys.h"
#include "core/settings_rows.h"
#include "core/sprites.h"

namespace ew {

namespace {

// Where the last payload received is kept.
const SaveKey& descKey() { return *save::keyAt("Save", "Desc"); }
const SaveKey& lastCopiedKey() { return *save::keyAt("Save", "lastcopied"); }
constexpr double NeverCopied = -1;
constexpr Colour CopyInk = board_palette::Parchment;

LoadButton* shownLoadButton(Runtime& rt) { return rt.firstOf<LoadButton>(); }

void upload(Game& game, CloudStorage& cloud) {
    // A save that cannot be read would go up as a new player's.
    if (game.services().ini().unreadable(std::string(save::FileName))) return;
    std::string text;
    {
        // The text is built before lastCopiedKey is stamped, so this upload does not carry its own
        // stamp. The block ends this batch before the cloud call and before the second batch is
        // opened.
        const SaveFile::Batch b = game.save().batch(game.state());
        text = cloud::serialise(cloud::payloadFromFile(b));
    }
    cloud.save(std::string(cloud::SaveLabel), text);
    game.save().batch(game.state()).put(lastCopiedKey(), game.services().calendar().now());
}

std::string agoText(double minutes) {
    if (minutes < 1) return "Last copied less than a minute ago";
    if (minutes < 2) return "Last copied 1 minute ago";
    // Units are rounded down and every range from here on starts at two or more, so no singular is
    // needed: 119.9 minutes gives 119 minutes, 120 gives 2 hours and 2880 gives 2 days.
    if (minutes < 120) return "Last copied " + wholeNumber(std::floor(minutes)) + " minutes ago";
    if (minutes < 48 * 60) return "Last copied " + wholeNumber(std::floor(minutes / 60)) + " hours ago";
    return "Last copied " + wholeNumber(std::floor(minutes / (24 * 60))) + " days ago";
}

}  // namespace

void handleCloudReply(Game& game, const CloudReply& reply) {
    const cloud::Reading reading = cloud::read(reply.description, game.state().Time);
    // Equal renown uploads; a copy that cannot be read protects nothing and
    // counts as none.
    const bool behind = game.state().Renown < reading.renown.value_or(0);
    // With 120 renown here and 150 in the reply nothing goes up; with 150 on both sides the local
    // save does.
    if (CloudStorage* cloud = game.services().cloud(); cloud && !behind) upload(game, *cloud);
    // The button gets the reading taken before the upload, so the box offers the copy this reply
    // described, not the one just sent. Missing renown becomes -1 here, not 0, because a save with
    // 0 renown can still be loaded.
    if (LoadButton* button = shownLoadButton(game.runtime()))
        button->cloudReplied(reply.id, reading.renown.value_or(-1), cloud::serialise(reading.payload));
}

LoadButton::LoadButton(Game& game, double x_, double y_) : Button(game, "loadButton") {
    sprite = "loadButton";
    x = x_;
    y = y_;
    layer = 10;
}

void LoadButton::onCreate() { fitToSprite(*this); }

void LoadButton::act() {
    if (CloudStorage* cloud = services().cloud()) cloud->synchronise();
    LoadPushed = 1;
}

void LoadButton::onStep() {
    // LoadPushed stays 1 after the box opens, so WindowOpened is what stops another box on the
    // next step; boxCancelled clears both.
    if (LoadPushed != 1 || WindowOpened != 0) return;
    rt().create<LoadConfirmBox>(game());
    WindowOpened = 1;
}

void LoadButton::boxCancelled() {
    LoadPushed = 0;
    WindowOpened = 0;
}

void LoadButton::cloudReplied(int id, double renown, const std::string& received) {
    ident = id;
    game().save().batch(gs()).put(descKey(), received);
    LoadedRenown = renown;
}

CloudCopyLine::CloudCopyLine(Game& game, double x_, double y_) : GameObject(game, "cloudCopyLine") {
    x = x_;
    y = y_;
    layer = 2;
}

void CloudCopyLine::onCreate() { onTimer(RefreshTimer); }

void CloudCopyLine::onTimer(int slot) {
    if (slot != RefreshTimer) return;
    // With the game's own server, a copy counts once the server has taken it.
    const OnlineAccount* online = services().online();
    const double copied = online ? online->lastUpload().value_or(NeverCopied)
                                 : game().save().batch(gs()).number(lastCopiedKey(), NeverCopied);
    const DateTime now = services().calendar().now();
    // A clock moved back makes a copy in the future: it was just made.
    text_ = copied == NeverCopied ? "Not copied to the cloud yet"
                                  : agoText(std::max(0.0, datetime::minutesBetween(copied, now)));
    // Each run sets the next one; onCreate's direct call starts the chain.
    setTimerSeconds(RefreshTimer, 1);
}

void CloudCopyLine::onDraw(DrawList& list) {
    list.text({text_, x, y, 17, CopyInk, Align::Centre, VAlign::Middle, settings_layout::BoardW - 40, "sans"});
}

LoadConfirmBox::LoadConfirmBox(Game& game) : ConfirmBox(game, "loadConfirmBox") {}

void LoadConfirmBox::onStep() {
    const LoadButton* button = shownLoadButton(rt());
    // ident is positive once a reply has come, and confirmShown_ keeps later steps from making the
    // button again.
    if (confirmShown_ || !button || button->ident <= 0) return;
    confirmShown_ = true;
    placeBoxButton<LoadConfirmButton>(game(), box_layout::RightButtonX);
}

void LoadConfirmBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    const LoadButton* button = shownLoadButton(rt());
    if (!button || button->ident <= 0) {
        drawBoxLines(game(), list, {"", "Connecting...", ""});
    } else if (button->LoadedRenown >= 0) {
        drawBoxLines(game(), list,
                     {"Cloud save file has " + wholeNumber(button->LoadedRenown), "Renown. Load this game from cloud?",
                      "Warning: This cannot be undone."});
    } else {
        drawBoxLines(game(), list, {"", "No saved data could be found.", ""});
    }
}

LoadConfirmButton::LoadConfirmButton(Game& game) : Button(game, "loadConfirmButton") {
    sprite = "loadConfirmButton";
    joinGroup(groups::ClosedByCancel);
    layer = 110;
    onBox = true;
}

void LoadConfirmButton::onCreate() { fitToSprite(*this); }

void LoadConfirmButton::act() {
    Game& g = game();
    // When this returns false, the press ends before the state or the stored save is changed and
    // before the restart.
    if (!keepSaveBackup(g, "cloud-load")) return;
    {
        SaveFile::Batch b = g.save().batch(gs());
        const cloud::Reading reading = cloud::read(b.text(descKey(), ""), gs().Time);
        // What the box offered: a save with its renown, or nothing to load.
        if (reading.renown) cloud::restore(b, reading.payload);
        // The time away across the restart is none.
        gs().CloseTime = services().calendar().now();
        // Put after the restore, so that a CloseTime in the payload does not replace this one.
        b.put(&GameState::CloseTime);
    }
    restartProgram(g);
}

}  // namespace ew
