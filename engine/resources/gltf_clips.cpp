// glTF animations as clips: one clip per animation, named after it ("animation<i>"
// when unnamed), with curves "position.x|y|z", "rotation.x|y|z|w" and
// "scale.x|y|z" on the path of the target node under the root. LINEAR and
// STEP keep their interpolation; CUBICSPLINE keeps its key values, linear.
// Wrap mode "once", unless the animation's extras say {"wrap": "loop"} or
// {"wrap": "clampForever"}. The root gets one Animation component with every
// clip; the first is its default clip and plays automatically.
#include "engine/anim/animation.hpp"
#include "engine/resources/gltf_access.hpp"
#include "engine/resources/gltf_build.hpp"

namespace eng::gltf {
namespace {

// The path of `o` under `root` ("" for the root itself).
std::string pathUnder(const GameObject& root, const GameObject* o) {
    std::string path;
    for (; o && o != &root; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

WrapMode wrapOf(const tinygltf::Animation& a) {
    if (!a.extras.IsObject() || !a.extras.Has("wrap") || !a.extras.Get("wrap").IsString()) return WrapMode::Once;
    const std::string w = a.extras.Get("wrap").Get<std::string>();
    return w == "loop" ? WrapMode::Loop : w == "clampForever" ? WrapMode::ClampForever : WrapMode::Once;
}

struct Channel {
    const char* property;   // "position", "rotation", "scale"
    int comps;
};

bool channelKind(const std::string& path, Channel& out) {
    if (path == "translation") out = {"position", 3};
    else if (path == "rotation") out = {"rotation", 4};
    else if (path == "scale") out = {"scale", 3};
    else return false;
    return true;
}

// Keeps successive rotation keys in one hemisphere so that interpolating the
// components takes the short way.
void alignQuaternions(std::vector<float>& v) {
    for (size_t i = 4; i + 3 < v.size(); i += 4) {
        const float dot = v[i] * v[i - 4] + v[i + 1] * v[i - 3] + v[i + 2] * v[i - 2] + v[i + 3] * v[i - 1];
        if (dot < 0)
            for (size_t k = 0; k < 4; ++k) v[i + k] = -v[i + k];
    }
}

bool addChannel(const tinygltf::Model& model, const tinygltf::Animation& a, const tinygltf::AnimationChannel& ch,
                const std::string& path, AnimationClip& clip, std::string& why) {
    Channel kind;
    if (!channelKind(ch.target_path, kind)) return why = "channel \"" + ch.target_path + "\" is not supported", false;
    if (ch.sampler < 0 || ch.sampler >= int(a.samplers.size())) return why = "bad sampler", false;
    const tinygltf::AnimationSampler& s = a.samplers[size_t(ch.sampler)];
    std::vector<float> times, values;
    if (!readFloats(model, s.input, 1, times, why) || !readFloats(model, s.output, kind.comps, values, why)) return false;
    const bool cubic = s.interpolation == "CUBICSPLINE";
    const size_t perKey = size_t(kind.comps) * (cubic ? 3 : 1);
    if (values.size() != times.size() * perKey) return why = "sampler output does not match its input", false;
    if (cubic) {   // keep the values, drop the tangents
        std::vector<float> plain;
        for (size_t k = 0; k < times.size(); ++k)
            plain.insert(plain.end(), values.begin() + long(k * perKey + size_t(kind.comps)),
                         values.begin() + long(k * perKey + 2 * size_t(kind.comps)));
        values = std::move(plain);
    }
    if (kind.comps == 4) alignQuaternions(values);
    static const char* axes[] = {"x", "y", "z", "w"};
    for (int c = 0; c < kind.comps; ++c) {
        AnimationCurve curve;
        curve.path = path;
        curve.property = std::string(kind.property) + "." + axes[c];
        curve.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
        for (size_t k = 0; k < times.size(); ++k) curve.keys.push_back({times[k], values[k * size_t(kind.comps) + size_t(c)]});
        clip.curves.push_back(std::move(curve));
    }
    return true;
}

}  // namespace

void addAnimations(const tinygltf::Model& model, const std::map<int, GameObject*>& objects, GameObject& root,
                   std::vector<std::string>& warnings) {
    std::vector<AnimationClipPtr> clips;
    for (size_t i = 0; i < model.animations.size(); ++i) {
        const tinygltf::Animation& a = model.animations[i];
        auto clip = std::make_shared<AnimationClip>();
        clip->name = a.name.empty() ? "animation" + std::to_string(i) : a.name;
        clip->wrap = wrapOf(a);
        for (const auto& ch : a.channels) {
            auto target = objects.find(ch.target_node);
            std::string why = "no target node";
            if (target == objects.end() || !addChannel(model, a, ch, pathUnder(root, target->second), *clip, why))
                warnings.push_back("animation \"" + clip->name + "\": a channel skipped (" + why + ")");
        }
        clip->finish();
        clips.push_back(std::move(clip));
    }
    if (clips.empty()) return;
    auto& anim = root.addComponent<Animation>();
    for (auto& c : clips) anim.addClip(c);
    anim.defaultClip = clips.front()->name;
    anim.playAutomatically = true;
}

}  // namespace eng::gltf
