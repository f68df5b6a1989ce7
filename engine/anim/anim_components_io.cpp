/*
 * Turns the JSON settings of the two animation components into live objects and, once a frame,
 * advances those in a scene. Registration hands two reader functions to a ComponentTypes table;
 * each builds a component, fills it from the settings and gives it its clips through one shared
 * clip reader. The animator's reader works in a fixed order, parameters, then states, then
 * transitions, because transitions are checked against the other two. A faulty entry is logged and
 * left out while the rest of the component is still built.
 */
#include "engine/anim/anim_components_io.hpp"

#include <algorithm>

#include "engine/anim/anim_context.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// A clip file through the ClipSource of the scene being read into.
AnimationClipPtr loadClipFile(const std::string& path, LoadContext& ctx) {
    const auto* ac = ctx.services().find<AnimContext>();
    // Both cases give a null clip, which readClipList drops: a scene that provides no AnimContext,
    // and one whose context has no ClipSource set.
    if (!ac || !ac->clips) {
        Log::error("clip file \"" + path + "\" in " + ctx.fileName + ": no clip files can be loaded in this scene; clip skipped");
        return nullptr;
    }
    return ac->clips->loadClip(path);
}

}  // namespace

// Appends to `clips` and never clears it. Skipped entries leave no null behind, so a clip's place
// in the vector can differ from its place in the file.
void readClipList(const Json& settings, LoadContext& ctx, std::vector<AnimationClipPtr>& clips) {
    const JsonFields f = componentFields(settings, ctx);
    if (!f.has("clips")) return;
    if (!f.at("clips").is_array()) return f.fault("clips", "is not a list");
    const Json& list = f.at("clips");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (entry.is_string()) {
            if (AnimationClipPtr c = loadClipFile(entry.get<std::string>(), ctx)) clips.push_back(std::move(c));
        } else if (entry.is_object()) {
            if (AnimationClipPtr c = AnimationClip::fromJson(entry, ctx.fileName)) clips.push_back(std::move(c));
        } else {
            f.fault("clips", "entry " + std::to_string(i) + " is neither a clip path nor a clip", "that entry skipped");
        }
    }
}

namespace {

// The fields of element `i` of the list at `key`, for log lines.
JsonFields element(const JsonFields& f, const char* key, size_t i) {
    // The caller must know that `key` holds a list longer than `i`; looping up to listSize ensures
    // it. Element 2 of "states" is logged as the parent's place followed by ": states[2]".
    return JsonFields(f.at(key)[i], f.where() + ": " + key + "[" + std::to_string(i) + "]");
}

// The list at `key`: absent is empty, anything else is logged.
size_t listSize(const JsonFields& f, const char* key) {
    // A 0 for a missing or malformed list means the callers' loops never run, so they index only
    // real arrays.
    if (!f.has(key)) return 0;
    if (f.at(key).is_array()) return f.at(key).size();
    f.fault(key, "is not a list");
    return 0;
}

std::unique_ptr<Component> readAnimation(const Json& j, LoadContext& ctx) {
    auto a = std::make_unique<Animation>();
    const JsonFields f = componentFields(j, ctx);
    if (bool on = true; f.read("enabled", on)) a->setEnabled(on);
    f.read("clip", a->defaultClip);
    f.read("playAutomatically", a->playAutomatically);
    std::vector<AnimationClipPtr> clips;
    readClipList(j, ctx, clips);
    for (auto& c : clips) a->addClip(c);
    return a;
}

void readParameters(const JsonFields& f, Animator& a) {
    if (!f.has("parameters")) return;
    if (!f.at("parameters").is_object()) return f.fault("parameters", "is not an object");
    for (const auto& [name, v] : f.at("parameters").items()) {
        int n = 0;
        // The JSON type picks the parameter type: true gives a Bool of 1, 3 gives an Int of 3, and
        // the string "trigger" gives a Trigger at 0.
        if (v.is_boolean()) a.addParameter(name, Animator::ParamType::Bool, v.get<bool>() ? 1 : 0);
        else if (jsonTo(v, n)) a.addParameter(name, Animator::ParamType::Int, n);
        else if (v == "trigger") a.addParameter(name, Animator::ParamType::Trigger, 0);
        else f.fault("parameters", "entry \"" + name + "\" is not true/false, a whole number or \"trigger\"",
                     "that parameter skipped");
    }
}

// Leaves `out` untouched when the name is unknown; on a match the comma expression assigns first
// and then returns true.
bool readMode(const std::string& m, Animator::Mode& out) {
    static const std::pair<const char*, Animator::Mode> modes[] = {
        {"equals", Animator::Mode::Equals}, {"notEquals", Animator::Mode::NotEquals},
        {"greater", Animator::Mode::Greater}, {"less", Animator::Mode::Less},
        {"true", Animator::Mode::True}, {"false", Animator::Mode::False},
        {"trigger", Animator::Mode::Trigger}};
    for (const auto& [name, mode] : modes)
        if (m == name) return out = mode, true;
    return false;
}

// Why a condition cannot be used, or empty when it was read.
std::string readCondition(const Json& c, const Animator& a, Animator::Condition& cond) {
    if (!c.is_object()) return "is not an object";
    const JsonFields f(c, "");
    // The parameter must already be on the animator, so readParameters has to run before any
    // transition is read.
    if (!jsonTo(f.at("parameter"), cond.parameter) || !a.hasParameter(cond.parameter))
        return "names no parameter of the animator";
    std::string mode = "equals";
    if (f.has("mode") && (!jsonTo(f.at("mode"), mode) || !readMode(mode, cond.mode))) return "has an unknown \"mode\"";
    // A boolean is stored as a number, so true compares as 1, matching how readParameters stores a
    // Bool.
    if (bool b = false; jsonTo(f.at("value"), b)) cond.value = b ? 1 : 0;
    else if (f.has("value") && !jsonTo(f.at("value"), cond.value)) return "has a \"value\" that is not a whole number";
    return {};
}

void readTransition(const JsonFields& t, std::string from, std::string to, Animator& a) {
    Animator::Transition tr;
    tr.from = std::move(from);
    tr.to = std::move(to);
    t.read("exitTime", tr.exitTime);
    for (size_t i = 0, n = listSize(t, "conditions"); i < n; ++i) {
        Animator::Condition cond;
        if (const std::string why = readCondition(t.at("conditions")[i], a, cond); !why.empty()) {
            // One bad condition drops the whole transition; keeping it would leave it with fewer
            // conditions than the file asks for.
            Log::error(t.where() + ": condition " + std::to_string(i) + " " + why + "; transition skipped");
            return;
        }
        tr.conditions.push_back(std::move(cond));
    }
    a.addTransition(std::move(tr));
}

std::unique_ptr<Component> readAnimator(const Json& j, LoadContext& ctx) {
    auto a = std::make_unique<Animator>();
    const JsonFields f = componentFields(j, ctx);
    if (bool on = true; f.read("enabled", on)) a->setEnabled(on);
    readParameters(f, *a);
    std::vector<std::string> names;
    for (size_t i = 0, n = listSize(f, "states"); i < n; ++i) {
        const JsonFields s = element(f, "states", i);
        Animator::State st;
        s.read("name", st.name);
        s.read("clip", st.clipName);
        s.read("speed", st.speed);
        // The name is copied before the state is moved into the animator, as `st` can't be relied
        // on afterwards.
        names.push_back(st.name);
        a->addState(std::move(st));
    }
    a->setDefaultState(f.get("defaultState", std::string()));
    auto known = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    for (size_t i = 0, n = listSize(f, "transitions"); i < n; ++i) {
        const JsonFields t = element(f, "transitions", i);
        const std::string from = t.get("from", std::string("*")), to = t.get("to", std::string());
        // A missing "from" counts as "*", which needs no state of that name. "to" has no such
        // wildcard: "*" there is refused unless a state is really called that.
        if ((from != "*" && !known(from)) || !known(to)) {
            Log::error(t.where() + ": transition \"" + from + "\" -> \"" + to + "\" names a missing state; skipped");
            continue;
        }
        readTransition(t, from, to, *a);
    }
    std::vector<AnimationClipPtr> clips;
    readClipList(j, ctx, clips);
    for (auto& c : clips) a->addClip(c);
    return a;
}

}  // namespace

void registerAnimComponents(ComponentTypes& types) {
    types.add("Animation", readAnimation);
    types.add("Animator", readAnimator);
}

void sampleAnimations(Scene& scene, float dt) {
    // Events may add or remove objects while sampling: the scene's lists
    // stay as they are for the walk, and what is added joins next frame.
    scene.forEach<Animation>([dt](Animation& a) {
        // Tested at the moment of the visit, so a component switched off by an earlier sample in
        // the same walk is passed over.
        if (a.isActiveAndEnabled()) a.sample(dt);
    });
    scene.forEach<Animator>([dt](Animator& a) {
        if (a.isActiveAndEnabled()) a.sample(dt);
    });
}

}  // namespace eng
