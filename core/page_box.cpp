#include "core/page_box.h"

#include <algorithm>

#include "core/game.h"
#include "core/sprites.h"
#include "core/text_size.h"
#include "platform/sound_events.h"

namespace ew {

namespace {
constexpr double TextSize = 22 * 0.8, TextWidth = 300, LineSpacing = 25;
constexpr double TextTopInset = 24;
// The larger size's page: lines as wide as the board allows and closer, once
// enlarged, so the words end above the Next button and what points at it.
constexpr double BoardMargin = 28, LargerLineSpacing = 26;
constexpr double MayorHeight = 160, GemSize = 48;
// The mayor's corner portrait on a short page, at three quarters of his size.
constexpr double CornerScale = 0.75, CornerInset = 12;
// The gem and its "+1" sit left of centre, clear of the button in the
// bottom-right corner of either form.
constexpr double GemX = -70, PlusX = -40;

bool mayorStep(double step) { return step == 1 || step == 2 || step == 19 || step == 20 || step == 21; }
}  // namespace

TutorialBox::TutorialBox(Game& game) : GameObject(game, "tutorialBox") {
    sprite = "tutorialBox";
    layer = 90;
}

void TutorialBox::onCreate() {
    fitToSprite(*this);
    services().sound().play(sfx::BoxOpen);
}

// Fitting again updates w and h for the new picture. A next button placed earlier would keep the
// position of the old size.
void TutorialBox::makeShort() {
    short_ = true;
    sprite = "tutorialPageShort";
    fitToSprite(*this);
}

void TutorialBox::makeStrip() {
    short_ = true;
    sprite = "tutorialPageStrip";
    fitToSprite(*this);
}

void TutorialBox::onDraw(DrawList& list) {
    const double top = y - h / 2;
    list.sprite({sprite, Thin == 1 ? 1 : 0, x, y});
    if (mayorStep(gs().TutorialStep) || (DrawMayor == 1 && Thin == 1)) {
        if (short_) {
            const double half = (Thin == 1 ? ThinHalfWidth : w / 2);
            const double pw = 140 * CornerScale, ph = MayorHeight * CornerScale;
            list.sprite({"mayorPortrait", 0, x - half + pw / 2 - CornerInset, top - ph / 2 + CornerInset,
                         CornerScale, CornerScale});
        } else {
            list.sprite({"mayorPortrait", 0, x, top - MayorHeight / 2});
        }
    }
    DrawText text;
    text.text = gs().TutorialText;
    text.x = x;
    text.y = top + TextTopInset;
    text.size = TextSize;
    text.colour = colours::white;
    text.align = Align::Centre;
    text.lineWidth = TextWidth;
    text.lineSpacing = LineSpacing;
    if (text_size::factor(game()) != 1) {
        const double board = Thin == 1 ? 2 * ThinHalfWidth : w;
        text.lineWidth = std::max(TextWidth, board - 2 * BoardMargin);
        text.lineSpacing = LargerLineSpacing / text_size::Step;
    }
    list.text(text);
    if (DrawGem == 1) {
        const double gemY = y + h / 2 - GemSize;
        list.sprite({"iconGems", 0, x + GemX, gemY, GemSize / 32, GemSize / 32});
        DrawText plus;
        plus.text = "+1";
        plus.x = x + PlusX;
        plus.y = gemY;
        plus.size = 22;
        plus.colour = colours::white;
        plus.valign = VAlign::Middle;
        list.text(plus);
    }
}

NextButton::NextButton(Game& game) : Button(game, "nextButton") {
    sprite = "nextButton";
    layer = 91;
}

void NextButton::onCreate() { fitToSprite(*this); }

// Pressed stays 1 for the opener to see; only the look follows the finger.
void NextButton::onRelease() {}
void NextButton::onReleaseAnywhere() { frame = 0; }

TutorialBox& openPage(Game& game, bool thin, double x, double y) {
    TutorialBox& page = game.runtime().create<TutorialBox>(game);
    page.x = x;
    page.y = y;
    page.Thin = thin ? 1 : 0;
    return page;
}

NextButton& addNextButton(Game& game, const TutorialBox& page) {
    NextButton& next = game.runtime().create<NextButton>(game);
    // A thin page is measured by ThinHalfWidth instead of w, so the button stays 12 inside the
    // narrower frame's right edge.
    const double inner = page.Thin == 1 ? TutorialBox::ThinHalfWidth : page.w / 2;
    next.x = page.x + inner - next.w / 2 - 12;
    next.y = page.y + page.h / 2 - next.h / 2 - 12;
    return next;
}

// The text is cleared too, so it does not carry over to the next page.
void closePage(Game& game) {
    game.runtime().removeAll("tutorialBox");
    game.runtime().removeAll("nextButton");
    game.state().TutorialText = "";
}

// Saves the new step at once, so the progress is stored before the next page opens.
void advanceTutorial(Game& game) {
    closePage(game);
    game.state().TutorialStep += 1;
    game.save().write(game.state(), &GameState::TutorialStep);
}

}  // namespace ew
