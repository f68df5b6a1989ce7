#include "engine/anim/animation_clip.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"

namespace eng {

namespace {

// Thrown inside the reader with what was wrong; turned into one log line.
struct ClipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool isFlag(std::string_view property) { return property == "active" || endsWith(property, ".enabled"); }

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
    if (startsWith(head, "renderer._") && head.find('.', 9) == std::string_view::npos) return oneOf(last, "rgba");
    return last == "enabled" && head.find('.') == std::string_view::npos && !head.empty();
}

// Axis names for a vector value of `property`: colours use r g b a.
const char* axisNames(std::string_view property) {
    const size_t dot = property.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? property : property.substr(dot + 1);
    return (last == "color" || startsWith(last, "_")) ? "rgba" : "xyzw";
}

Interpolation readInterpolation(const Json& c) {
    const std::string v = c.value("interpolation", std::string("linear"));
    if (v == "linear") return Interpolation::Linear;
    if (v == "step") return Interpolation::Step;
    if (v == "smooth") return Interpolation::Smooth;
    throw ClipError("unknown interpolation \"" + v + "\"");
}

void readCurve(const Json& c, AnimationClip& clip) {
    if (!c.is_object() || !c.contains("property") || !c["property"].is_string())
        throw ClipError("a curve without a \"property\"");
    const std::string property = c["property"].get<std::string>();
    const std::string path = c.value("path", std::string());
    const Json& keys = c.value("keys", Json::array());
    if (!keys.is_array() || keys.empty()) throw ClipError("curve \"" + property + "\" has no keys");
    const Interpolation interp = readInterpolation(c);
    const size_t first = clip.curves.size();
    for (const Json& k : keys) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number())
            throw ClipError("curve \"" + property + "\": a key is not [time, value]");
        const float t = k[0].get<float>();
        const Json& v = k[1];
        const size_t n = v.is_array() ? v.size() : 1;
        if (v.is_array() && (n < 2 || n > 4)) throw ClipError("curve \"" + property + "\": a vector key needs 2 to 4 values");
        if (clip.curves.size() == first) {
            for (size_t i = 0; i < n; ++i) {
                AnimationCurve curve;
                curve.path = path;
                curve.property = v.is_array() ? property + "." + axisNames(property)[i] : property;
                curve.interpolation = isFlag(curve.property) ? Interpolation::Step : interp;
                if (!knownProperty(curve.property)) throw ClipError("unknown property \"" + curve.property + "\"");
                clip.curves.push_back(std::move(curve));
            }
        }
        if (clip.curves.size() - first != n) throw ClipError("curve \"" + property + "\": keys of different sizes");
        for (size_t i = 0; i < n; ++i) {
            const Json& e = v.is_array() ? v[i] : v;
            const float value = e.is_boolean() ? (e.get<bool>() ? 1.0f : 0.0f) : e.get<float>();
            clip.curves[first + i].keys.push_back({t, value});
        }
    }
}

void readEvent(const Json& e, AnimationClip& clip) {
    if (!e.is_object() || !e.contains("function") || !e["function"].is_string() || !e.contains("time") ||
        !e["time"].is_number())
        throw ClipError("an event needs \"time\" and \"function\"");
    AnimationEvent ev;
    ev.time = e["time"].get<float>();
    ev.function = e["function"].get<std::string>();
    if (auto it = e.find("arg"); it != e.end()) {
        if (it->is_string()) ev.arg = it->get<std::string>();
        else if (it->is_number_integer()) ev.arg = it->get<int>();
        else if (it->is_number()) ev.arg = it->get<float>();
        else throw ClipError("event \"" + ev.function + "\": \"arg\" must be a string or a number");
    }
    clip.events.push_back(std::move(ev));
}

WrapMode readWrap(const Json& j) {
    const std::string w = j.value("wrap", std::string("once"));
    if (w == "once") return WrapMode::Once;
    if (w == "loop") return WrapMode::Loop;
    if (w == "clampForever") return WrapMode::ClampForever;
    throw ClipError("unknown wrap \"" + w + "\"");
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const Json& json, std::string_view source) {
    auto clip = std::make_shared<AnimationClip>();
    try {
        if (!json.is_object()) throw ClipError("a clip is not an object");
        clip->name = json.value("name", std::string());
        if (clip->name.empty()) throw ClipError("a clip without a \"name\"");
        clip->length = json.value("length", 0.0f);
        clip->wrap = readWrap(json);
        for (const Json& c : json.value("curves", Json::array())) readCurve(c, *clip);
        for (const Json& e : json.value("events", Json::array())) readEvent(e, *clip);
    } catch (const std::exception& e) {
        Log::error("clip " + (clip->name.empty() ? std::string() : "\"" + clip->name + "\" ") + "in " +
                   std::string(source) + ": " + e.what() + "; clip skipped");
        return nullptr;
    }
    clip->finish();
    return clip;
}

}  // namespace eng
