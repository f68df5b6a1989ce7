// An animation clip file, read and then sampled over its length on an object.
#include "engine/anim/animation_clip.hpp"
#include "engine/core/json_parse.hpp"
#include "engine/scene/scene.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::string why;
    const auto json = eng::parseJson(fuzz::text(data, size), why);
    if (!json) return 0;
    const auto clip = eng::AnimationClip::fromJson(*json, "fuzz.json");
    if (!clip) return 0;
    eng::Scene scene;
    eng::GameObject& target = scene.create("Target");
    // Gives the target a child, so that a clip's tracks may have something below the root to look
    // for.
    scene.create("Child", &target);
    bool missing = false;
    // Samples the start, middle and end, then twice the length, where the time lies past the last
    // moment of the clip.
    for (float t : {0.0f, clip->length * 0.5f, clip->length, clip->length * 2.0f}) clip->apply(target, t, &missing);
    return 0;
}
