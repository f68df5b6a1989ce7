/*
 * Exercises AudioSource inside a real World, with time moved by hand so that the end of a clip can
 * be predicted. The fixture writes a short click sound to a temporary folder, and each test
 * creates sources in the scene, calls play or stop and steps the world at 60 frames per second.
 * What a source is doing is read from isPlaying(), while the world's audio keeps a list of started
 * clips that the tests compare with the calls made. Sources are also made by copying an object and
 * by loading scene text.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "tests/engine/audio/wav_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// A world whose content folder holds one 0.1 s clip, "Sounds/click".
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        dir_ = fs::temp_directory_path() / ("atelier_source_" + std::to_string(::getpid()));
        // 4800 samples at 48000 Hz last 0.1 s, which is 6 frames of 1/60 s. The tests stay clear
        // of that edge by checking after 4 and 7 frames.
        testwav::write(dir_ / "Sounds/click.wav", 48000, 1, std::vector<int16_t>(4800, 8000));
        eng::WorldOptions o;
        o.contentDir = dir_;
        world_ = std::make_unique<eng::World>(o, eng::Platform{});
    }
    void TearDown() override {
        // The world is released before the folder that holds its clip is deleted.
        world_.reset();
        fs::remove_all(dir_);
        eng::Log::setEcho(true);
    }
    eng::AudioSource& source(const char* name, const char* clip) {
        auto& s = world_->scene().create(name).addComponent<eng::AudioSource>();
        // The path is set after the component is added, so a caller gets a source that is ready
        // for play() but has not started.
        s.clipPath = clip;
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(1.0f / 60);
    }
    fs::path dir_;
    std::unique_ptr<eng::World> world_;
};

TEST_F(AudioSourceTest, PlayStartsTheClipAndItEndsWithTime) {
    auto& s = source("SoundClick", "Sounds/click");
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(4);   // 0.067 s of 0.1 s
    EXPECT_TRUE(s.isPlaying());
    // Seven frames in total are about 0.117 s, past the end of the clip.
    frames(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(world_->audio().played(), std::vector<std::string>{"Sounds/click"});
}

TEST_F(AudioSourceTest, ReplayRestartsFromTheBeginningOnItsOneVoice) {
    auto& s = source("SoundClick", "Sounds/click");
    s.play();
    frames(4);
    s.play();    // restarts: another full 0.1 s from here
    // Eight frames have passed since the first play, about 0.133 s. The source can still be
    // playing only if the second call went back to the start.
    frames(4);
    EXPECT_TRUE(s.isPlaying());
    frames(3);
    EXPECT_FALSE(s.isPlaying());
    // A restart counts as a play of its own in the list.
    EXPECT_EQ(world_->audio().played().size(), 2u);
}

TEST_F(AudioSourceTest, SourcesHaveTheirOwnVoicesAndCopiesToo) {
    auto& a = source("A", "Sounds/click");
    // Copied before anything plays, so the test compares two idle sources that share a clip path.
    auto& copy = world_->scene().instantiate(a.gameObject());
    auto* b = copy.getComponent<eng::AudioSource>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clipPath, "Sounds/click");
    a.play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b->isPlaying());
    b->play();
    // Stopping a while b plays shows that the two do not share a voice.
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndSilent) {
    // Cleared after SetUp has built the world, so the count below covers just the two play()
    // calls.
    eng::Log::clear();
    auto& s = source("Nothing", "Sounds/none");
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    int lines = 0;
    // find() gives npos when the text is absent, and the comparison adds 1 for a line that names
    // the clip and 0 otherwise.
    for (const auto& l : eng::Log::lines()) lines += l.find("Sounds/none") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioSourceTest, SceneFileSettingsAndPlayOnAwake) {
    const char* text = R"({ "objects": [
        { "name": "SoundPoeni", "components": [
            { "type": "AudioSource", "clip": "Sounds/click", "volume": 0.5, "playOnAwake": true } ] },
        { "name": "SoundBuy", "components": [ { "type": "AudioSource", "clip": "Sounds/click", "loop": true } ] } ] })";
    auto roots = eng::loadSceneText(text, "sounds.json", world_->scene(), world_->componentTypes());
    ASSERT_EQ(roots.size(), 2u);
    // The first frame wakes the loaded objects, which is when playOnAwake takes effect. The second
    // source lacks the setting and stays silent.
    frames(1);
    auto* poeni = roots[0]->getComponent<eng::AudioSource>();
    auto* buy = roots[1]->getComponent<eng::AudioSource>();
    ASSERT_TRUE(poeni && buy);
    EXPECT_FLOAT_EQ(poeni->volume, 0.5f);
    EXPECT_TRUE(poeni->isPlaying());
    EXPECT_TRUE(buy->loop);
    EXPECT_FALSE(buy->isPlaying());
    buy->play();
    // 20 frames are about 0.33 s, more than three lengths of the clip, so the source without loop
    // has ended by then.
    frames(20);   // a looping clip keeps going
    EXPECT_TRUE(buy->isPlaying());
    EXPECT_FALSE(poeni->isPlaying());
    world_->scene().destroy(roots[1]);
    frames(1);
    // One entry comes from playOnAwake and one from buy->play(). The repeats of the loop add none.
    EXPECT_EQ(world_->audio().played().size(), 2u);
}

}  // namespace
