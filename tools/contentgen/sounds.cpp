/*
 * Builds short sounds by adding decaying sine tones and filtered noise into a float buffer, then
 * stores such a buffer as PCM. synthesise picks a recipe by name; make fixes the length as
 * silence, and bell and noiseBurst add to what is already there, so layers may overlap. A last
 * pass scales the peak to 0.8, so the gains within a recipe only count relative to each other.
 */
#include "tools/contentgen/sounds.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/contentgen/noise.hpp"

namespace cg {

namespace {

constexpr float kTau = 6.2831853f;

// A struck bell: a few inharmonic partials with exponential decay.
void bell(std::vector<float>& s, int rate, float start, float freq, float decay, float gain) {
    const int from = int(start * rate);
    const float partials[][2] = {{1.f, 1.f}, {2.76f, 0.35f}, {5.4f, 0.12f}};
    // The tone rings on to the end of the buffer; a start past the end adds nothing.
    for (size_t i = from; i < s.size(); ++i) {
        const float t = float(i - from) / rate;
        // The ramp reaches 1 after 2.5 ms, which avoids a click at the onset. Each partial also
        // decays by its own ratio below: with decay 0.2 the fundamental falls at 1.8 / 0.2 = 9 per
        // second, the 5.4 partial at 5.32 / 0.2 = 26.6.
        const float env = std::exp(-t / decay) * std::min(1.f, t * 400);
        float v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t * p[0] * 0.8f / decay);
        s[i] += gain * env * v;
    }
}

void noiseBurst(std::vector<float>& s, int rate, float start, float length, float gain, float tone) {
    const int from = int(start * rate), n = int(length * rate);
    float lp = 0;
    for (int i = 0; i < n && from + i < int(s.size()); ++i) {
        const float t = float(i) / n;
        // The start in milliseconds goes into the hash, so the shutter's two bursts differ while
        // each run gives the same samples.
        const float w = hash01(i, 3, int(start * 1000)) * 2 - 1;
        lp += tone * (w - lp);   // one-pole low-pass: lower tone, darker sound
        // t is a fraction of the burst, so it fades to e^-5, under 1 %, whatever its length.
        s[from + i] += gain * lp * std::exp(-t * 5);
    }
}

std::vector<float> make(float seconds, int rate) { return std::vector<float>(size_t(seconds * rate), 0.f); }

}  // namespace

std::vector<float> synthesise(const std::string& name, int rate) {
    std::vector<float> s;
    if (name == "SoundClick") {
        s = make(0.08f, rate);
        noiseBurst(s, rate, 0, 0.006f, 0.6f, 0.6f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = float(i) / rate;
            s[i] += 0.5f * std::sin(kTau * 1900 * t) * std::exp(-t * 90);
        }
    } else if (name == "SoundShutter") {
        s = make(0.28f, rate);
        noiseBurst(s, rate, 0.0f, 0.05f, 0.9f, 0.5f);
        noiseBurst(s, rate, 0.09f, 0.07f, 0.7f, 0.3f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = float(i) / rate;
            s[i] += 0.25f * std::sin(kTau * 420 * t) * std::exp(-t * 60);
        }
    } else if (name == "SoundStars") {
        s = make(0.9f, rate);
        const float notes[] = {1318.5f, 1568.f, 2093.f, 2637.f};
        for (int i = 0; i < 4; ++i) bell(s, rate, i * 0.065f, notes[i], 0.18f, 0.28f);
        for (int i = 0; i < 10; ++i) bell(s, rate, 0.25f + i * 0.04f, 3000.f + 400.f * hash01(i, 1, 2), 0.05f, 0.06f);
    } else if (name == "SoundBuy") {
        s = make(0.7f, rate);
        noiseBurst(s, rate, 0, 0.03f, 0.3f, 0.7f);
        bell(s, rate, 0.02f, 1046.5f, 0.2f, 0.35f);
        bell(s, rate, 0.12f, 1568.f, 0.25f, 0.35f);
        bell(s, rate, 0.22f, 2093.f, 0.3f, 0.25f);
    } else if (name == "SoundPopout") {
        s = make(0.18f, rate);
        float ph = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = float(i) / rate;
            const float f = 280 + 900 * std::min(1.f, t / 0.07f);
            // The pitch rises from 280 to 1180 Hz in 70 ms, so the phase is summed step by step;
            // sin(kTau * f * t) would overshoot the intended pitch while f changes.
            ph += kTau * f / rate;
            s[i] = 0.6f * std::sin(ph) * std::exp(-t * 22) * std::min(1.f, t * 600);
        }
    } else if (name == "SoundPoeni") {
        s = make(0.8f, rate);
        bell(s, rate, 0.0f, 1975.5f, 0.12f, 0.3f);
        bell(s, rate, 0.09f, 2637.f, 0.3f, 0.3f);
        bell(s, rate, 0.2f, 3951.f, 0.2f, 0.12f);
    }
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // An unknown name leaves the buffer empty and the peak 0, and the division is skipped.
    if (peak > 0)
        for (float& v : s) v *= 0.8f / peak;
    return s;
}

bool writeWav(const std::vector<float>& samples, int rate, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { f.put(char(v & 0xff)); f.put(char(v >> 8)); };
    const uint32_t data = uint32_t(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes and a size
    // of 236.
    f.write("RIFF", 4); u32(36 + data); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate * 2)); u16(2); u16(16);
    f.write("data", 4); u32(data);
    // Clamping comes first, since a louder sample would wrap round in 16 bits.
    for (float v : samples) u16(uint16_t(int16_t(std::lround(std::max(-1.f, std::min(1.f, v)) * 32767))));
    return bool(f);
}

}  // namespace cg
