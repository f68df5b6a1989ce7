// A scene or prefab file read into a world with the engine's component types.
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static eng::World world(eng::WorldOptions{}, eng::Platform{});
    const auto made = eng::loadSceneText(fuzz::text(data, size), "fuzz.json", world.scene(), world.componentTypes());
    world.step(1.0f / 60.0f);
    for (eng::GameObject* o : made) world.scene().destroy(o);
    world.step(1.0f / 60.0f);
    return 0;
}
