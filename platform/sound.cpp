/*
 * Turns a request for an effect into a final gain for the attached output, and pushes the ambience
 * gain and pause state to it. Effects read the settings when they are played, while the ambience
 * runs on and has to be told of a change. Settings reach the file clamped, and entering the
 * background makes them durable.
 */
#include "platform/sound.h"

#include <algorithm>

#include "platform/sound_settings_file.h"

namespace ew {

void RecordingSoundOutput::play(std::string_view event, double gain, double pitch) {
    if (played_.size() == Kept) played_.pop_front();
    played_.push_back({std::string(event), gain, pitch});
}

std::vector<PlayedSound> RecordingSoundOutput::take() {
    std::vector<PlayedSound> out(played_.begin(), played_.end());
    played_.clear();
    return out;
}

SoundSettings clampedSettings(SoundSettings s) {
    s.effects = std::clamp(s.effects, 0, SoundSettings::MaxVolume);
    s.ambience = std::clamp(s.ambience, 0, SoundSettings::MaxVolume);
    return s;
}

// Neither argument is owned: both must outlive the player.
SoundPlayer::SoundPlayer(SoundOutput& output, SoundSettingsFile& file)
    : output_(&output), file_(file), settings_(file.load()) {
    applyAmbience();
}

void SoundPlayer::play(std::string_view event, double volume, double pitch) {
    if (background_ || settings_.mute || settings_.effects == 0 || volume <= 0) return;
    // The double factor comes first, so no integer division takes place: volume 0.5 at effects 80
    // gives 0.4.
    const double gain = std::min(volume, 1.0) * settings_.effects / SoundSettings::MaxVolume;
    output_->play(event, gain, std::clamp(pitch, 0.25, 4.0));
}

void SoundPlayer::setSettings(const SoundSettings& wanted) {
    const SoundSettings s = clampedSettings(wanted);
    if (s == settings_) return;
    settings_ = s;
    file_.store(settings_);
    applyAmbience();
}

void SoundPlayer::setOutput(SoundOutput& output) {
    output_ = &output;
    // A new output has seen none of the earlier calls, so it is given the current state here.
    output_->setPaused(background_);
    applyAmbience();
}

void SoundPlayer::enteredBackground() {
    background_ = true;
    output_->setPaused(true);
    file_.makeDurable();
}

void SoundPlayer::enteredForeground() {
    background_ = false;
    output_->setPaused(false);
}

void SoundPlayer::applyAmbience() {
    const double gain = settings_.mute ? 0.0 : AmbienceLevel * settings_.ambience / SoundSettings::MaxVolume;
    output_->setAmbience(gain);
}

}  // namespace ew
