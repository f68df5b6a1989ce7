/*
 * Builds and drives a throwaway world for scene tests: SetUp makes a writable folder, open() puts
 * a new world on it and loads scene.json, and the other helpers feed input and step frames so that
 * the controller reacts. The folder outlives a world, so a second open() acts as a restart on
 * whatever the first one saved. SetUp has to run before open(), and open() before any helper that
 * touches the scene, since those go through the world pointer.
 */
#include "tests/game/scene/studio_fixture.hpp"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/game.hpp"

namespace gametest {

void Studio::SetUp() {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for tests within one process.
    saveDir = std::filesystem::temp_directory_path() /
              ("atelier_studio_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    contentDir = std::filesystem::path(ATELIER_FIXTURES) / "game" / "studio";
    eng::Log::setEcho(std::getenv("STUDIO_ECHO") != nullptr);
    Game::registerWithWorlds();
}

void Studio::TearDown() {
    world.reset();
    std::filesystem::remove_all(saveDir);
    eng::Log::setEcho(true);
}

void Studio::open(int memoryMb) {
    // The old world is destroyed before the new Prefs is made on the same prefs.json.
    world.reset();
    eng::Platform platform;
    platform.system = eng::makeTestSystem(memoryMb);
    platform.web = nextWeb ? std::move(nextWeb) : eng::makeFixedWeb(online);
    platform.prefs = std::make_unique<eng::Prefs>(saveDir / "prefs.json");
    eng::WorldOptions options;
    options.contentDir = contentDir;
    options.saveDir = saveDir;
    world = std::make_unique<eng::World>(options, std::move(platform));
    // Set before the scene is loaded, so that content asked for during the load can already go
    // through it.
    if (nextFetcher) world->resources().setFetcher(std::move(nextFetcher));
    ASSERT_FALSE(world->loadScene("scene.json").empty());
}

void Studio::frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
}

void Studio::openAndSettle() {
    open();
    // The limit of 120 frames is two seconds of game time, so a restore that never ends fails the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 120 && main().isIncialSetItem; ++i) frames(1);
    ASSERT_FALSE(main().isIncialSetItem);
    frames(2);
}

MainClass& Studio::main() { return *world->scene().find("Main Camera")->getComponent<MainClass>(); }

eng::GameObject* Studio::object(const std::string& name) { return world->scene().find(name); }
eng::GameObject* Studio::byPath(const std::string& path) { return world->scene().findByPath(path); }
eng::GameObject* Studio::layer(int n) { return main().listGameObject.at(n); }

void Studio::pointerOn(const std::string& name) {
    // An empty name or a null lookup puts the pointer at pixel (1, 1).
    eng::GameObject* target = name.empty() ? nullptr : object(name);
    auto* camera = world->scene().find("Main Camera")->getComponent<eng::Camera>();
    const eng::Vec3 p = target ? camera->worldToScreenPoint(target->position()) : eng::Vec3(1, 1, 0);
    world->input().setPointer({p.x, p.y});
}

void Studio::press(const std::string& name) {
    pointerOn(name);
    world->input().pressButton(0);
    frames(1);
}

void Studio::release(const std::string& name) {
    pointerOn(name);
    world->input().releaseButton(0);
    frames(1);
}

void Studio::backKey() {
    world->input().keyDown(27);
    frames(1);
    world->input().keyUp(27);
    frames(1);
}

std::vector<std::string> Studio::hostMethods() {
    std::vector<std::string> out;
    for (const auto& call : world->host().calls()) {
        std::string line = call.method;
        for (const auto& a : call.args)
            if (auto* s = std::get_if<std::string>(&a)) line += " " + *s;
        out.push_back(line);
    }
    return out;
}

std::string Studio::wornFile() { return eng::readFile(saveDir / "DressedItem.txt").value_or("<missing>"); }

int Studio::covers(const char* part) {
    PartGirl* p = HidePartOfGirl::getPartGirl(part);
    // −99 marks a part that was not found, so a failed lookup does not read as a count of 0.
    return p ? p->numOfHide : -99;
}

void Studio::openCategory(int n) {
    tap("Category_" + std::to_string(n));
    frames(40);
    ASSERT_EQ(main().currentCategory, n);
}

void Studio::putOn(int ind) {
    main().itemClecked(ind);
    frames(3);
}

}  // namespace gametest
