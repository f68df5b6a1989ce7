#pragma once
// A small picker scene (tests/fixtures/game/languages) in a world that
// measures text with the real fonts: the four fixed labels, the intro's
// language button, and a picker with the buttons _en, _ar, _kor, _srb (a
// file of five texts), _rus (not well-formed XML) and _zh (no file), plus
// an object on another layer inside the picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/world/world.hpp"

class LanguageManager;
namespace eng {
class GameObject;
class TextMesh;
}

namespace gametest {

class Languages : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new world on the same writable folder; `stored` is written under
    // "choosenLanguage" first unless empty.
    void open(const std::string& stored = {});
    void frames(int n);

    LanguageManager& manager();
    eng::GameObject* object(const std::string& name);
    eng::TextMesh& label(const std::string& name);
    // The screen point of a picker button (its camera's projection).
    eng::Vec2 screenPoint(const std::string& button);
    void press(eng::Vec2 p);
    void move(eng::Vec2 p);
    void release(eng::Vec2 p);
    void tap(const std::string& button);
    void backKey();
    // Opens the picker and lets its clip finish.
    void openPicker();
    std::string storedLanguage();

    std::filesystem::path saveDir;
    std::unique_ptr<eng::World> world;
};

}  // namespace gametest
