/*
 * Checks audio loading and playback from a WAV file on disk to the samples a device is fed. The
 * fixture writes a 0.1 s clip of known level into a temporary folder; tests load it directly or
 * through an Audio object rooted at that folder, play it on a voice and watch when the voice ends.
 * Without a device, update() moves time on; with SDL's dummy and disk drivers the device does so
 * while the test polls. The SDL driver is picked through environment variables, which must be set
 * before createSdl. The log is shared by the whole process, so it is cleared before each test and
 * its line count is part of what is checked.
 */
#include "engine/audio/audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/log.hpp"
#include "wav_fixture.hpp"

namespace {

namespace fs = std::filesystem;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("atelier_audio_" + std::to_string(::getpid()));
        // 0.1 s at 24 kHz mono, a constant half-scale level.
        testwav::write(dir_ / "Sounds/click.wav", 24000, 1, std::vector<int16_t>(2400, 16384));
        // Tests count log lines from zero, so lines left by an earlier test must go.
        eng::Log::setEcho(false);
        eng::Log::clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        eng::Log::setEcho(true);
    }
    fs::path dir_;
};

TEST_F(AudioTest, WavIsConvertedToStereoAtTheMixerRate) {
    auto clip = eng::loadWavFile(dir_ / "Sounds/click.wav", "click");
    ASSERT_NE(clip, nullptr);
    // 2400 frames at 24 kHz become about 4800 at 48 kHz; the 16 frames of slack allow for the
    // resampler's edges.
    EXPECT_NEAR(clip->frames(), 4800, 16);   // resampled 24 kHz -> 48 kHz
    EXPECT_NEAR(clip->seconds(), 0.1f, 0.001f);
    // Samples are interleaved, so clearing the lowest bit lands on a left sample: size 9598 gives
    // 4799, then 4798. The middle is also far from the edges, where resampling disturbs the level.
    const size_t mid = clip->samples.size() / 2 & ~size_t{1};
    EXPECT_NEAR(clip->samples[mid], 0.5f, 0.01f);       // left
    EXPECT_NEAR(clip->samples[mid + 1], 0.5f, 0.01f);   // mono copied to the right
}

TEST_F(AudioTest, UnreadableWavIsLoggedAndNull) {
    // The Sounds folder already exists because SetUp wrote click.wav into it.
    std::ofstream(dir_ / "Sounds/bad.wav") << "not a wav file";
    EXPECT_EQ(eng::loadWavFile(dir_ / "Sounds/bad.wav", "bad"), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("bad.wav"), std::string::npos);
}

TEST_F(AudioTest, ClipsLoadByContentPathOnceAndMissingOnesLogOnce) {
    auto audio = eng::Audio::createNull(dir_);
    auto a = audio->clip("Sounds/click");
    ASSERT_NE(a, nullptr);
    // Comparing the pointers shows that the second request returns the same clip instead of
    // loading it again.
    EXPECT_EQ(a, audio->clip("Sounds/click"));
    EXPECT_EQ(a->name, "Sounds/click");
    EXPECT_EQ(audio->clip("Sounds/none"), nullptr);
    EXPECT_EQ(audio->clip("Sounds/none"), nullptr);
    EXPECT_EQ(eng::Log::lines().size(), 1u);
    // A name the file system cannot look up is a missing clip, not an exception.
    EXPECT_NO_THROW(EXPECT_EQ(audio->clip("Sounds/" + std::string(300, 'x')), nullptr));
    // One line for each missing name: the repeated "none" added nothing, the 300-character name
    // added the second.
    EXPECT_EQ(eng::Log::lines().size(), 2u);
}

TEST_F(AudioTest, NullBackendFinishesVoicesAsTimePasses) {
    auto audio = eng::Audio::createNull(dir_);
    EXPECT_FALSE(audio->hasDevice());
    const auto v = audio->addVoice();
    audio->play(v, audio->clip("Sounds/click"));
    EXPECT_TRUE(audio->isPlaying(v));
    // Five steps cover about 4000 of the clip's 4800 frames, so the voice must still be playing;
    // the sixth step reaches the end.
    for (int i = 0; i < 5; ++i) audio->update(1.0f / 60);   // 0.083 s
    EXPECT_TRUE(audio->isPlaying(v));
    audio->update(1.0f / 60);                                // 0.1 s
    EXPECT_FALSE(audio->isPlaying(v));
    audio->play(v, audio->clip("Sounds/click"));
    // played() lists names in the order of the play calls and keeps repeats, even after a voice
    // has finished.
    EXPECT_EQ(audio->played(), (std::vector<std::string>{"Sounds/click", "Sounds/click"}));
}

TEST_F(AudioTest, SdlDummyDeviceConsumesTheClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = eng::Audio::createSdl(dir_);
    ASSERT_TRUE(audio->hasDevice());
    const auto v = audio->addVoice();
    audio->play(v, audio->clip("Sounds/click"));
    // No update() here: the device itself has to use up the clip. The loop gives a 0.1 s clip up
    // to 2 s, so a stuck voice fails the test instead of hanging it.
    for (int i = 0; i < 200 && audio->isPlaying(v); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio->isPlaying(v));
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, SdlDeviceReceivesTheMix) {
    // SDL's disk driver writes what the device is fed to a file: our float stereo.
    const fs::path out = dir_ / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // A 1 ms delay between buffers lets the disk driver run without waiting for real playback
    // time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        // The inner scope destroys the Audio object before mix.raw is read, so the test does not
        // read a file that is still being written.
        auto audio = eng::Audio::createSdl(dir_);
        ASSERT_TRUE(audio->hasDevice());
        const auto v = audio->addVoice();
        audio->play(v, audio->clip("Sounds/click"), 0.5f);   // 0.5 level × 0.5 volume
        for (int i = 0; i < 300 && audio->isPlaying(v); ++i) SDL_Delay(5);
        EXPECT_FALSE(audio->isPlaying(v));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream f(out, std::ios::binary);
    std::vector<float> samples;
    float x = 0;
    while (f.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);
    int atLevel = 0;
    for (float s : samples) atLevel += std::abs(s - 0.25f) < 0.01f;
    // 4800 frames of two channels give 9600 samples near 0.25. Silence around the clip is not
    // counted, and 300 frames of slack cover the edges where the level is still settling.
    EXPECT_NEAR(atLevel, 2 * 4800, 2 * 300) << "of " << samples.size() << " samples written";
    // The resampler rings a little at the clip's edges; a doubled voice would reach 0.5.
    for (float s : samples) ASSERT_LE(std::abs(s), 0.35f);
}

TEST_F(AudioTest, NoDeviceIsLoggedOnceAndPlaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = eng::Audio::createSdl(dir_);
    // The driver is chosen inside createSdl, so the variable can go at once and does not reach
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio->hasDevice());
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("silent"), std::string::npos);
    const auto v = audio->addVoice();
    audio->play(v, audio->clip("Sounds/click"));
    EXPECT_TRUE(audio->isPlaying(v));
    // Without a device the voice still runs on update() time: 0.2 s is past the clip's 0.1 s.
    audio->update(0.2f);
    EXPECT_FALSE(audio->isPlaying(v));
    EXPECT_EQ(eng::Log::lines().size(), 1u);
}

TEST_F(AudioTest, AlsaWithoutASoundCardPrintsNothingOfItsOwn) {
    // On a machine without a sound card ALSA fails to open; its own error
    // lines would bury the one warning.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::testing::internal::CaptureStderr();
    auto audio = eng::Audio::createSdl(dir_);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // At most one line, so the test holds both on machines with a sound card, where nothing need
    // be logged, and on those without.
    EXPECT_LE(eng::Log::lines().size(), 1u);
}

}  // namespace
