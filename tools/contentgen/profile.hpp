#pragma once
// A smooth curve through keys (t, value): Catmull-Rom between keys, held flat
// beyond the first and last key. Used for every body and garment profile
// (widths against height, centre lines, radii).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace cg {

template <class T>
class Profile {
public:
    Profile() = default;
    Profile(std::initializer_list<std::pair<float, T>> keys) : keys_(keys) {}
    void add(float t, const T& v) { keys_.emplace_back(t, v); }
    bool empty() const { return keys_.empty(); }
    float first() const { return keys_.front().first; }
    float last() const { return keys_.back().first; }
    const std::vector<std::pair<float, T>>& keys() const { return keys_; }

    T operator()(float t) const {
        const size_t n = keys_.size();
        if (t <= keys_[0].first) return keys_[0].second;
        if (t >= keys_[n - 1].first) return keys_[n - 1].second;
        size_t i = 0;
        while (i + 2 < n && t > keys_[i + 1].first) ++i;
        const float t0 = keys_[i].first, t1 = keys_[i + 1].first;
        const float s = (t - t0) / (t1 - t0);
        const T& p1 = keys_[i].second;
        const T& p2 = keys_[i + 1].second;
        // Tangents scaled to this segment's length (non-uniform Catmull-Rom),
        // flat at the ends so the curve never overshoots past them.
        T m1 = i > 0 ? (p2 - keys_[i - 1].second) * ((t1 - t0) / (t1 - keys_[i - 1].first)) : p1 * 0.f;
        T m2 = i + 2 < n ? (keys_[i + 2].second - p1) * ((t1 - t0) / (keys_[i + 2].first - t0)) : p1 * 0.f;
        const float s2 = s * s, s3 = s2 * s;
        return p1 * (2 * s3 - 3 * s2 + 1) + m1 * (s3 - 2 * s2 + s) + p2 * (-2 * s3 + 3 * s2) + m2 * (s3 - s2);
    }

private:
    std::vector<std::pair<float, T>> keys_;
};

inline float smooth01(float e0, float e1, float x) {
    const float t = glm::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// sqrt-shaped fall-off to 0 at the ends of [0, 1]: rounds a tube's cap.
inline float capShape(float v, float capLo, float capHi) {
    float k = 1;
    if (capLo > 0 && v < capLo) { const float a = 1 - v / capLo; k = std::sqrt(std::max(0.f, 1 - a * a)); }
    if (capHi > 0 && v > 1 - capHi) { const float a = (v - (1 - capHi)) / capHi; k = std::sqrt(std::max(0.f, 1 - a * a)); }
    return k;
}

constexpr float kPi = 3.14159265358979f;

}  // namespace cg
