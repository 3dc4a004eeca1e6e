/*
 * Draws and runs the sound row of the settings: a board with two volume sliders and a mute switch.
 * The controls hold no copy of their setting; they read the sound service when drawing, and a
 * change copies the whole settings struct, alters one field and hands it back, so the other fields
 * survive. A slider's press and steps pass the finger's x through valueAt to follow, which stores
 * the result.
 */
#include "core/sound_controls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/board_palette.h"
#include "core/game.h"
#include "platform/sound_events.h"

namespace ew {

namespace {

using namespace board_palette;
constexpr Colour Groove{14, 9, 6, 255}, Shade{60, 40, 26, 255};
// The board spans 36 to 444, so its middle is 240, where the heading is centred.
constexpr double BoardX = 36, BoardW = 408;
constexpr double LabelX = 60;
constexpr double TrackLeft = 172, TrackWidth = 200, TrackHeight = 10;
constexpr double ThumbSize = 34;
constexpr double PercentX = 424;
// A finger needs more than the thin track: the control is this tall.
constexpr double RowHeight = 48;
constexpr double SwitchX = 372, SwitchW = 92, SwitchH = 48;
// The rows' middles, below the board's top.
constexpr double EffectsDy = 76, AmbienceDy = 126, MuteDy = 174;
constexpr int ControlLayer = 2;

// A line of the board, centred on its row.
DrawText rowText(std::string text, double x, double y, double size, Colour colour, Align align) {
    return textLine(std::move(text), x, y, size, colour, align);
}

}  // namespace

SoundBoard::SoundBoard(Game& game, double top) : GameObject(game, "soundBoard"), top_(top) { layer = 1; }

void SoundBoard::onDraw(DrawList& list) {
    list.rect({BoardX, top_, BoardW, SoundBoardHeight, Board, BoardLow, Rim, 3, 18});
    DrawText heading = rowText("Sound", 240, top_ + 30, 26, Ember, Align::Centre);
    heading.font = "title";
    list.text(heading);
    // A label beside a slider stops short of its track, larger words included;
    // the three labels share one size.
    for (const auto& [label, dy] :
         {std::pair{"Effects", EffectsDy}, std::pair{"Ambience", AmbienceDy}, std::pair{"Mute", MuteDy}}) {
        DrawText t = rowText(label, LabelX, top_ + dy, 21, Parchment, Align::Left);
        // This leaves 172 - 60 - 4 = 108 pixels for a label.
        t.lineWidth = TrackLeft - LabelX - 4;
        t.fit = true;
        t.fitGroup = "soundLabels";
        list.text(t);
    }
}

VolumeSlider::VolumeSlider(Game& game, Of of, double y_)
    : GameObject(game, of == Of::Effects ? "effectsVolume" : "ambienceVolume"), of_(of) {
    // x is the box's middle. The box is a thumb wider than the track, 155 to 389, so the thumb is
    // covered even at either end.
    x = TrackLeft + TrackWidth / 2;
    y = y_;
    w = TrackWidth + ThumbSize;
    h = RowHeight;
    layer = ControlLayer;
}

int VolumeSlider::value() const {
    const SoundSettings& s = services().sound().settings();
    return of_ == Of::Effects ? s.effects : s.ambience;
}

// Rounds to the nearest step and clamps past the ends. With a MaxVolume of 100, a finger at 250
// gives a share of 0.39, 7.8 steps, rounded to 8, so 40.
int VolumeSlider::valueAt(double fingerX) const {
    const double share = std::clamp((fingerX - TrackLeft) / TrackWidth, 0.0, 1.0);
    return static_cast<int>(std::lround(share * SoundSettings::MaxVolume / Step)) * Step;
}

void VolumeSlider::onPress() {
    // Active is checked only here: a drag already held goes on until its release.
    if (Active != 1) return;
    held_ = true;
    follow(rt().touchX());
}

void VolumeSlider::onStep() {
    if (held_ && rt().fingerDown()) follow(rt().touchX());
}

void VolumeSlider::onReleaseAnywhere() {
    // Without this a release that no press on this slider began would play the sample too.
    if (!held_) return;
    held_ = false;
    // A sample of the chosen level once the finger lets go.
    if (of_ == Of::Effects) services().sound().play(sfx::ZoneFull);
}

void VolumeSlider::follow(double fingerX) {
    const int v = valueAt(fingerX);
    // A held finger calls this at each step of the game; stopping here keeps the setting from
    // being stored and the click from sounding again until the level changes.
    if (v == value()) return;
    SoundSettings s = services().sound().settings();
    (of_ == Of::Effects ? s.effects : s.ambience) = v;
    services().sound().setSettings(s);
    if (of_ == Of::Effects) services().sound().play(sfx::Button);
}

void VolumeSlider::onDraw(DrawList& list) {
    const bool muted = services().sound().settings().mute;
    // v is a double so that the division keeps its fraction.
    const double v = value(), share = v / SoundSettings::MaxVolume;
    // Mute only fades the fill and thumb; the level stays readable and can still be changed.
    const double faded = muted ? 0.45 : 1.0;
    list.rect({TrackLeft, y - TrackHeight / 2, TrackWidth, TrackHeight, Groove, colours::none, Shade, 1, TrackHeight / 2});
    if (share > 0)
        list.rect({TrackLeft, y - TrackHeight / 2, TrackWidth * share, TrackHeight, Ember, colours::none, colours::none, 0,
                   TrackHeight / 2, faded});
    const double thumbX = TrackLeft + TrackWidth * share;
    list.rect({thumbX - ThumbSize / 2, y - ThumbSize / 2, ThumbSize, ThumbSize, Parchment, Rim, Shade, 2, ThumbSize / 2,
               faded});
    list.text(rowText(std::to_string(static_cast<int>(v)) + "%", PercentX, y, 19, Parchment, Align::Right));
}

MuteSwitch::MuteSwitch(Game& game, double y_) : Button(game, "muteButton") {
    x = SwitchX;
    y = y_;
    w = SwitchW;
    h = SwitchH;
    layer = ControlLayer;
    pressedLook = false;
}

void MuteSwitch::act() {
    SoundSettings s = services().sound().settings();
    s.mute = !s.mute;
    services().sound().setSettings(s);
}

// "On" here means silenced.
void MuteSwitch::onDraw(DrawList& list) { drawOnOffSwitch(list, *this, services().sound().settings().mute); }

// The object's x and y are its middle. For the mute switch, 92 by 48 at x 372, the left edge is
// 326 and the knob 40 wide: on, it starts at 374 and the word is centred at 350; off, they are at
// 330 and 392.
void drawOnOffSwitch(DrawList& list, const Object& o, bool on) {
    const double x = o.x, y = o.y, w = o.w, h = o.h;
    const double left = x - w / 2, top = y - h / 2;
    list.rect({left, top, w, h, on ? Ember : Groove, colours::none, Rim, 2, h / 2});
    const double knob = h - 8;
    const double knobX = on ? left + w - 4 - knob : left + 4;
    list.rect({knobX, top + 4, knob, knob, Parchment, Rim, Shade, 1, knob / 2});
    // The word sits on the side the knob has left.
    const double wordX = on ? left + (w - knob - 4) / 2 : left + 4 + knob + (w - knob - 8) / 2;
    list.text(rowText(on ? "On" : "Off", wordX, y, 17, on ? Groove : Parchment, Align::Centre));
}

// The controls take their middles from the board's top: with top 100 the effects slider is centred
// at 176.
void buildSoundRow(Game& game, Runtime& rt, double top) {
    rt.create<SoundBoard>(game, top);
    rt.create<VolumeSlider>(game, VolumeSlider::Of::Effects, top + EffectsDy);
    rt.create<VolumeSlider>(game, VolumeSlider::Of::Ambience, top + AmbienceDy);
    rt.create<MuteSwitch>(game, top + MuteDy);
}

}  // namespace ew
