#pragma once
#include "core/button.h"
#include "core/message_box.h"
#include "core/screen_table.h"

namespace ew {

// The Revive button. On the medal box's ready form it asks for the
// confirmation; on the confirmation it revives. It tests Pressed only.
class ReviveButton final : public Button {
public:
    enum class Step { Offer, Confirmation };
    explicit ReviveButton(Game& game, Step step = Step::Offer);
    void onCreate() override;

protected:
    bool canAct() override { return !used_; }
    void act() override;

private:
    Step step_;
    bool used_ = false;
};

// "Are you sure you want to revive?" with Cancel and Revive.
class ReviveConfirmBox final : public ConfirmBox {
public:
    explicit ReviveConfirmBox(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
};

// The revival: the save file loses everything but renown, gems, the revival
// count and a few one-time flags (a copy of it is kept first), the tutorial
// counts as done, and the program starts again. False when nothing was done
// because no copy of the save could be kept.
bool revive(Game& game);

// After a revival, until its OK: the page that welcomes the player back with
// a free gem. Opened on the anvil's first frame, over everything on it.
class WelcomeBack final : public GameObject {
public:
    explicit WelcomeBack(Game& game);
    void onStep() override;

private:
    bool checked_ = false;
};

// The welcome-back page's OK: the free gem, once.
class JustRevivedOkButton final : public Button {
public:
    static constexpr int WakeTimer = 0;
    explicit JustRevivedOkButton(Game& game);
    void onCreate() override;
    void onTimer(int slot) override;

protected:
    bool canAct() override { return !used_; }
    void act() override;

private:
    bool used_ = false;
};

// The number of revivals, in yellow over the medal at (x, y); nothing
// before the first. The medal makes it.
class ReviveDisplay final : public GameObject {
public:
    ReviveDisplay(Game& game, double x, double y);
    void onDraw(DrawList& list) override;
};

void installRevival(ScreenContents& contents);

}  // namespace ew
