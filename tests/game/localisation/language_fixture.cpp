/*
 * Runs the picker scene in a real world and plays the user's part. open() builds the world over
 * the save folder; the input helpers then set raw pointer or key state and step a frame so that
 * the game reacts. SetUp comes before open(), and open() before the lookups, which dereference the
 * world and the objects they find. The folder outlives a single world, so a later open() can see
 * what an earlier one stored.
 */
#include "tests/game/localisation/language_fixture.hpp"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "game/game.hpp"
#include "game/localisation/language_manager.hpp"

namespace gametest {

namespace {

std::filesystem::path content() { return std::filesystem::path(ATELIER_FIXTURES) / "game" / "languages"; }

}  // namespace

void Languages::SetUp() {
    static int counter = 0;
    saveDir = std::filesystem::temp_directory_path() /
              ("atelier_languages_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    // Setting STUDIO_ECHO to any value, even an empty one, shows the log while the tests run.
    eng::Log::setEcho(std::getenv("STUDIO_ECHO") != nullptr);
    Game::registerWithWorlds();
}

void Languages::TearDown() {
    // The world goes before the folder, because its preference store is tied to a file in there.
    world.reset();
    std::filesystem::remove_all(saveDir);
    eng::Log::setEcho(true);
}

void Languages::open(const std::string& stored) {
    // Ends the previous world first, so that its store and the new one are not open on the same
    // file together.
    world.reset();
    if (!stored.empty()) {
        // A short-lived store, saved and gone before the world's own opens the file, so the game
        // starts as if the language had been picked in an earlier run. An empty code leaves the
        // file as it is and does not clear an earlier choice.
        eng::Prefs prefs(saveDir / "prefs.json");
        prefs.setString("choosenLanguage", stored);
        prefs.save();
    }
    eng::Platform platform;
    platform.prefs = std::make_unique<eng::Prefs>(saveDir / "prefs.json");
    auto fonts = eng::FontLibrary::createDefault(content());
    ASSERT_TRUE(fonts) << "DejaVu Sans is needed (fonts-dejavu-core)";
    platform.textMeasurer = eng::makeTextMeasurer(fonts);
    eng::WorldOptions options;
    options.contentDir = content();
    options.saveDir = saveDir;
    world = std::make_unique<eng::World>(options, std::move(platform));
    ASSERT_FALSE(world->loadScene("scene.json").empty());
    frames(1);
}

void Languages::frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
}

LanguageManager& Languages::manager() { return *object("LanguageManager")->getComponent<LanguageManager>(); }

eng::GameObject* Languages::object(const std::string& name) { return world->scene().find(name); }

eng::TextMesh& Languages::label(const std::string& name) { return *object(name)->getComponent<eng::TextMesh>(); }

eng::Vec2 Languages::screenPoint(const std::string& button) {
    auto* camera = object("LanguageManager")->getComponent<eng::Camera>();
    // Worked out at each call, because scrolling the list moves its buttons.
    const eng::Vec3 p = camera->worldToScreenPoint(object(button)->position());
    return {p.x, p.y};
}

void Languages::press(eng::Vec2 p) {
    // The pointer is placed before the button goes down, so the press lands on the new point
    // within the same frame.
    world->input().setPointer(p);
    world->input().pressButton(0);
    frames(1);
}

void Languages::move(eng::Vec2 p) {
    world->input().setPointer(p);
    frames(1);
}

void Languages::release(eng::Vec2 p) {
    world->input().setPointer(p);
    world->input().releaseButton(0);
    frames(1);
}

void Languages::tap(const std::string& button) {
    // Taken once, so press and release share the same pixel and the movement between them is zero,
    // which keeps the tap from becoming a drag.
    const eng::Vec2 p = screenPoint(button);
    press(p);
    release(p);
}

void Languages::backKey() {
    world->input().keyDown(27);
    frames(1);
    world->input().keyUp(27);
    frames(1);
}

void Languages::openPicker() {
    manager().openLanguages();
    // Thirty steps of 1/60 s give the opening clip half a second.
    frames(30);
}

// The default tells "nothing stored yet" apart from a stored language code.
std::string Languages::storedLanguage() { return world->prefs().getString("choosenLanguage", "<none>"); }

}  // namespace gametest
