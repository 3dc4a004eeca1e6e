/*
 * Turns the sound settings into sealed ini text and back, and keeps the last settings in memory so
 * that they can be written again later. load checks the seal, takes the values one by one and
 * stores the result at once if any fell back to its default. store and makeDurable both end in
 * write, which numbers each copy one above the last, so load comes first to pick up the number in
 * the file.
 */
#include "platform/sound_settings_file.h"

#include <cmath>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/file_seal.h"
#include "platform/ini_store.h"

namespace ew {

namespace {

constexpr const char* Section = "sound";
constexpr const char* TextSection = "text";

// A whole number within [lo, hi], or nullopt.
std::optional<int> wholeIn(const IniDocument& doc, const char* key, int lo, int hi, const char* section = Section) {
    const IniDocument::Entry* e = doc.find(section, key);
    // A quoted value counts as damaged, since serialise writes these numbers bare.
    if (!e || e->quoted) return std::nullopt;
    auto v = IniStore::parseNumber(e->value);
    // The range is checked before the cast, so the int always holds the value: for 0..100, 80
    // passes, 80.5 and 101 do not.
    if (!v || !std::isfinite(*v) || *v != std::floor(*v) || *v < lo || *v > hi) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

SoundSettingsFile::SoundSettingsFile(std::filesystem::path folder, FileSystem& files)
    : path_(std::move(folder) / FileName), files_(files) {}

std::string SoundSettingsFile::serialise(const SoundSettings& s) {
    IniDocument doc;
    doc.set(Section, "effects", std::to_string(s.effects), false);
    doc.set(Section, "ambience", std::to_string(s.ambience), false);
    doc.set(Section, "mute", s.mute ? "1" : "0", false);
    doc.set(TextSection, "larger", s.largerText ? "1" : "0", false);
    return doc.serialise();
}

SoundSettings SoundSettingsFile::parse(const std::string& text, bool* complete) {
    const IniDocument doc = IniDocument::parse(text);
    const SoundSettings defaults;
    SoundSettings s;
    bool all = true;
    // One bad value costs only itself: effects=150 becomes 80 and clears the flag, while a sound
    // ambience is still kept.
    auto take = [&](std::optional<int> v, int fallback) {
        all = all && v.has_value();
        return v.value_or(fallback);
    };
    s.effects = take(wholeIn(doc, "effects", 0, SoundSettings::MaxVolume), defaults.effects);
    s.ambience = take(wholeIn(doc, "ambience", 0, SoundSettings::MaxVolume), defaults.ambience);
    s.mute = take(wholeIn(doc, "mute", 0, 1), defaults.mute ? 1 : 0) == 1;
    s.largerText = take(wholeIn(doc, "larger", 0, 1, TextSection), defaults.largerText ? 1 : 0) == 1;
    if (complete) *complete = all;
    return s;
}

SoundSettings SoundSettingsFile::load() {
    removeStaleTemporaries(files_, path_);
    const auto text = readWholeFile(files_, path_);
    const seal::Reading reading = text ? seal::check(*text) : seal::Reading{};
    // Set before the store below, whose write adds one: a file numbered 7 is replaced by number 8.
    written_ = reading.writeNumber;
    bool complete = false;
    // A file cut short gives the defaults, not the half that was read.
    last_ = text && reading.state != seal::State::Broken ? parse(*text, &complete) : SoundSettings{};
    if (!complete) store(last_);
    return last_;
}

bool SoundSettingsFile::store(const SoundSettings& settings) {
    last_ = settings;
    // Each step of a slider is a change: quick to write, made to last at the
    // background (which also tries again after a failed write).
    unsynced_ = true;
    return write(Durability::KillSafe);
}

void SoundSettingsFile::makeDurable() {
    // The flag stays set when the write fails, so the next call tries again.
    if (unsynced_ && write(Durability::PowerSafe)) unsynced_ = false;
}

bool SoundSettingsFile::write(Durability durability) {
    if (!writeFileAtomically(files_, path_, seal::wrap(serialise(last_), written_ + 1), durability)) return false;
    // Counted only after success, so a retry uses the same number.
    ++written_;
    return true;
}

}  // namespace ew
