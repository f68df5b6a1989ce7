#include "tools/contentgen/body_warp.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace cg {

namespace {

constexpr double kPiD = 3.14159265358979323846;

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// The integral from 0 to t of a bump over [0, 1], sin^2(pi t), which is zero
// with zero slope at both ends (the integral is 1/2 at t = 1).
double bumpIntegral(double t) {
    t = clamp01(t);
    return t / 2 - std::sin(2 * kPiD * t) / (4 * kPiD);
}

// A step from 0 to 1 over [0, 1] with zero slope and curvature at both
// ends, and its integral from 0 to t (beyond 1 it grows like t - 1/2).
double step(double t) {
    t = clamp01(t);
    return t * t * t * (t * (6 * t - 15) + 10);
}
double stepIntegral(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 0.5 + (t - 1);
    return t * t * t * t * (t * (t - 3) + 2.5);
}

}  // namespace

FigureWarp::FigureWarp(const FigureProportions& p) : proportions_(p) {
    if (p.top > 0) scale_ = p.top / unscaled(glm::dvec3(0, p.top, p.headAxisZ)).y;
}

FigureWarp FigureWarp::fromParams(const nlohmann::json& params) {
    if (!params.contains("proportions")) return {};
    const auto& j = params["proportions"];
    FigureProportions p;
    auto band = [&j](const char* key, float& from, float& to) {
        if (!j.contains(key)) return;
        from = j[key].at(0).get<float>();
        to = j[key].at(1).get<float>();
    };
    band("legBand", p.legFrom, p.legTo);
    band("neckBand", p.neckFrom, p.neckTo);
    band("headBand", p.headFrom, p.headTo);
    p.legGrowth = j.value("legGrowth", p.legGrowth);
    p.neckGrowth = j.value("neckGrowth", p.neckGrowth);
    p.headScale = j.value("headScale", p.headScale);
    p.headAxisZ = j.value("headAxisZ", p.headAxisZ);
    p.top = j.value("keepTop", p.top);
    return FigureWarp(p);
}

glm::dvec3 FigureWarp::unscaled(const glm::dvec3& q) const {
    const FigureProportions& p = proportions_;
    const double y = q.y;
    // Legs: the vertical stretch is a bump over the band, so the ankles and
    // the hips join the unchanged parts smoothly; above the band all rises
    // by legGrowth.
    const double legLen = double(p.legTo) - p.legFrom;
    const double legs = p.legGrowth * 2 * bumpIntegral((y - p.legFrom) / legLen);
    // Neck and head: the vertical rate is h(y) (1 below the head band, the
    // head's scale above it) plus the neck's bump; the horizontal scale is h(y).
    const double headLen = double(p.headTo) - p.headFrom, neckLen = double(p.neckTo) - p.neckFrom;
    const double th = (y - p.headFrom) / headLen;
    const double h = 1 + (p.headScale - 1.0) * step(th);
    const double neck = (p.headScale - 1.0) * headLen * stepIntegral(th) +
                        p.neckGrowth * neckLen * bumpIntegral((y - p.neckFrom) / neckLen);
    return {h * q.x, y + legs + neck, p.headAxisZ + h * (q.z - p.headAxisZ)};
}

vec3 FigureWarp::point(const vec3& p) const { return vec3(scale_ * unscaled(glm::dvec3(p))); }

glm::mat3 FigureWarp::jacobian(const vec3& p) const {
    // Central differences in double precision: exact to far below float.
    const double e = 1e-5;
    glm::dmat3 j(1.0);
    for (int axis = 0; axis < 3; ++axis) {
        glm::dvec3 a(p), b(p);
        a[axis] -= e;
        b[axis] += e;
        j[axis] = scale_ * (unscaled(b) - unscaled(a)) / (2 * e);
    }
    return glm::mat3(j);
}

vec3 FigureWarp::normal(const vec3& p, const vec3& n) const {
    const vec3 m = glm::inverseTranspose(jacobian(p)) * n;
    const float l = glm::length(m);
    return l > 0 ? m / l : n;
}

void FigureWarp::apply(Mesh& m) const {
    for (size_t i = 0; i < m.pos.size(); ++i) {
        m.nrm[i] = normal(m.pos[i], m.nrm[i]);
        m.pos[i] = point(m.pos[i]);
    }
}

void FigureWarp::applyRigid(Mesh& m, const vec3& at) const {
    const float s = std::cbrt(glm::determinant(jacobian(at)));
    for (vec3& p : m.pos) p *= s;
}

}  // namespace cg
