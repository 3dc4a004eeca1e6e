#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ew {

class SoundSettingsFile;

// What the player chose on the settings screen. Volumes are per cent.
struct SoundSettings {
    static constexpr int MaxVolume = 100;
    int effects = 80;
    int ambience = 60;
    bool mute = false;
    // Kept beside the volumes in the same file: every text drawn a step larger.
    bool largerText = false;
    bool operator==(const SoundSettings&) const = default;
};

// The sound the game reaches: an effect by name (see sound_events.h) at the
// moment its picture appears, and the player's settings.
class SoundService {
public:
    virtual ~SoundService() = default;
    // volume 0..1 scales the effect before the player's volume; pitch 1 plays
    // it as made, 1.1 a little higher and shorter.
    virtual void play(std::string_view event, double volume = 1, double pitch = 1) = 0;
    virtual const SoundSettings& settings() const = 0;
    // Applies the settings at once and stores them.
    virtual void setSettings(const SoundSettings& settings) = 0;
};

// Where sounds end up: the audio device, a recording, or nothing. Gains are
// final (settings applied).
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(std::string_view event, double gain, double pitch) = 0;
    // The forge's ambience loop at this gain; 0 silences it.
    virtual void setAmbience(double gain) = 0;
    // Paused: nothing is heard and the ambience holds its place.
    virtual void setPaused(bool paused) = 0;
};

// No device (a server, the headless driver without a listener).
class NullSoundOutput final : public SoundOutput {
public:
    void play(std::string_view, double, double) override {}
    void setAmbience(double) override {}
    void setPaused(bool) override {}
};

struct PlayedSound {
    std::string name;
    double volume = 0;
    double pitch = 1;
};

// Keeps what would have been heard, for the driver's "sounds" and the tests.
class RecordingSoundOutput final : public SoundOutput {
public:
    // A driver that never asks keeps only the latest plays.
    static constexpr std::size_t Kept = 1024;

    void play(std::string_view event, double gain, double pitch) override;
    void setAmbience(double gain) override { ambience_ = gain; }
    void setPaused(bool paused) override { paused_ = paused; }

    // The plays since the last take.
    std::vector<PlayedSound> take();
    double ambience() const { return ambience_; }
    bool paused() const { return paused_; }

private:
    std::deque<PlayedSound> played_;
    double ambience_ = 0;
    bool paused_ = false;
};

// The service behind the game: scales by the player's volumes, keeps quiet
// when muted or in the background, and stores every change of the settings.
class SoundPlayer final : public SoundService {
public:
    // The ambience's gain at full ambience volume: it sits under the effects.
    static constexpr double AmbienceLevel = 0.5;

    SoundPlayer(SoundOutput& output, SoundSettingsFile& file);

    void play(std::string_view event, double volume, double pitch) override;
    const SoundSettings& settings() const override { return settings_; }
    void setSettings(const SoundSettings& settings) override;

    // Another output (the audio device once it is open) takes over the state.
    void setOutput(SoundOutput& output);
    void enteredBackground();
    void enteredForeground();
    bool inBackground() const { return background_; }

private:
    void applyAmbience();

    SoundOutput* output_;
    SoundSettingsFile& file_;
    SoundSettings settings_;
    bool background_ = false;
};

// Volumes held to 0..100.
SoundSettings clampedSettings(SoundSettings settings);

}  // namespace ew
