// Writes every sound of the game as a WAV file, for listening and for a look
// at their waveforms: edgewright-sounds FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/synth.h"

namespace {

// Writes the low byte first whatever the machine's own order, as WAV requires: 0x1234 goes out as
// 34 12.
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// 16-bit mono PCM.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // Format 1 is PCM, followed by one channel, the sample rate, bytes per second, bytes per
    // sample frame and bits per sample.
    put16(out, 1);
    put16(out, 1);
    put32(out, ew::synth::SampleRate);
    put32(out, ew::synth::SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    // Clamping comes before scaling so that a loud sample flattens at full scale instead of
    // wrapping round; 0.5 becomes 16384.
    for (float s : samples) put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: edgewright-sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error is not read here: if the folder cannot be made, opening the files in it fails and
    // is counted below.
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    std::printf("%-16s %8s %8s\n", "sound", "seconds", "peak dB");
    for (const ew::synth::Recipe& r : ew::synth::recipes()) {
        const std::vector<float> samples = ew::synth::render(r);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        const auto file = folder / (std::string(r.name) + ".wav");
        if (!writeWav(file, samples)) {
            std::fprintf(stderr, "edgewright-sounds: cannot write %s\n", file.string().c_str());
            ++failures;
        }
        // The floor keeps log10 away from zero, so silence shows as -180.0; a peak of 0.5 shows as
        // -6.0.
        std::printf("%-16s %8.3f %8.1f\n", r.name, static_cast<double>(samples.size()) / ew::synth::SampleRate,
                    20 * std::log10(std::max(peak, 1e-9f)));
    }
    return failures == 0 ? 0 : 1;
}
