#include "engine/anim/anim_components_io.hpp"

#include <algorithm>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/world/world.hpp"

namespace eng {

AnimationClipPtr loadClip(Resources& resources, const std::string& path) {
    const std::optional<std::string> text = resources.loadText(path);
    if (!text) {
        Log::error("clip file \"" + path + "\" not found; clip skipped");
        return nullptr;
    }
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::error("clip file \"" + path + "\" is not JSON; clip skipped");
        return nullptr;
    }
    return AnimationClip::fromJson(json, path);
}

void readClipList(const Json& settings, LoadContext& ctx, std::vector<AnimationClipPtr>& clips,
                  std::vector<std::string>& paths) {
    auto it = settings.find("clips");
    if (it == settings.end()) return;
    if (!it->is_array()) {
        Log::error("\"clips\" in " + ctx.fileName + " is not a list; clips skipped");
        return;
    }
    for (const Json& entry : *it) {
        if (entry.is_string()) {
            if (World* w = ctx.world()) {
                if (AnimationClipPtr c = loadClip(w->resources(), entry.get<std::string>())) clips.push_back(c);
            } else {
                paths.push_back(entry.get<std::string>());
            }
        } else if (AnimationClipPtr c = AnimationClip::fromJson(entry, ctx.fileName)) {
            clips.push_back(std::move(c));
        }
    }
}

namespace {

std::unique_ptr<Component> readAnimation(const Json& j, LoadContext& ctx) {
    auto a = std::make_unique<Animation>();
    a->setEnabled(j.value("enabled", true));
    a->defaultClip = j.value("clip", std::string());
    a->playAutomatically = j.value("playAutomatically", true);
    std::vector<AnimationClipPtr> clips;
    readClipList(j, ctx, clips, a->clipPaths);
    for (auto& c : clips) a->addClip(c);
    return a;
}

Animator::Mode readMode(const std::string& m, bool& ok) {
    ok = true;
    if (m == "equals") return Animator::Mode::Equals;
    if (m == "notEquals") return Animator::Mode::NotEquals;
    if (m == "greater") return Animator::Mode::Greater;
    if (m == "less") return Animator::Mode::Less;
    if (m == "true") return Animator::Mode::True;
    if (m == "false") return Animator::Mode::False;
    if (m == "trigger") return Animator::Mode::Trigger;
    ok = false;
    return Animator::Mode::Equals;
}

void readParameters(const Json& j, Animator& a, const std::string& file) {
    const Json params = j.value("parameters", Json::object());
    for (const auto& [name, v] : params.items()) {
        if (v.is_boolean()) a.addParameter(name, Animator::ParamType::Bool, v.get<bool>() ? 1 : 0);
        else if (v.is_number()) a.addParameter(name, Animator::ParamType::Int, v.get<int>());
        else if (v == "trigger") a.addParameter(name, Animator::ParamType::Trigger, 0);
        else Log::error("Animator in " + file + ": parameter \"" + name + "\" has no type; skipped");
    }
}

bool readTransition(const Json& t, Animator& a, const std::string& file) {
    Animator::Transition tr;
    tr.from = t.value("from", std::string("*"));
    tr.to = t.value("to", std::string());
    tr.exitTime = t.value("exitTime", -1.0f);
    for (const Json& c : t.value("conditions", Json::array())) {
        Animator::Condition cond;
        cond.parameter = c.value("parameter", std::string());
        bool ok = false;
        cond.mode = readMode(c.value("mode", std::string("equals")), ok);
        if (!ok || !a.hasParameter(cond.parameter)) {
            Log::error("Animator in " + file + ": a condition of the transition to \"" + tr.to +
                       "\" has an unknown parameter or mode; transition skipped");
            return false;
        }
        if (auto v = c.find("value"); v != c.end()) cond.value = v->is_boolean() ? (v->get<bool>() ? 1 : 0) : v->get<int>();
        tr.conditions.push_back(std::move(cond));
    }
    a.addTransition(std::move(tr));
    return true;
}

std::unique_ptr<Component> readAnimator(const Json& j, LoadContext& ctx) {
    auto a = std::make_unique<Animator>();
    a->setEnabled(j.value("enabled", true));
    readParameters(j, *a, ctx.fileName);
    std::vector<std::string> names;
    for (const Json& s : j.value("states", Json::array())) {
        Animator::State st;
        st.name = s.value("name", std::string());
        st.clipName = s.value("clip", std::string());
        st.speed = s.value("speed", 1.0f);
        names.push_back(st.name);
        a->addState(std::move(st));
    }
    a->setDefaultState(j.value("defaultState", std::string()));
    auto known = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    for (const Json& t : j.value("transitions", Json::array())) {
        const std::string from = t.value("from", std::string("*")), to = t.value("to", std::string());
        if ((from != "*" && !known(from)) || !known(to)) {
            Log::error("Animator in " + ctx.fileName + ": transition \"" + from + "\" -> \"" + to +
                       "\" names a missing state; skipped");
            continue;
        }
        readTransition(t, *a, ctx.fileName);
    }
    std::vector<AnimationClipPtr> clips;
    readClipList(j, ctx, clips, a->clipPaths);
    for (auto& c : clips) a->addClip(c);
    return a;
}

}  // namespace

void resolveAnimResources(GameObject& root, Resources& resources) {
    if (auto* a = root.getComponent<Animation>()) {
        for (const std::string& p : a->clipPaths) a->addClip(loadClip(resources, p));
        a->clipPaths.clear();
    }
    if (auto* a = root.getComponent<Animator>()) {
        for (const std::string& p : a->clipPaths) a->addClip(loadClip(resources, p));
        a->clipPaths.clear();
    }
    for (const auto& ch : root.children()) resolveAnimResources(*ch, resources);
}

void registerAnimComponents(ComponentTypes& types) {
    types.add("Animation", readAnimation);
    types.add("Animator", readAnimator);
}

void sampleAnimations(Scene& scene, float dt) {
    // Collected first: events may add or remove objects while sampling.
    std::vector<Animation*> clips;
    std::vector<Animator*> machines;
    scene.forEach<Animation>([&](Animation& a) { if (a.enabled()) clips.push_back(&a); });
    scene.forEach<Animator>([&](Animator& a) { if (a.enabled()) machines.push_back(&a); });
    for (Animation* a : clips)
        if (a->isActiveAndEnabled()) a->sample(dt);
    for (Animator* a : machines)
        if (a->isActiveAndEnabled()) a->sample(dt);
}

}  // namespace eng
