// Scene files from the content folder, with prefabs through resources.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/world/world.hpp"

namespace eng {
namespace {

// Notes that awake() has run, so a test can tell a loaded object from one that has also been
// woken.
class Awake : public ComponentOf<Awake> {
public:
    static constexpr const char* kTypeName = "Awake";
    bool woke = false;
    void awake() override { woke = true; }
};

// Writes a small content folder and removes it again. Tests declare it before their World, so the
// world is destroyed first and the folder afterwards.
struct Content {
    // One folder per process: CTest runs the cases of this file in parallel.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("atelier_world_content_" + std::to_string(getpid()));
    Content() {
        // Clears anything an interrupted run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Prefabs");
        EXPECT_TRUE(writeFileAtomic(dir / "Prefabs/Lamp.json",
                                    R"({"name": "Lamp", "children": [{"name": "Bulb"}]})"));
        // Three roots: a camera, a prefab instance with its own name and position, and an object
        // with the test's component.
        EXPECT_TRUE(writeFileAtomic(dir / "scene.json", R"({"objects": [
            {"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 18}]},
            {"name": "Left Lamp", "prefab": "Prefabs/Lamp", "position": [-1, 0, 0]},
            {"name": "Sleeper", "components": [{"type": "Awake"}]}]})"));
    }
    ~Content() { std::filesystem::remove_all(dir); }
};

TEST(WorldScene, LoadsAContentSceneWithPrefabsAndWakesIt) {
    Log::setEcho(false);
    Content c;
    WorldOptions o;
    o.contentDir = c.dir;
    World world(o, Platform{});
    // The type must be known before loadScene meets it in the file.
    world.componentTypes().add("Awake", [](const Json&, LoadContext&) { return std::make_unique<Awake>(); });
    auto roots = world.loadScene("scene.json");
    ASSERT_EQ(roots.size(), 3u);
    auto* cam = world.scene().find("Main Camera");
    ASSERT_TRUE(cam && cam->getComponent<Camera>());
    EXPECT_FLOAT_EQ(cam->getComponent<Camera>()->fieldOfView, 18);
    // The path uses the instance's name "Left Lamp", which replaced the prefab's own name "Lamp".
    // The child "Bulb" keeps its name.
    auto* bulb = world.scene().findByPath("Left Lamp/Bulb");
    ASSERT_TRUE(bulb) << "the prefab's copy, renamed, with its child";
    EXPECT_FLOAT_EQ(world.scene().find("Left Lamp")->position().x, -1);
    auto* sleeper = world.scene().find("Sleeper");
    ASSERT_TRUE(sleeper);
    // No step has run, so loadScene itself must have woken the object.
    EXPECT_TRUE(sleeper->getComponent<Awake>()->woke) << "awake runs when the file is in";
}

TEST(WorldScene, AMissingSceneFileIsLoggedAndLoadsNothing) {
    Log::setEcho(false);
    Content c;
    WorldOptions o;
    o.contentDir = c.dir;
    World world(o, Platform{});
    EXPECT_TRUE(world.loadScene("nope.json").empty());
    // Constructing the world clears the log, so the one line here comes from the failed load.
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("nope.json"), std::string::npos);
    // A failed load leaves the scene without any roots.
    EXPECT_TRUE(world.scene().roots().empty());
}

}  // namespace
}  // namespace eng
