#pragma once
#include "core/button.h"
#include "core/message_box.h"
#include "platform/services.h"

namespace ew {

// What config does with every synchronise reply: uploads the save unless
// the cloud may hold more (a payload it cannot read, or one with more
// renown), then hands the reply to the load button when one is shown.
void handleCloudReply(Game& game, const CloudReply& reply);

// Asks the cloud for its save and, in a box, offers to load it.
class LoadButton final : public Button, public BoxOwner {
public:
    LoadButton(Game& game, double x, double y);
    void onCreate() override;
    void onStep() override;
    void boxCancelled() override;
    // Every reply while the button is shown, asked for by it or not.
    void cloudReplied(int id, double renown, const std::string& received);

    int LoadPushed = 0;
    int WindowOpened = 0;
    int ident = 0;            // the latest reply's identifier; 0 before any
    double LoadedRenown = -1;  // -1: the latest reply held no save

protected:
    void act() override;
};

// When the save last went up to the cloud, on the settings screen's cloud panel.
class CloudCopyLine final : public GameObject {
public:
    CloudCopyLine(Game& game, double x, double y);
    void onCreate() override;
    void onTimer(int slot) override;
    void onDraw(DrawList& list) override;

private:
    static constexpr int RefreshTimer = 0;
    std::string text_;
};

// "Connecting..." until a reply has come, then the cloud save's renown (or
// that there is none) with a confirm button beside the Cancel.
class LoadConfirmBox final : public ConfirmBox {
public:
    explicit LoadConfirmBox(Game& game);
    void onStep() override;
    void onDraw(DrawList& list) override;

private:
    bool confirmShown_ = false;
};

// Writes the received save into the file, keeping the old one as a backup,
// and restarts. Only a press and a release on it count.
class LoadConfirmButton final : public Button {
public:
    explicit LoadConfirmButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

}  // namespace ew
