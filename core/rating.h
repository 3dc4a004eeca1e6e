#pragma once
#include "core/button.h"
#include "core/message_box.h"
#include "core/screen_table.h"

namespace ew {

// Asks, once a second, whether to prompt the player to rate the game: no
// weapon on the anvil, three days since the last prompt, never rated, the
// tutorial done, a store page to open and no other box open (the prompt's
// Cancel would take that box's buttons with it).
class ReviewControl final : public GameObject {
public:
    static constexpr double DaysBetweenPrompts = 3;
    explicit ReviewControl(Game& game);
    void onCreate() override;
    void onTimer(int slot) override;

    // The control's own stop, not the saved FirstTimeBonus: set once the
    // first daily-bonus information has been shown; no prompt then comes for
    // the rest of the screen's life.
    int PromptStopped = 0;
};

// The stone display shows the first daily-bonus information: the rating
// prompt keeps away from it.
void stopRatingPrompt(Game& game);

class ReviewBox final : public ConfirmBox {
public:
    static constexpr int CloseTimer = 0;
    explicit ReviewBox(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    void onTimer(int slot) override;
    // The player chose OK: the text goes and the box closes a second later.
    void startClosing() { setTimerSeconds(CloseTimer, 1); }
    bool closing() const { return timer(CloseTimer) > 0; }
};

class ReviewButton final : public Button {
public:
    static constexpr int OpenPageTimer = 0, OpenPageFrames = 3;
    explicit ReviewButton(Game& game);
    void onCreate() override;
    void onTimer(int slot) override;

protected:
    bool canAct() override { return !chosen_; }
    void act() override;

private:
    bool chosen_ = false;
};

// The rating control on the anvil.
void installRating(ScreenContents& contents);

}  // namespace ew
