#pragma once
#include <optional>
#include <string>

#include "core/button.h"
#include "core/message_box.h"
#include "core/save_transfer.h"
#include "platform/save_exchange.h"

namespace ew {

class Runtime;

// The settings row that takes the save out as a file and a code, and brings
// one back in.
inline constexpr double TransferRowHeight = 224;
void buildTransferRow(Game& game, Runtime& rt, double top);

// The row's board and what it last did; while shown it hears the clipboard
// and whatever the player brings (a dropped or picked file, a pasted code).
class TransferPanel final : public GameObject {
public:
    TransferPanel(Game& game, double top);
    void onDraw(DrawList& list) override;

    // Keeps the save as a file and puts its code on the clipboard.
    void exportSave();
    // Asks the player for a save: the platform's picker, or the clipboard.
    void askForImport();
    // Checks what was brought: refused with a message, or offered in a box.
    void judge(const std::string& text);

    // The clipboard's answers.
    void copied(Clipboard::Put put);
    void fromClipboard(const std::optional<std::string>& text);

    // The save the confirmation offers.
    const std::optional<transfer::Import>& offered() const { return offered_; }

private:
    double top_;
    std::string saved_, clipboard_;
    std::optional<transfer::Import> offered_;
    bool awaitingClipboard_ = false;
};

class ExportButton final : public Button {
public:
    ExportButton(Game& game, double x, double y);
    void onCreate() override;

protected:
    void act() override;
};

class ImportButton final : public Button {
public:
    ImportButton(Game& game, double x, double y);
    void onCreate() override;

protected:
    void act() override;
};

// What the save brought holds, with Import beside the Cancel.
class ImportConfirmBox final : public ConfirmBox {
public:
    explicit ImportConfirmBox(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
};

// Keeps "config.ini.before-import", makes the file the save brought and
// restarts into it.
class ImportConfirmButton final : public Button {
public:
    explicit ImportConfirmButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

}  // namespace ew
