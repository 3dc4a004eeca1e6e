#pragma once
#include "core/button.h"

namespace ew {

// A page of longer text in the mayor's or the apprentice's voice: the
// GameState text TutorialText on a wide or a thin frame. It does not touch
// Active; its opener silences the screen and wakes the button it wants used.
class TutorialBox final : public GameObject {
public:
    static constexpr double DefaultX = 240, DefaultY = 560;
    // The thin form's board: its 300-wide lines with a margin either side.
    static constexpr double ThinHalfWidth = 180;
    explicit TutorialBox(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;

    int Thin = 0;
    int DrawMayor = 0;
    int DrawGem = 0;
    // The short board for a few sentences, with the mayor, when drawn, at its
    // top left corner rather than above it, so the page leaves more in view.
    void makeShort();
    // Lower still: a strip for four lines or so.
    void makeStrip();
    bool isShort() const { return short_; }

private:
    bool short_ = false;
};

// The page's Next button: a press sets Pressed and it stays set; the opener
// polls it and removes the page.
class NextButton final : public Button {
public:
    explicit NextButton(Game& game);
    void onCreate() override;
    void onRelease() override;
    void onReleaseAnywhere() override;

protected:
    void act() override {}
};

// A page at (x, y) with the given form; the opener sets the other fields.
TutorialBox& openPage(Game& game, bool thin, double x = TutorialBox::DefaultX, double y = TutorialBox::DefaultY);
// A Next button at the bottom right of the page.
NextButton& addNextButton(Game& game, const TutorialBox& page);
// Removes every page with its Next button; TutorialText becomes "".
void closePage(Game& game);
// What an armed tutorial target does when used: the page goes and the step
// advances, saved at once.
void advanceTutorial(Game& game);

}  // namespace ew
