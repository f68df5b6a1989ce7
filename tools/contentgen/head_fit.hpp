#pragma once
// Fitting things to the body's head: its centre and radii measured from its
// surface, azimuths and heights of points on it, and the depth of the face
// in front of the eyes (for frames that rest on the nose and cheeks).
#include <vector>

#include "tools/contentgen/body.hpp"

namespace cg {

class HeadFit {
public:
    explicit HeadFit(const Body& b);
    const vec3& centre() const { return c_; }
    const vec3& radii() const { return r_; }
    // The head's azimuth of a point (0 her left, pi/2 the face).
    float azimuth(const vec3& p) const;
    // The surface parameter v of the head at height y.
    float v(float y) const;
    // A point `grow` off the head at azimuth th and height y.
    vec3 at(float th, float y, float grow) const;
    // How far forward (z) the face reaches at (x, y), within the band in
    // front of the eyes and nose.
    float faceZ(float x, float y) const;

private:
    const Body& b_;
    vec3 c_, r_;
    std::vector<float> face_;   // max z per cell of the band
};

}  // namespace cg
