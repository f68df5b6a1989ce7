// The game's component settings read from a scene file: values and object
// paths of the wrong kind are one log line each and keep the default.
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/scene/main_class.hpp"
#include "game/view/rotate_girl.hpp"
#include "tests/game/game_test_support.hpp"

namespace {

// Registers just the two component types under test. With the echo off the expected complaints
// stay out of the console, while Log::lines() still collects them for the checks.
class SceneSettings : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::Log::setEcho(false);
        types.add(MainClass::kTypeName, MainClass::read);
        types.add(RotateGirl::kTypeName, RotateGirl::read);
    }
    void TearDown() override {
        eng::Log::setEcho(true);
        GameTest::TearDown();
    }
    // Pastes the component text unparsed into a scene of three objects, so it must be valid JSON.
    // A and B exist as targets for object paths, and the third object, "Game", is returned.
    eng::GameObject& load(const std::string& components) {
        auto made = eng::loadSceneText(R"([ { "name": "A" }, { "name": "B" },
            { "name": "Game", "components": [ )" + components + " ] } ]",
                                       "Scene/Test.json", scene, types, nullptr);
        EXPECT_EQ(made.size(), 3u);
        return *made.at(2);
    }
    eng::ComponentTypes types;
    eng::Scene scene;
};

TEST_F(SceneSettings, ObjectPathsThatAreNotTextsAreLoggedAndLeftEmpty) {
    eng::GameObject& game = load(R"({ "type": "MainClass", "listGameObject": ["A", 5, "B"], "go_LeftMain": 3,
                                      "flashButton": "B", "listBackgrounds": "A" })");
    auto* m = game.getComponent<MainClass>();
    ASSERT_NE(m, nullptr);
    // The bad entry keeps its slot as null, so "B" stays at index 2 instead of sliding to 1.
    EXPECT_EQ(m->listGameObject, (std::vector<eng::GameObject*>{scene.find("A"), nullptr, scene.find("B")}));
    EXPECT_EQ(m->go_LeftMain, nullptr);
    EXPECT_EQ(m->flashButton, scene.find("B"));
    EXPECT_TRUE(m->listBackgrounds.empty());
    // The order counts too: listBackgrounds is reported before go_LeftMain although it comes later
    // in the JSON.
    EXPECT_EQ(eng::Log::lines(), (std::vector<std::string>{
        "Scene/Test.json: object Game, MainClass: \"listGameObject\" entry 1 is not an object path; that entry left empty",
        "Scene/Test.json: object Game, MainClass: \"listBackgrounds\" is not a list of object paths; default kept",
        "Scene/Test.json: object Game, MainClass: \"go_LeftMain\" is not a text; default kept"}));
}

TEST_F(SceneSettings, ANumberOfTheWrongKindKeepsItsDefault) {
    eng::GameObject& game = load(R"({ "type": "RotateGirl", "speedZoom": "fast", "smoothing": 3 })");
    auto* v = game.getComponent<RotateGirl>();
    ASSERT_NE(v, nullptr);
    // Compared with a fresh RotateGirl, so the test holds when the default changes.
    EXPECT_FLOAT_EQ(v->speedZoom, RotateGirl().speedZoom);
    EXPECT_FLOAT_EQ(v->smoothing, 3);
    // One line only: the valid "smoothing" beside the bad value is taken without a complaint.
    EXPECT_EQ(eng::Log::lines(), (std::vector<std::string>{
        "Scene/Test.json: object Game, RotateGirl: \"speedZoom\" is not a number; default kept"}));
}

}  // namespace
