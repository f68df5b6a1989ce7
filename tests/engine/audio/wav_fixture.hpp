/*
 * Builds a minimal WAV file: a RIFF header, a 16-byte format chunk and one data chunk, written in
 * that order with sizes computed beforehand, so nothing is patched afterwards.
 */
#pragma once
// Writes small PCM WAV files for the audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testwav {

// Bytes go out in the host's order, which matches WAV's little-endian fields on a little-endian
// host.
inline void put32(std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); }
inline void put16(std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); }

// 16-bit PCM, `channels` interleaved samples.
inline void write(const std::filesystem::path& file, int rate, int channels, const std::vector<int16_t>& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary);
    // The sample count covers all channels together, two bytes each: 2400 samples give 4800.
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    f.write("RIFF", 4); put32(f, 36 + data); f.write("WAVE", 4);
    f.write("fmt ", 4); put32(f, 16); put16(f, 1); put16(f, static_cast<uint16_t>(channels));
    // Bytes per second: 24000 Hz mono gives 48000.
    put32(f, static_cast<uint32_t>(rate)); put32(f, static_cast<uint32_t>(rate * channels * 2));
    put16(f, static_cast<uint16_t>(channels * 2)); put16(f, 16);
    f.write("data", 4); put32(f, data);
    f.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(data));
}

}  // namespace testwav
