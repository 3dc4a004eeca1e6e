#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/button.h"
#include "core/game.h"

namespace ew {

// Where the lines and the two buttons of a box stand.
namespace box_layout {
inline constexpr double CentreX = 240, CentreY = 400;
inline constexpr double ButtonY = 500, LeftButtonX = 150, RightButtonX = 330;
inline constexpr int Layer = 100;
}  // namespace box_layout

// Makes an object a box's frame: while it is up, closing another box leaves
// the screen silenced, and touches over it reach nothing beneath it.
void becomeBoxFrame(Object& frame);

// A box's three centred rows (an empty one left blank). The lines are made
// smaller together rather than one of them run past the frame; at the larger
// text size, where that could take them below the smallest size, they flow
// as one paragraph wrapped within the frame instead, higher over a renown line.
using BoxRows = std::array<std::string, 3>;
void drawBoxLines(const Game& game, DrawList& list, const BoxRows& rows, bool renownLine = false);

// A box button at its place on the button row.
template <class B, class... Args>
B& placeBoxButton(Game& game, double x, Args&&... args);

// A confirmation of its own picture at the centre: it silences the whole
// screen, closes with Cancel, and offers Cancel on the left; the box made from
// it adds its own answer on the right in its onCreate, after this one's.
class ConfirmBox : public GameObject {
public:
    ConfirmBox(Game& game, std::string kind);
    void onCreate() override;
    void onScreenEnd() override;
};

// Which opener an OK box belongs to: empty for none, else a purpose some
// subsystem gave an OK step (BoxRules::addOkStep). The step runs only for the
// box that set it up, never for another box shown on that screen.
using BoxPurpose = std::string_view;

// okBox, okCancelBox, okAvatarBox and gemUseBox: the three lines of
// OKBoxText1..3, centred; an okBox may add the renown line.
class MessageBox final : public GameObject {
public:
    static constexpr double CentreX = box_layout::CentreX, CentreY = box_layout::CentreY;
    MessageBox(Game& game, std::string kind);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    void onScreenEnd() override;

    int ShowRenown = 0;
    double Renown = 0;
};

// One long paragraph, chosen by Reason or, without one, by NextRoomInfo.
class InfoBox final : public GameObject {
public:
    explicit InfoBox(Game& game);
    void onCreate() override;
    void onDraw(DrawList& list) override;
    void onScreenEnd() override;

    std::string Reason;
    // The info screen's own box: a visit cut short must not leave its
    // destination behind for a later information OK elsewhere.
    bool forRoom = false;
};

class OkButton final : public Button {
public:
    OkButton(Game& game, BoxPurpose purpose);
    void onCreate() override;
    void onTimer(int slot) override;
    void onScreenEnd() override;
    const std::string& purpose() const { return purpose_; }

protected:
    bool canAct() override { return !closing_; }
    void act() override;

private:
    void wakeEverything();
    std::string purpose_;
    bool closing_ = false;
};

class CancelButton final : public Button {
public:
    explicit CancelButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

class GemOkButton final : public Button {
public:
    explicit GemOkButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

class OkInfoButton final : public Button {
public:
    explicit OkInfoButton(Game& game);
    void onCreate() override;

protected:
    void act() override;
};

// An object that keeps its own note of a box it opened (the cloud load
// button): a Cancel tells it the box is gone.
class BoxOwner {
public:
    virtual void boxCancelled() = 0;

protected:
    ~BoxOwner() = default;
};

// What a closed box leaves behind, forgotten as Cancel forgets it: the gem
// payment, the lines and every subsystem's cleanup (the pending spend, the
// chosen ore).
void forgetOpenBox(Game& game);
// True in a screen-end handler when the screen's boxes go for good: not on
// the kept anvil, which shows them again on return, nor in a restart, which
// loads everything afresh.
bool boxesDiscarded(const Runtime& rt);

// Opening a box: the three lines go to OKBoxText1..3, the box is made at the
// centre of the screen with its buttons, and it silences what it silences.
MessageBox& openOkBox(Game& game, const std::string& line1, const std::string& line2, const std::string& line3,
                      BoxPurpose purpose = {});
MessageBox& openOkCancelBox(Game& game, const std::string& line1, const std::string& line2,
                            const std::string& line3, BoxPurpose purpose = {});
MessageBox& openOkAvatarBox(Game& game, const std::string& line1, const std::string& line2,
                            const std::string& line3);
// GemUse names the effect of the gem OK (BoxRules::addGemUse, a tag of
// core/gem_uses.h); a tag with no effect installed throws std::invalid_argument.
MessageBox& openGemUseBox(Game& game, const std::string& line1, const std::string& line2,
                          const std::string& line3, std::string_view gemUse, double gemUseAmount);
// Reason "" takes the paragraph chosen by NextRoomInfo; otherwise "knifewarning" or "firstbonus".
InfoBox& openInfoBox(Game& game, const std::string& reason = "");
// Silences the screen as an information box does and places its OK, for an
// information box of the caller's own drawing (the leaderboard's) made just
// before, which joins groups::ClosedByInfoOk.
void placeInfoOk(Game& game);

// The okBox's fourth line with the renown icon, for an opener that wants it.
void showRenownLine(GameObject& okBox, double renown);

template <class B, class... Args>
B& placeBoxButton(Game& game, double x, Args&&... args) {
    B& b = game.runtime().template create<B>(game, std::forward<Args>(args)...);
    b.x = x;
    b.y = box_layout::ButtonY;
    return b;
}

}  // namespace ew
