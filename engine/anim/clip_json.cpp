/*
 * Builds an AnimationClip from its JSON form, keeping whatever parts are valid. fromJson() reads
 * the name, length and wrap mode, then readEach() passes each list entry to readCurve() or
 * readEvent(). These throw ClipError on a bad entry, which readEach() catches, so one fault costs
 * one curve or event and not the clip. Only a missing or empty name makes the whole load fail.
 */
#include "engine/anim/animation_clip.hpp"

#include <stdexcept>
#include <vector>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"

namespace eng {

namespace {

// Thrown inside the reader with what was wrong; turned into one log line.
struct ClipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// On/off properties; readCurve() forces their curves to step, whatever interpolation the entry
// asks for.
bool isFlag(std::string_view property) { return property == "active" || endsWith(property, ".enabled"); }

// The suffix must be exactly one of the letters: "x" passes for "xyz", "xy" does not.
bool oneOf(std::string_view suffix, std::string_view letters) {
    return suffix.size() == 1 && letters.find(suffix[0]) != std::string_view::npos;
}

// The names of animation_clip.hpp, checked so that a typing error in a clip
// file is reported when it loads rather than doing nothing.
bool knownProperty(std::string_view p) {
    if (p == "active" || p == "renderer.enabled") return true;
    const size_t dot = p.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view head = p.substr(0, dot), last = p.substr(dot + 1);
    if (head == "position" || head == "euler" || head == "scale") return oneOf(last, "xyz");
    if (head == "rotation") return oneOf(last, "xyzw");
    if (head == "renderer.color" || head == "sprite.color" || head == "text.color") return oneOf(last, "rgba");
    // The search starts at index 9, the underscore, to pass over the dot after "renderer". So
    // "renderer._Tint.r" is accepted and "renderer._A.b.r" is not.
    if (startsWith(head, "renderer._") && head.find('.', 9) == std::string_view::npos) return oneOf(last, "rgba");
    // Any single dot-free name may stand before ".enabled"; whether the object has such a
    // component is not checked here.
    return last == "enabled" && head.find('.') == std::string_view::npos && !head.empty();
}

// Axis names for a vector value of `property`: colours use r g b a.
const char* axisNames(std::string_view property) {
    // Looks only at the part after the last dot: "sprite.color" and "renderer._Tint" give rgba,
    // "position" gives xyzw. A fourth value on "position" thus becomes "position.w", which
    // knownProperty() rejects.
    const size_t dot = property.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? property : property.substr(dot + 1);
    return (last == "color" || startsWith(last, "_")) ? "rgba" : "xyzw";
}

Interpolation readInterpolation(const JsonFields& c) {
    Interpolation interp = Interpolation::Linear;
    c.readChoice("interpolation", interp,
                 {{"linear", Interpolation::Linear}, {"step", Interpolation::Step}, {"smooth", Interpolation::Smooth}});
    return interp;
}

float keyValue(const Json& e, const std::string& property) {
    // Lets flag curves be written with true and false, stored as 1 and 0.
    if (e.is_boolean()) return e.get<bool>() ? 1.0f : 0.0f;
    float f = 0;
    if (!jsonTo(e, f)) throw ClipError("curve \"" + property + "\": a key value is not a number");
    return f;
}

// Adds the curves of one entry (a vector property gives one per axis); on a
// fault throws and leaves `clip.curves` as it was.
void readCurve(const JsonFields& c, AnimationClip& clip) {
    std::string property;
    if (!jsonTo(c.at("property"), property)) throw ClipError("a curve without a \"property\"");
    const std::string path = c.get("path", std::string());
    const Json& keys = c.at("keys");
    if (!keys.is_array() || keys.empty()) throw ClipError("curve \"" + property + "\" has no keys");
    const Interpolation interp = readInterpolation(c);
    // Filled locally and moved into the clip only after the last key has passed, so a throw
    // halfway leaves nothing behind.
    std::vector<AnimationCurve> curves;
    for (const Json& k : keys) {
        float t = 0;
        if (!k.is_array() || k.size() != 2 || !jsonTo(k[0], t))
            throw ClipError("curve \"" + property + "\": a key is not [time, value]");
        const Json& v = k[1];
        const size_t n = v.is_array() ? v.size() : 1;
        // The upper limit of 4 also keeps the index into the four letters of axisNames() in range.
        if (v.is_array() && (n < 2 || n > 4)) throw ClipError("curve \"" + property + "\": a vector key needs 2 to 4 values");
        // The first key fixes the shape: "position" with the key [0, [1, 2, 3]] creates
        // position.x, position.y and position.z. Names are checked here, once per curve.
        if (curves.empty()) {
            for (size_t i = 0; i < n; ++i) {
                AnimationCurve curve;
                curve.path = path;
                curve.property = v.is_array() ? property + "." + axisNames(property)[i] : property;
                curve.interpolation = isFlag(curve.property) ? Interpolation::Step : interp;
                if (!knownProperty(curve.property)) throw ClipError("unknown property \"" + curve.property + "\"");
                curves.push_back(std::move(curve));
            }
        }
        // Keeps the indexing below in range: after a key of three values, one of two throws. A
        // plain number counts as 1 and a vector as at least 2, so the two cannot mix.
        if (curves.size() != n) throw ClipError("curve \"" + property + "\": keys of different sizes");
        for (size_t i = 0; i < n; ++i) curves[i].keys.push_back({t, keyValue(v.is_array() ? v[i] : v, property)});
    }
    for (auto& curve : curves) clip.curves.push_back(std::move(curve));
}

void readEvent(const JsonFields& e, AnimationClip& clip) {
    AnimationEvent ev;
    if (!jsonTo(e.at("time"), ev.time) || !jsonTo(e.at("function"), ev.function))
        throw ClipError("an event needs \"time\" and \"function\"");
    if (e.has("arg")) {
        const Json& arg = e.at("arg");
        std::string text;
        int whole = 0;
        float number = 0;
        // The int attempt must come before the float one, or a whole number could be stored as a
        // float.
        if (jsonTo(arg, text)) ev.arg = text;
        else if (jsonTo(arg, whole)) ev.arg = whole;
        else if (jsonTo(arg, number)) ev.arg = number;
        else throw ClipError("event \"" + ev.function + "\": \"arg\" must be a string or a number");
    }
    clip.events.push_back(std::move(ev));
}

// Each entry of the list at `key` through `read`; a bad entry is one log line and is skipped.
template <class ReadOne>
void readEach(const JsonFields& f, const char* key, const char* what, AnimationClip& clip, ReadOne read) {
    // An absent list is no error; a clip may have no curves or no events.
    if (!f.has(key)) return;
    const Json& list = f.at(key);
    if (!list.is_array()) return f.fault(key, "is not a list");
    for (size_t i = 0; i < list.size(); ++i) {
        // The label names the entry in log lines, for example "curves[2]" after the clip's own
        // label.
        const JsonFields entry(list[i], f.where() + ": " + key + "[" + std::to_string(i) + "]");
        try {
            read(entry, clip);
        } catch (const ClipError& e) {
            Log::error(entry.where() + ": " + e.what() + "; that " + what + " skipped");
        }
    }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const Json& json, std::string_view source) {
    auto clip = std::make_shared<AnimationClip>();
    // The name is read through a temporary reader with no label, because the label used for all
    // later messages contains that name.
    if (!jsonTo(JsonFields(json, "").at("name"), clip->name) || clip->name.empty()) {
        Log::error("clip in " + std::string(source) + ": not a clip object with a \"name\"; clip skipped");
        return nullptr;
    }
    const JsonFields f(json, std::string(source) + ": clip \"" + clip->name + "\"");
    f.read("length", clip->length);
    f.readChoice("wrap", clip->wrap,
                 {{"once", WrapMode::Once}, {"loop", WrapMode::Loop}, {"clampForever", WrapMode::ClampForever}});
    readEach(f, "curves", "curve", *clip, readCurve);
    readEach(f, "events", "event", *clip, readEvent);
    // Runs last, when the length and all accepted curves and events are in place.
    clip->finish();
    return clip;
}

}  // namespace eng
