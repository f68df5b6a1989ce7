/*
 * Measures the head once, in the constructor, keeping its centre, radii and a grid of face depths
 * for later queries. Heights go through v to become surface parameters, which at hands back to the
 * body's own surface function, while faceZ only reads the grid. The body is held by reference, so
 * it must outlive this object.
 */
#include "tools/contentgen/head_fit.hpp"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/profile.hpp"

namespace cg {

namespace {

// The band of the face that frames rest on, in cells of 2 mm.
constexpr float kX0 = -0.1f, kY0 = 1.56f, kCell = 0.002f;
constexpr int kNx = 100, kNy = 80;

}  // namespace

HeadFit::HeadFit(const Body& b) : b_(b), c_(b.headCentre()), face_(kNx * kNy, -1e9f) {
    r_ = vec3(b.head(0, 0.5f).x - c_.x, b.head(0, 1.f).y - c_.y, c_.z - b.head(-kPi / 2, 0.5f).z);
    for (int i = 0; i <= 400; ++i)
        for (int j = 0; j <= 200; ++j) {
            const vec3 p = b.head(kPi * (0.05f + 0.9f * i / 400.f), 0.3f + 0.6f * j / 200.f);
            const int cx = int((p.x - kX0) / kCell), cy = int((p.y - kY0) / kCell);
            if (cx < 0 || cy < 0 || cx >= kNx || cy >= kNy) continue;
            face_[cy * kNx + cx] = std::max(face_[cy * kNx + cx], p.z);
        }
}

float HeadFit::azimuth(const vec3& p) const { return std::atan2((p.z - c_.z) / r_.z, (p.x - c_.x) / r_.x); }

// Inverts y = centre - radius * cos(pi * v): the centre height gives 0.5, the top gives 1, and
// heights beyond the head clamp to 0 or 1.
float HeadFit::v(float y) const { return std::acos(glm::clamp(-(y - c_.y) / r_.y, -1.f, 1.f)) / kPi; }

vec3 HeadFit::at(float th, float y, float grow) const { return b_.head(th, v(y), grow); }

float HeadFit::faceZ(float x, float y) const {
    const int cx = glm::clamp(int((x - kX0) / kCell), 0, kNx - 1), cy = glm::clamp(int((y - kY0) / kCell), 0, kNy - 1);
    // The nearest sampled cell around it (the band has no holes in the middle).
    float z = -1e9f;
    // Widens the square one cell at a time and stops at the first size holding a sample; if 3
    // cells find none, the head centre's z is returned.
    for (int r = 0; r <= 3 && z < -1e8f; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int ix = cx + dx, iy = cy + dy;
                if (ix >= 0 && iy >= 0 && ix < kNx && iy < kNy) z = std::max(z, face_[iy * kNx + ix]);
            }
    return z > -1e8f ? z : c_.z;
}

}  // namespace cg
