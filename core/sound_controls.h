#pragma once
#include "core/button.h"
#include "core/screen_table.h"

namespace ew {

struct SoundSettings;

// Where the sound board sits on the settings screen.
inline constexpr double SoundBoardTop = 84, SoundBoardHeight = 206;

// The sound board's frame, heading and row names.
class SoundBoard final : public GameObject {
public:
    explicit SoundBoard(Game& game);
    void onDraw(DrawList& list) override;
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

// "muteButton": a tap silences every sound, another brings them back.
class MuteSwitch final : public Button {
public:
    MuteSwitch(Game& game, double y);
    void onDraw(DrawList& list) override;

protected:
    void act() override;
};

void installSoundControls(ScreenContents& contents);

}  // namespace ew
