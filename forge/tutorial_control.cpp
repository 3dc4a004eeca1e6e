#include "forge/tutorial_control.h"

#include <algorithm>
#include <string>

#include "core/button.h"
#include "core/game.h"
#include "core/page_box.h"
#include "core/text_size.h"
#include "forge/grade_display.h"
#include "forge/tutorial_steps.h"

namespace ew {

namespace {
// Over the page too: an arrow must never hide under it.
constexpr int HighlightLayer = 92;
constexpr double RingPadding = 14, ArrowGap = 18, ArrowSize = 56;
constexpr Colour ringGold{255, 214, 90, 255}, ringShadow{0, 0, 0, 110};

Object* bySerial(std::uint64_t serial, const std::vector<Object*>& among) {
    if (serial == 0) return nullptr;
    for (Object* o : among)
        if (o->serial() == serial) return o;
    return nullptr;
}
}  // namespace

void TutorialControl::onCreate() {
    GameState& s = gs();
    const double from = s.TutorialStep;
    s.TutorialStep = tutorial::rolledBack(from, !s.CurrentWeaponType.empty());
    if (s.TutorialStep == 2 && from != 2) {
        s.TypeChosen = "";
        s.ChosenBarsNeeded = 0;
        s.MaterialChosen = "";
        s.MaterialQualityChosen = 0;
    }
}

bool TutorialControl::pageShown() const {
    return BoxMade == 1 && bySerial(page_, rt().objects()) != nullptr;
}

void TutorialControl::onStep() {
    GameState& s = gs();
    // Coming back from the background, the controller replaces itself, and
    // its page goes with it wherever it was left.
    if (s.RemakeTutorial == 1) {
        s.RemakeTutorial = 0;
        removeOwnPage();
        destroy();
        rt().create<TutorialControl>(game());
        return;
    }
    // Above the last step there is nothing to lead (a finished or revived game).
    if (s.TutorialStep > tutorial::LastStep) {
        destroy();
        return;
    }
    // A hook moved the step on and took the page with it.
    if (BoxMade == 1 && madeFor_ != s.TutorialStep) BoxMade = 0;
    const tutorial::Step* step = tutorial::step(s.TutorialStep);
    if (!step || rt().screen() != step->screen) return;
    if (!pageShown()) {
        makePage(*step);
        return;
    }
    switch (step->advance) {
        case tutorial::Advance::Next:
            if (Object* next = bySerial(next_, rt().objects()); next && next->Pressed == 1) advance();
            break;
        case tutorial::Advance::UpgradeReady:
            if (GradeDisplay* g = rt().firstOf<GradeDisplay>(); g && g->UpgradeReady == 1) advance();
            break;
        case tutorial::Advance::ReleasedOnce:
            if (GradeDisplay* g = rt().firstOf<GradeDisplay>(); g && g->ReleasedOnce == 1) advance();
            break;
        case tutorial::Advance::Hook: break;
    }
}

void TutorialControl::objectMade(Object& made) {
    if (made.serial() == page_ || made.serial() == next_ || !pageShown()) return;
    const tutorial::Step* step = tutorial::step(gs().TutorialStep);
    if (!step || rt().screen() != step->screen || madeFor_ != step->number) return;
    for (std::string_view kind : step->active)
        if (made.kind() == kind) return;
    made.Active = 0;
}

void TutorialControl::makePage(const tutorial::Step& step) {
    GameState& s = gs();
    Runtime& r = rt();
    // Whatever page is up goes first: never two on one screen.
    closePage(game());
    r.removeAllOf<TutorialHighlight>();
    s.TutorialText = std::string(step.text);
    TutorialBox& page = openPage(game(), step.thin, step.pageX, step.pageY);
    if (step.strip) page.makeStrip();
    else page.makeShort();
    page_ = page.serial();
    next_ = 0;
    if (step.advance == tutorial::Advance::Next) next_ = addNextButton(game(), page).serial();
    setAllActive(r, 0);
    page.Active = 1;
    if (Object* next = bySerial(next_, r.objects())) next->Active = 1;
    for (std::string_view kind : step.active)
        for (Object* o : r.all(std::string(kind))) o->Active = 1;
    if (!step.hooked.empty())
        for (Object* o : r.all(std::string(step.hooked)))
            if (auto* b = dynamic_cast<Button*>(o)) b->TutorialGo = 1;
    if (step.advance == tutorial::Advance::ReleasedOnce)
        if (GradeDisplay* g = r.firstOf<GradeDisplay>()) g->ReleasedOnce = 0;
    if (!step.highlight.empty()) r.create<TutorialHighlight>(game());
    BoxMade = 1;
    madeFor_ = s.TutorialStep;
}

void TutorialControl::advance() {
    GameState& s = gs();
    closePage(game());
    rt().removeAllOf<TutorialHighlight>();
    s.TutorialStep += 1;
    game().save().write(s, &GameState::TutorialStep);
    BoxMade = 0;
    if (s.TutorialStep > tutorial::LastStep) finish();
}

// No object stays silenced once the tutorial is over: those of the screen
// shown, and those of the anvil kept since step 11 silenced it.
void TutorialControl::finish() {
    setAllActive(rt(), 1);
    for (Object* o : rt().keptObjects("smith")) o->Active = 1;
    destroy();
}

void TutorialControl::removeOwnPage() {
    std::vector<Object*> everywhere = rt().objects();
    for (Object* o : rt().keptObjects("smith")) everywhere.push_back(o);
    for (std::uint64_t serial : {page_, next_})
        if (Object* o = bySerial(serial, everywhere)) o->destroy();
    for (Object* o : everywhere)
        if (dynamic_cast<TutorialHighlight*>(o)) o->destroy();
    gs().TutorialText = "";
}

// --- the highlight

TutorialHighlight::TutorialHighlight(Game& game) : GameObject(game, "tutorialHighlight") {
    layer = HighlightLayer;
    x = 240;
    y = 400;
}

void TutorialHighlight::onDraw(DrawList& list) {
    const tutorial::Step* step = tutorial::step(gs().TutorialStep);
    if (!step) return;
    const double pulse = 1 + 0.04 * ((rt().frameCount() / 4) % 8 < 4 ? 1 : -1);
    for (std::string_view kind : step->highlight) {
        const std::vector<Object*> targets = rt().all(std::string(kind));
        if (targets.empty()) continue;
        // One ring round all of a kind (the edges of a blade are one target).
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const Object* o : targets) {
            left = std::min(left, o->x - o->w / 2);
            right = std::max(right, o->x + o->w / 2);
            top = std::min(top, o->y - o->h / 2);
            bottom = std::max(bottom, o->y + o->h / 2);
        }
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        const double w = right - left + 2 * RingPadding, h = bottom - top + 2 * RingPadding;
        const double pw = w * pulse, ph = h * pulse;
        DrawRect ring;
        ring.x = cx - pw / 2;
        ring.y = cy - ph / 2;
        ring.w = pw;
        ring.h = ph;
        ring.fill = colours::none;
        ring.radius = 16;
        ring.outline = ringShadow;
        ring.outlineWidth = 6;
        list.rect(ring);
        ring.outline = ringGold;
        ring.outlineWidth = 3;
        list.rect(ring);
        // The arrow points down at the target; at the top of the screen it
        // points across from the side nearer the middle, and so it does at a
        // page's own Next when larger words fill the page above the button.
        const bool pageWords = kind == "nextButton" && text_size::factor(game()) != 1;
        if (top >= 160 && !pageWords) {
            list.sprite({"tutorialArrow", 0, cx, top - ArrowGap - ArrowSize / 2, 1, 1, 0, 1, colours::white});
            continue;
        }
        const bool fromRight = cx < 240;
        const double ax = fromRight ? right + ArrowGap + ArrowSize / 2 : left - ArrowGap - ArrowSize / 2;
        list.sprite({"tutorialArrow", 0, ax, cy, 1, 1, fromRight ? 270.0 : 90.0, 1, colours::white});
    }
}

namespace forge {
void requestTutorialRemake(GameState& s) { s.RemakeTutorial = 1; }
}  // namespace forge

}  // namespace ew
