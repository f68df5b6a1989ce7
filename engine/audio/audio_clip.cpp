/*
 * Loads a WAV file through SDL and turns it into the float stereo clip the mixer plays.
 * loadWavFile() reads the raw bytes, convert() fills the clip's samples, and either failure is
 * logged and gives nullptr.
 */
#include "engine/audio/audio_clip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"

namespace eng {

namespace {

// Converts raw samples of `format` to the mixer's float stereo at kRate, in one
// pass over the whole buffer.
bool convert(const SDL_AudioSpec& format, const Uint8* data, Uint32 bytes, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, AudioClip::kChannels,
                          AudioClip::kRate) < 0)
        return false;
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate stage, len
    // times len_mult.
    std::vector<Uint8> buffer(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::copy(data, data + bytes, buffer.begin());
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    // When no conversion is needed SDL_ConvertAudio is not run, so the size is that of the input.
    const size_t floats = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    // Rounds down to whole left/right pairs: 7 floats become 6.
    out.resize(floats & ~size_t{1});
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

}  // namespace

AudioClipPtr loadWavFile(const std::filesystem::path& file, std::string name) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &data, &bytes)) {
        Log::error("audio: cannot read " + file.string() + " (" + SDL_GetError() + "); the clip stays silent");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    const bool ok = convert(format, data, bytes, clip->samples);
    // Freed before the result is tested, so both outcomes release SDL's buffer.
    SDL_FreeWAV(data);
    if (!ok) {
        Log::error("audio: cannot convert " + file.string() + " (" + SDL_GetError() + "); the clip stays silent");
        return nullptr;
    }
    return clip;
}

}  // namespace eng
