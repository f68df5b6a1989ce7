#pragma once
// A small studio (tests/fixtures/game/studio) in a real world: the scene
// controller, a model with a few body parts and placeholders, category
// buttons, the reset panel, the intro, and garment prefabs under FBX/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/web.hpp"
#include "engine/resources/content_fetch.hpp"
#include "engine/world/world.hpp"
#include "game/scene/main_class.hpp"

namespace gametest {

class Studio : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new world on the same writable folder (a restart).
    void open(int memoryMb = 4096);
    void frames(int n);
    // Runs frames until the saved outfit is back on.
    void openAndSettle();

    MainClass& main();
    eng::GameObject* object(const std::string& name);
    eng::GameObject* byPath(const std::string& path);
    eng::GameObject* layer(int n);
    // The pointer on an object's centre (as the main camera sees it).
    void pointerOn(const std::string& name);
    void press(const std::string& name);
    void release(const std::string& name);
    void tap(const std::string& name) { press(name); release(name); }
    // Taps category `n` and runs its change up to the strip fill; it must be open then.
    void openCategory(int n);
    // Taps the strip's item `ind` (through the controller) and runs three frames.
    void putOn(int ind);
    void backKey();
    std::vector<std::string> hostMethods();
    std::string wornFile();
    int covers(const char* part);

    std::filesystem::path saveDir;
    // The read-only folder; a test may point it at a changed copy.
    std::filesystem::path contentDir;
    std::unique_ptr<eng::World> world;
    bool online = false;   // the answer of the web reachability check
    // The web of the next open() (then gone); none: a fixed web answering `online`.
    std::unique_ptr<eng::Web> nextWeb;
    // The content fetcher of the next open() (then gone); none: every file is local.
    std::unique_ptr<eng::ContentFetcher> nextFetcher;
};

}  // namespace gametest
