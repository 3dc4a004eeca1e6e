#pragma once
#include "core/button.h"

namespace ew {

struct SoundSettings;

class Runtime;

// The settings screen's sound row: the two volumes and the mute.
inline constexpr double SoundBoardHeight = 206;
void buildSoundRow(Game& game, Runtime& rt, double top);

// The sound board's frame, heading and row names.
class SoundBoard final : public GameObject {
public:
    SoundBoard(Game& game, double top);
    void onDraw(DrawList& list) override;

private:
    double top_;
};

// A volume a finger drags or taps, in steps of 5 per cent: "effectsVolume"
// or "ambienceVolume". Each step is applied and stored at once.
class VolumeSlider final : public GameObject {
public:
    enum class Of { Effects, Ambience };
    static constexpr int Step = 5;

    VolumeSlider(Game& game, Of of, double y);
    void onPress() override;
    void onStep() override;
    void onReleaseAnywhere() override;
    void onDraw(DrawList& list) override;

    int value() const;
    // The volume a finger at x picks.
    int valueAt(double fingerX) const;

private:
    void follow(double fingerX);
    Of of_;
    bool held_ = false;
};

// An on/off switch in the object's box: the knob on the right and ember when on.
void drawOnOffSwitch(DrawList& list, const Object& o, bool on);

// "muteButton": a tap silences every sound, another brings them back.
class MuteSwitch final : public Button {
public:
    MuteSwitch(Game& game, double y);
    void onDraw(DrawList& list) override;

protected:
    void act() override;
};

}  // namespace ew
