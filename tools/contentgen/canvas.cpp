/*
 * Builds shapes as closures that measure distance, then paints them into the image. Primitives
 * capture their arguments by value, combinators wrap other closures, and star and heart reduce to
 * a polygon. Canvas::fill samples the finished closure once per tile and then per pixel, so a
 * shape must not overstate its distance outside, or tiles it touches would be skipped. Fills layer
 * in call order, so a shadow has to be drawn before the shape it lies under.
 */
#include "tools/contentgen/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/profile.hpp"

namespace cg {

namespace sdf {

Sdf circle(vec2 c, float r) { return [=](vec2 p) { return glm::length(p - c) - r; }; }
Sdf ring(vec2 c, float r, float w) { return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - w * 0.5f; }; }
// The rounding is taken out of `half` first and added back at the end, so the outer size holds:
// with half 0.2 and radius 0.05, a point 0.2 right of the centre has q.x = 0.05 and distance 0.
Sdf box(vec2 c, vec2 half, float radius) {
    return [=](vec2 p) {
        const vec2 q = glm::abs(p - c) - half + vec2(radius);
        return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}
Sdf segment(vec2 a, vec2 b, float r) {
    return [=](vec2 p) {
        const vec2 pa = p - a, ba = b - a;
        const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
        return glm::length(pa - ba * h) - r;
    };
}
Sdf polygon(std::vector<vec2> v) {
    return [v](vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const vec2 e = v[j] - v[i], w = p - v[i];
            const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // Each edge that crosses the point's level on one side of it flips the sign; an odd
            // count means inside, whichever way the points wind.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
Sdf ellipse(vec2 c, vec2 r) {
    return [=](vec2 p) {
        const vec2 q = (p - c) / r;
        const float k = glm::length(q);
        // An approximation: scaling by the smaller radius keeps it from exceeding the true
        // distance outside, as tile skipping needs.
        return (k - 1) * std::min(r.x, r.y);
    };
}
Sdf star(vec2 c, float r, int n, float inner, float turn) {
    std::vector<vec2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const float a = turn - kPi / 2 + i * kPi / n;
        const float rr = i % 2 ? r * inner : r;
        pts.push_back(c + vec2(std::cos(a), std::sin(a)) * rr);
    }
    return polygon(pts);
}
Sdf heart(vec2 c, float r) {
    std::vector<vec2> pts;
    for (int i = 0; i < 64; ++i) {
        const float t = i / 64.f * 2 * kPi;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y up and its tip at -17, so after the flip and scaling the tip lies r
        // below c.
        pts.push_back(c + vec2(x, -y) * (r / 17.f));
    }
    return polygon(pts);
}
Sdf unite(Sdf a, Sdf b) { return [=](vec2 p) { return std::min(a(p), b(p)); }; }
Sdf subtract(Sdf a, Sdf b) { return [=](vec2 p) { return std::max(a(p), -b(p)); }; }
Sdf intersect(Sdf a, Sdf b) { return [=](vec2 p) { return std::max(a(p), b(p)); }; }
Sdf grow(Sdf a, float d) { return [=](vec2 p) { return a(p) - d; }; }

}  // namespace sdf

void Canvas::fill(const Sdf& shape, vec4 colour) {
    fill(shape, [colour](vec2) { return colour; });
}

void Canvas::fill(const Sdf& shape, const std::function<vec4(vec2)>& colour) {
    const float px = 1.f / img.h;
    constexpr int kTile = 8;
    // Shapes are distance bounds: a tile whose centre lies farther out than
    // its half diagonal (with a margin) is skipped whole.
    const float skip = (kTile * 0.75f + 1.5f) * px;
    for (int ty = 0; ty < img.h; ty += kTile)
        for (int tx = 0; tx < img.w; tx += kTile) {
            const vec2 c((tx + kTile * 0.5f) * px, (ty + kTile * 0.5f) * px);
            if (shape(c) > skip) continue;
            for (int y = ty; y < std::min(ty + kTile, img.h); ++y)
                for (int x = tx; x < std::min(tx + kTile, img.w); ++x) {
                    const vec2 p((x + 0.5f) * px, (y + 0.5f) * px);
                    const float d = shape(p);
                    // Coverage ramps over one pixel: half on the outline, full from half a pixel
                    // inside.
                    const float cover = glm::clamp(0.5f - d / px, 0.f, 1.f);
                    if (cover <= 0) continue;
                    const vec4 col = colour(p);
                    const float a = col.a * cover;
                    vec4& dst = img.at(x, y);
                    const float na = a + dst.a * (1 - a);
                    // Stored colour is not premultiplied, hence the division by the new alpha: 0.5
                    // over 0.5 gives 0.75.
                    const vec3 rgb = na > 1e-6f ? (vec3(col) * a + vec3(dst) * dst.a * (1 - a)) / na : vec3(0);
                    dst = vec4(rgb, na);
                }
        }
}

void Canvas::shadow(const Sdf& shape, vec2 offset, float blur, float alpha) {
    // Grown by half the blur so that the outer half of the fade is painted too.
    fill([=](vec2 p) { return shape(p - offset) - blur * 0.5f; }, [=](vec2 p) {
        const float d = shape(p - offset);
        return vec4(0.15f, 0.05f, 0.15f, alpha * (1 - smooth01(-blur * 0.5f, blur * 0.5f, d)));
    });
}

}  // namespace cg
