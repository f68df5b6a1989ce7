/*
 * Turns a few idle settings into looping keyframe clips in JSON. Sway and breath are pure
 * functions of the key index, so the body clip and the garment clips built from equal settings
 * carry identical sway keys and move together. Both clip builders sample those functions at every
 * key and pass the pairs to one helper that writes a curve.
 */
#include "tools/contentgen/idle.hpp"

#include <cmath>

namespace cg {

namespace {
constexpr float kTau = 6.2831853f;
}

IdleMotion IdleMotion::fromParams(const nlohmann::json& p) {
    IdleMotion m;
    if (p.contains("idle")) {
        const auto& i = p["idle"];
        m.length = i.value("length", m.length);
        m.swayDegrees = i.value("swayDegrees", m.swayDegrees);
        m.breath = i.value("breath", m.breath);
    }
    return m;
}

// Whole cycles of sine make the last key match the first, so the loop closes without a jump. The
// key count must be at least 2, or the division is by zero.
glm::vec2 IdleMotion::swayEuler(int k) const {
    const float t = float(k) / (keys - 1);
    // Side to side once per loop, forwards and back twice, out of phase.
    return {0.35f * swayDegrees * std::sin(2 * kTau * t + 0.7f), swayDegrees * std::sin(kTau * t)};
}

// The rightmost factor acts first: the tilt about x is applied, then the turn about z.
glm::quat IdleMotion::swayRotation(int k) const {
    const glm::vec2 e = glm::radians(swayEuler(k));
    return glm::angleAxis(e.y, glm::vec3(0, 0, 1)) * glm::angleAxis(e.x, glm::vec3(1, 0, 0));
}

// Runs from 1 up to 1 + breath and back, twice per loop. With the defaults, key 8 of 33 is t =
// 0.25, where the cosine is -1 and the scale peaks at 1.008.
float IdleMotion::breathScale(int k) const {
    const float t = float(k) / (keys - 1);
    return 1 + breath * 0.5f * (1 - std::cos(2 * kTau * t));
}

// A match at position 0 is a prefix test, so numbered or suffixed variants breathe too; the names
// compared with == must match whole.
bool breathes(const std::string& part) {
    return part.rfind("Grudi", 0) == 0 || part.rfind("Rame_Grudi", 0) == 0 || part == "Ledja" ||
           part.rfind("Pazuh", 0) == 0 || part == "Stomak_Ledja_Gore";
}

namespace {

// Rounds times to 3 decimals and values to 5. An empty path is left out of the curve, which is how
// the garment clip addresses its own object.
nlohmann::json curve(const std::string& path, const std::string& prop, const std::vector<std::pair<float, float>>& keys) {
    nlohmann::json k = nlohmann::json::array();
    for (const auto& [t, v] : keys) k.push_back({std::round(t * 1000) / 1000, std::round(v * 100000) / 100000});
    nlohmann::json c = {{"property", prop}, {"keys", k}, {"interpolation", "smooth"}};
    if (!path.empty()) c["path"] = path;
    return c;
}

void swayCurves(const IdleMotion& m, const std::string& path, nlohmann::json& out) {
    std::vector<std::pair<float, float>> ex, ez;
    for (int k = 0; k < m.keys; ++k) {
        ex.emplace_back(m.time(k), m.swayEuler(k).x);
        ez.emplace_back(m.time(k), m.swayEuler(k).y);
    }
    out.push_back(curve(path, "euler.x", ex));
    out.push_back(curve(path, "euler.z", ez));
}

}  // namespace

nlohmann::json bodyIdleClip(const IdleMotion& m, const std::vector<std::string>& paths,
                            const std::vector<SwayedPoint>& points) {
    nlohmann::json curves = nlohmann::json::array();
    for (const auto& pt : points) {
        swayCurves(m, pt.path, curves);
        static const char* axis[] = {"position.x", "position.y", "position.z"};
        // Rotation alone would turn such an object on the spot, so its position is also keyed
        // along the arc it follows about the origin.
        for (int a = 0; a < 3; ++a) {
            std::vector<std::pair<float, float>> c;
            for (int k = 0; k < m.keys; ++k) c.emplace_back(m.time(k), m.swayPosition(k, pt.position)[a]);
            curves.push_back(curve(pt.path, axis[a], c));
        }
    }
    for (const auto& p : paths) {
        swayCurves(m, p, curves);
        if (breathes(p)) {
            std::vector<std::pair<float, float>> s;
            for (int k = 0; k < m.keys; ++k) s.emplace_back(m.time(k), m.breathScale(k));
            curves.push_back(curve(p, "scale.x", s));
            curves.push_back(curve(p, "scale.z", s));
        }
    }
    return {{"name", "Idle"}, {"length", m.length}, {"wrap", "loop"}, {"curves", curves}};
}

nlohmann::json garmentIdleClip(const IdleMotion& m) {
    nlohmann::json curves = nlohmann::json::array();
    swayCurves(m, "", curves);
    return {{"name", "Idle"}, {"length", m.length}, {"wrap", "loop"}, {"curves", curves}};
}

}  // namespace cg
