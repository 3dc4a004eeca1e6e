/*
 * Draws the export and import row and runs both transfers. An export goes from its button to the
 * panel, which makes the code, gives it out as a file and then puts it on the clipboard. An import
 * arrives as a file's text or from the clipboard; both meet in judge, which keeps a readable save
 * in offered_ and opens the confirmation. Nothing is written until that box's button is pressed,
 * which backs up, applies the save and restarts. Answers come through callbacks that look the
 * panel up each time, as it may be gone by then.
 */
#include "core/save_transfer_row.h"

#include <vector>

#include "core/game.h"
#include "core/groups.h"
#include "core/number_text.h"
#include "core/open_boxes.h"
#include "core/program_restart.h"
#include "core/settings_rows.h"
#include "core/sprites.h"
#include "core/text_size.h"

namespace ew {

namespace {

using namespace settings_layout;

constexpr Colour Parchment{250, 236, 205, 255};
constexpr Colour Ember{255, 176, 80, 255};
constexpr Colour Board{40, 26, 16, 225}, BoardLow{24, 15, 9, 225}, Rim{170, 120, 60, 255};
constexpr double HeadingDy = 28, StatusLine = 17;
// At the larger size the hint takes two lines, and the buttons and the status
// stand lower to leave it room.
struct Rows {
    // Distances down from the row's top.
    double hint, buttons, status;
};
constexpr Rows NormalRows{58, 104, 154}, LargerRows{68, 126, 164};
Rows rowsFor(const Game& game) { return text_size::factor(game) == 1 ? NormalRows : LargerRows; }
constexpr double HintLine = 22;
// About what a line of the status holds; a longer one is made smaller to fit.
constexpr std::size_t StatusChars = 46, MaxPathLines = 3;
constexpr double ExportX = 140, ImportX = 340;

// Centred on x 240, with a width limit 40 short of the board's, so text keeps clear of the rim.
DrawText line(std::string text, double y, double size, Colour colour) {
    DrawText t{std::move(text), 240, y, size, colour, Align::Centre, VAlign::Middle, BoardW - 40};
    return t;
}

// Where the file went: a path has no spaces to wrap at, so it breaks after a
// "/" (or anywhere in a long name), three lines at most, the middle left out.
std::vector<std::string> wrappedPath(std::string text) {
    std::vector<std::string> lines;
    while (text.size() > StatusChars) {
        // The search starts at index 45, so a line that keeps its "/" has 46 characters at most.
        std::size_t cut = text.rfind('/', StatusChars - 1);
        // A "/" too near the start would leave a stub of a line: one at index 10 gives 11, under
        // 23, so the cut is made at 46 characters instead.
        if (cut == std::string::npos || cut + 1 < StatusChars / 2) cut = StatusChars - 1;
        lines.push_back(text.substr(0, cut + 1));
        text.erase(0, cut + 1);
    }
    if (!text.empty()) lines.push_back(text);
    if (lines.size() > MaxPathLines) {
        // Keeps the first line and the last two, the ones that name the file. Of five lines, the
        // second and third go and the fourth gets the ellipsis.
        lines.erase(lines.begin() + 1, lines.end() - (MaxPathLines - 1));
        lines[1] = "\u2026" + lines[1];
    }
    return lines;
}

// How a save comes in.
std::string_view importHint(GameServices& services) {
    // Asked before the phone test, so a phone that can ask for a file gets this hint too.
    if (services.playerFiles().canAsk()) return "Import takes a save file or a pasted code.";
    if (services.isPhone()) return "Import reads a code copied to the clipboard.";
    return "Import reads a copied code; or drop a save file here.";
}

// Null while no row is shown; callers test for it.
TransferPanel* shownPanel(Runtime& rt) { return rt.firstOf<TransferPanel>(); }

void refuse(Game& game, const std::string& first, const std::string& second) {
    openOkBox(game, first, second, "Nothing was changed.");
}

}  // namespace

void buildTransferRow(Game& game, Runtime& rt, double top) {
    // The answers go to the row shown when they come, if one is.
    GameServices& services = game.services();
    // The callbacks keep a reference to rt, so it has to outlive them. Building the row again
    // replaces them.
    services.clipboard().onPut = [&rt](Clipboard::Put put) {
        if (TransferPanel* panel = shownPanel(rt)) panel->copied(put);
    };
    services.clipboard().onText = [&rt](const std::optional<std::string>& text) {
        if (TransferPanel* panel = shownPanel(rt)) panel->fromClipboard(text);
    };
    services.playerFiles().onBrought = [&rt](const std::string& text) {
        if (TransferPanel* panel = shownPanel(rt)) panel->judge(text);
    };
    rt.create<TransferPanel>(game, top);
    rt.create<ExportButton>(game, ExportX, top + rowsFor(game).buttons);
    rt.create<ImportButton>(game, ImportX, top + rowsFor(game).buttons);
}

TransferPanel::TransferPanel(Game& game, double top) : GameObject(game, "transferPanel"), top_(top) { layer = 1; }

void TransferPanel::onDraw(DrawList& list) {
    list.rect({BoardX, top_, BoardW, TransferRowHeight, Board, BoardLow, Rim, 3, 18});
    DrawText heading = line("Export and Import", top_ + HeadingDy, 26, Ember);
    heading.font = "title";
    list.text(heading);
    const Rows rows = rowsFor(game());
    const bool larger = text_size::factor(game()) > 1;
    DrawText hint = line("Keep your forge as a file and a code.", top_ + rows.hint, 17, Parchment);
    // Shrinking to the width would undo the larger size the player chose, so there the hint wraps.
    hint.fit = !larger;  // one line at the normal size; two at the larger, never made smaller
    hint.lineSpacing = HintLine / text_size::Step;
    list.text(hint);
    double y = top_ + rows.status;
    // The import hint holds this place until the first export has something to report.
    if (saved_.empty() && clipboard_.empty()) {
        // A sentence: it wraps rather than shrinks.
        DrawText t = line(std::string(importHint(services())), y - StatusLine / 2, 14, Parchment);
        t.valign = VAlign::Top;
        t.lineSpacing = StatusLine;
        list.text(t);
    }
    // Four lines at most: three of the path and one on the clipboard. The message for a failed
    // write is short enough to pass through unbroken.
    std::vector<std::string> status = wrappedPath(saved_);
    if (!clipboard_.empty()) status.push_back(clipboard_);
    for (std::string& l : status) {
        DrawText t = textLine(std::move(l), 240, y, 14, Parchment, Align::Centre, BoardW - 40);
        list.text(t);
        y += StatusLine * text_size::factor(game());
    }
}

void TransferPanel::exportSave() {
    std::string code;
    {
        // The batch lives only in this block, so it is closed before the file and clipboard
        // services are called.
        const SaveFile::Batch b = game().save().batch(gs());
        code = transfer::exportCode(b);
    }
    const std::optional<std::string> where =
        services().playerFiles().give(transfer::fileName(services().calendar().now()), code + "\n");
    // The code goes to the clipboard even when the file fails, so the player may still keep it one
    // way.
    saved_ = where ? "Saved as " + *where : "The file could not be written.";
    // Set before put, so that an answer given during the call is not overwritten by this text.
    clipboard_ = "Copying the code...";
    services().clipboard().put(code);
}

void TransferPanel::copied(Clipboard::Put put) {
    switch (put) {
        case Clipboard::Put::Copied: clipboard_ = "The code is on the clipboard."; break;
        case Clipboard::Put::Shown: clipboard_ = "Copy the code shown to keep it."; break;
        case Clipboard::Put::Refused: clipboard_ = "The clipboard refused the code; keep the file."; break;
    }
}

void TransferPanel::askForImport() {
    // When a file can be asked for, its text comes later through onBrought; the clipboard is the
    // fallback.
    if (services().playerFiles().ask()) return;
    // Raised before get, as fromClipboard drops a text that arrives while this is false.
    awaitingClipboard_ = true;
    services().clipboard().get();
}

void TransferPanel::fromClipboard(const std::optional<std::string>& text) {
    // Takes one answer for each request: the exchange lowers the flag, so a second text, or one
    // nobody here asked for, is ignored.
    if (!std::exchange(awaitingClipboard_, false)) return;
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
        refuse(game(), "There is no save code", "on the clipboard.");
        return;
    }
    judge(*text);
}

void TransferPanel::judge(const std::string& text) {
    // A file can be brought at any moment. Ignoring it while a box is open keeps offered_ from
    // changing under a confirmation the player is reading.
    if (anyBoxOpen(rt())) return;
    transfer::Reading r = transfer::readCode(text, gs().Time);
    using Refusal = transfer::Reading::Refusal;
    switch (r.refusal) {
        case Refusal::NotOurs: return refuse(game(), "This is not a save", "of this game.");
        case Refusal::Damaged: return refuse(game(), "This save is damaged", "and cannot be read.");
        case Refusal::BadEntry: return refuse(game(), "This save cannot be used:", r.entry + " is wrong.");
        case Refusal::None: break;
    }
    // Stored before the box is made: the box and its button read the save from the panel and carry
    // no copy of their own.
    offered_ = std::move(r.save);
    rt().create<ImportConfirmBox>(game());
}

ExportButton::ExportButton(Game& game, double x_, double y_) : Button(game, "exportButton") {
    sprite = "exportButton";
    x = x_;
    y = y_;
    layer = 10;
}

void ExportButton::onCreate() { fitToSprite(*this); }

void ExportButton::act() {
    if (TransferPanel* panel = shownPanel(rt())) panel->exportSave();
}

ImportButton::ImportButton(Game& game, double x_, double y_) : Button(game, "importButton") {
    sprite = "importButton";
    x = x_;
    y = y_;
    layer = 10;
}

void ImportButton::onCreate() { fitToSprite(*this); }

void ImportButton::act() {
    if (TransferPanel* panel = shownPanel(rt())) panel->askForImport();
}

ImportConfirmBox::ImportConfirmBox(Game& game) : ConfirmBox(game, "importConfirmBox") {}

void ImportConfirmBox::onCreate() {
    ConfirmBox::onCreate();
    placeBoxButton<ImportConfirmButton>(game(), box_layout::RightButtonX);
}

void ImportConfirmBox::onDraw(DrawList& list) {
    list.sprite({sprite, 0, x, y});
    const TransferPanel* panel = shownPanel(rt());
    // Without a panel or an offer the box stays bare, and its button does nothing for the same
    // reason.
    if (!panel || !panel->offered()) return;
    const transfer::Import& s = *panel->offered();
    drawBoxLines(game(), list,
                 {"This save has " + wholeNumber(s.renown) + " Renown,",
                  wholeNumber(s.gold) + " gold and " + std::to_string(s.unlocks) + " of 33 unlocks.",
                  "Replace your forge with it?"});
}

ImportConfirmButton::ImportConfirmButton(Game& game) : Button(game, "importConfirmButton") {
    sprite = "importConfirmButton";
    joinGroup(groups::ClosedByCancel);
    layer = 110;
    onBox = true;
}

void ImportConfirmButton::onCreate() { fitToSprite(*this); }

void ImportConfirmButton::act() {
    Game& g = game();
    const TransferPanel* panel = shownPanel(rt());
    // The backup comes last in the test, so none is made when there is nothing to import, and a
    // failed one stops the import before the file is touched.
    if (!panel || !panel->offered() || !keepSaveBackup(g, "import")) return;
    {
        // The block closes the batch, which is when its writes reach the file; the restart must
        // come after that.
        SaveFile::Batch b = g.save().batch(gs());
        transfer::apply(b, *panel->offered());
        // The time away across the restart is none, as after a cloud load.
        gs().CloseTime = services().calendar().now();
        // Has to follow apply, which clears the table's sections and may write the imported
        // closing time. Put earlier, this value would be lost.
        b.put(&GameState::CloseTime);
    }
    // The entries went to the file and were not loaded into the running game, so a fresh start is
    // what brings them in.
    restartProgram(g);
}

}  // namespace ew
