/*
 * Reads the clips an object can play and answers questions about them. Clips come from an inline
 * JSON object, from a clip file or, by name alone, from the object's model; each becomes a
 * ClipInfo. findClip then picks one by name and curveValue reads a key from it. A clip file that
 * can't be used is reported while the list is built, so building a list is itself a check.
 */
#include "tools/contentcheck/clips.hpp"

namespace cc {

namespace {

ClipInfo fromJson(const Json& clip) {
    ClipInfo c;
    c.json = clip;
    c.name = clip.value("name", "");
    for (auto& e : clip.value("events", Json::array())) c.events.push_back(e.value("function", ""));
    for (auto& k : clip.value("curves", Json::array())) c.paths.push_back(k.value("path", ""));
    return c;
}

std::vector<ClipInfo> readList(const Node& node, const Json& settings, const ContentFiles& files, Report& report) {
    std::vector<ClipInfo> out;
    for (auto& entry : settings.value("clips", Json::array())) {
        if (entry.is_object()) {
            out.push_back(fromJson(entry));
            continue;
        }
        if (!entry.is_string()) continue;
        const std::string path = entry.get<std::string>();
        auto file = files.text(path);
        auto text = file ? ContentFiles::read(*file) : std::nullopt;
        // Parsing with exceptions off yields a discarded value on bad JSON, so a file not found,
        // an unreadable one and a malformed one all fail the is_object test and share one report.
        Json clip = text ? Json::parse(*text, nullptr, false) : Json();
        if (!clip.is_object()) {
            report.missing("clip file " + path + " (named by " + node.path() + ")");
            continue;
        }
        out.push_back(fromJson(clip));
    }
    return out;
}

}  // namespace

std::vector<ClipInfo> animationClips(const Node& node, const ContentFiles& files, Report& report) {
    std::vector<ClipInfo> out;
    if (const Json* a = node.component("Animation")) out = readList(node, *a, files, report);
    // Model clips carry just a name: an event looked for in one is not found, and curveValue
    // returns nothing.
    for (auto& m : node.modelClips) out.push_back(ClipInfo{m, Json(), {}, {}});
    return out;
}

std::vector<ClipInfo> animatorClips(const Node& node, const ContentFiles& files, Report& report) {
    if (const Json* a = node.component("Animator")) return readList(node, *a, files, report);
    return {};
}

// The first of equal names wins. The pointer goes into `clips`, so the vector must outlive it
// unchanged.
const ClipInfo* findClip(const std::vector<ClipInfo>& clips, const std::string& name) {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::optional<float> curveValue(const ClipInfo& clip, const std::string& path, const std::string& property,
                                bool atEnd) {
    if (!clip.json.is_object()) return std::nullopt;
    // "position.y" may be written as one curve or as "position" with [x, y, z] keys.
    const size_t dot = property.rfind('.');
    const std::string base = dot == std::string::npos ? property : property.substr(0, dot);
    const int axis = dot == std::string::npos ? -1 : std::string("xyzw").find(property.back());
    for (auto& c : clip.json.value("curves", Json::array())) {
        if (c.value("path", "") != path) continue;
        const std::string p = c.value("property", "");
        if (p != property && p != base) continue;
        const Json& keys = c.value("keys", Json::array());
        if (keys.empty()) continue;
        // Keys need not be sorted by time. On equal times the later key in the list wins, at
        // either end.
        const Json* pick = &keys[0];
        for (auto& k : keys)
            if (atEnd ? k[0].get<float>() >= (*pick)[0].get<float>() : k[0].get<float>() <= (*pick)[0].get<float>())
                pick = &k;
        const Json& v = (*pick)[1];
        if (v.is_number()) return v.get<float>();
        // For "position.y" the axis is 1, so a key [0, [4, 5, 6]] gives 5.
        if (v.is_array() && axis >= 0 && axis < int(v.size())) return v[axis].get<float>();
    }
    return std::nullopt;
}

}  // namespace cc
