#pragma once
// The six interface sounds, synthesised, and a 16-bit mono WAV writer.
#include <string>
#include <vector>

namespace cg {

// Samples in [-1, 1] of a sound by its scene object name ("SoundClick",
// "SoundShutter", "SoundStars", "SoundBuy", "SoundPopout", "SoundPoeni");
// empty for an unknown name.
std::vector<float> synthesise(const std::string& name, int rate);

bool writeWav(const std::vector<float>& samples, int rate, const std::string& path);

}  // namespace cg
