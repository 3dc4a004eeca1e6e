#pragma once
#include "core/button.h"
#include "market/unlock_rules.h"

namespace ew {

// The announcement of one unlock: its three lines on the box, the
// apprentice's picture above it for his own rules.
class UnlockBox final : public GameObject {
public:
    explicit UnlockBox(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;

    int ShowApprentice = 0;
};

// Dismisses the box or the apprentice's page it stands on, and shows what
// follows: the next announcement, the page, or the way back to the markets.
class UnlockOkButton final : public Button {
public:
    explicit UnlockOkButton(Game& game);
    void onCreate() override;
    // Discarded with its screen (sent to the background mid-chain): the box
    // shown is gone, and the count falls back to what still waits.
    void onScreenEnd() override;

protected:
    void act() override;

private:
    bool dismissed_ = false;
};

// Opens the box of a rule with the given lines; the rule's pending flag is
// lowered, and for the first apprentice his explanation page is counted too.
void openUnlockBox(Game& game, const UnlockRule& rule, const BoxLines& lines);

namespace unlocks {
// The sale's step: the first waiting announcement in table order with its
// sale wording; false when none waits.
bool showFirstPending(Game& game);
// The apprentice's explanation page, shown after his announcement.
extern const char* const ApprenticePage;
}  // namespace unlocks

}  // namespace ew
