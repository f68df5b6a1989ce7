#pragma once
// A sound clip: 32-bit float samples, interleaved stereo at the mixer's rate.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    std::string name;
    std::vector<float> samples;   // L, R, L, R, …
    int frames() const { return static_cast<int>(samples.size() / kChannels); }
    float seconds() const { return static_cast<float>(frames()) / kRate; }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Reads a WAV file (PCM 8/16/32-bit or float, any rate, mono or stereo) and
// converts it to the mixer's format. nullptr (logged) when it cannot.
AudioClipPtr loadWavFile(const std::filesystem::path& file, std::string name);

}  // namespace eng
