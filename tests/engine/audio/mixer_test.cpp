/*
 * Drives the mixer by hand, without a device or files, and compares the samples it writes. Each
 * test adds voices, starts short clips built in memory and pulls a few frames through mix(), or
 * skips frames with advance(). Output is interleaved stereo, so frame n has its left sample at
 * index 2n and its right at 2n + 1. Both calls move the voices on, so what a test sees depends on
 * the frames consumed before.
 */
#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

namespace {

// A stereo clip whose left samples count up: 0.1, 0.2, …; right = -left.
eng::AudioClipPtr ramp(int frames) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = "ramp";
    for (int i = 0; i < frames; ++i) {
        c->samples.push_back(0.1f * static_cast<float>(i + 1));
        c->samples.push_back(-0.1f * static_cast<float>(i + 1));
    }
    return c;
}

std::vector<float> mix(eng::Mixer& m, int frames) {
    // The filler of 99 would show up in any sample that mix() left unwritten or merely added to.
    std::vector<float> out(static_cast<size_t>(2 * frames), 99.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(Mixer, PlaysTheClipAtItsVolumeThenFallsSilent) {
    eng::Mixer m;
    const auto v = m.addVoice();
    m.play(v, ramp(3), 0.5f);
    EXPECT_TRUE(m.isPlaying(v));
    const auto out = mix(m, 5);
    // Three frames at half volume, then silence for the two frames past the clip's end.
    const std::vector<float> expected{0.05f, -0.05f, 0.1f, -0.1f, 0.15f, -0.15f, 0, 0, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_FALSE(m.isPlaying(v));
}

TEST(Mixer, ReplayRestartsFromTheFirstFrameOnOneVoice) {
    eng::Mixer m;
    const auto v = m.addVoice();
    m.play(v, ramp(4), 1);
    // Two frames are consumed, so going on would give 0.3 next; a restart gives 0.1.
    mix(m, 2);
    m.play(v, ramp(4), 1);   // still playing: starts over, no second voice
    const auto out = mix(m, 1);
    EXPECT_NEAR(out[0], 0.1f, 1e-6f);
    EXPECT_EQ(m.voiceCount(), 1);
}

TEST(Mixer, VoicesAddUpAndTheSumIsClipped) {
    eng::Mixer m;
    const auto a = m.addVoice(), b = m.addVoice();
    auto loud = std::make_shared<eng::AudioClip>();
    // Two frames. On two voices the first sums to ±1.6 and is clipped to ±1, the second to 0.6 and
    // passes unchanged.
    loud->samples = {0.8f, -0.8f, 0.3f, 0.3f};
    m.play(a, loud, 1);
    m.play(b, loud, 1);
    const auto out = mix(m, 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
    EXPECT_FLOAT_EQ(out[2], 0.6f);
    // Both clips ended with the two frames above, so this also covers stopping a voice that is no
    // longer playing.
    m.stop(a);
    m.play(b, loud, 1);
    EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.8f);
}

TEST(Mixer, LoopingWrapsAndAdvanceEndsShortClips) {
    eng::Mixer m;
    const auto v = m.addVoice();
    m.play(v, ramp(2), 1, true);
    const auto out = mix(m, 3);
    EXPECT_NEAR(out[4], 0.1f, 1e-6f);   // the third frame is the first again
    EXPECT_TRUE(m.isPlaying(v));

    // Playing without the loop argument on the same voice also ends the looping, or advance()
    // could never finish it.
    m.play(v, ramp(10), 1);
    // Nine of ten frames leave one to play; the next advance uses it up and ends the voice.
    m.advance(9);
    EXPECT_TRUE(m.isPlaying(v));
    m.advance(1);
    EXPECT_FALSE(m.isPlaying(v));
}

TEST(Mixer, EmptyClipsAndUnknownVoicesAreIgnored) {
    eng::Mixer m;
    const auto v = m.addVoice();
    m.play(v, nullptr, 1);
    EXPECT_FALSE(m.isPlaying(v));
    // A clip with no frames never starts, just like a null one.
    m.play(v, std::make_shared<eng::AudioClip>(), 1);
    EXPECT_FALSE(m.isPlaying(v));
    // Only one voice was added, so neither 42 nor -1 names one; the calls must leave the mix
    // silent.
    m.play(42, ramp(3), 1);
    m.stop(-1);
    EXPECT_FALSE(m.isPlaying(42));
    EXPECT_EQ(mix(m, 1)[0], 0.0f);
}

}  // namespace
