// The head's shape: the cranium the hair is built on, the jaw below it and
// the face's relief; the eyes' places and the head's texture layout.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/body_build.hpp"

namespace cg {

namespace {

// The head's sections below the temples, against height: half width, and
// the z of the face's and of the back's outline. Above the temples the head
// is the ellipsoid the hair is built on; below, these give a rounded jaw,
// a chin that stands forward of the neck and a jaw line rising to the ears.
struct JawShape {
    Profile<float> width = {{1.525f, 0.f},    {1.5265f, 0.014f}, {1.529f, 0.021f}, {1.535f, 0.028f}, {1.544f, 0.035f},
                            {1.556f, 0.044f}, {1.572f, 0.055f}, {1.59f, 0.064f},  {1.608f, 0.071f},
                            {1.63f, 0.078f}};
    Profile<float> front = {{1.525f, 0.046f}, {1.5265f, 0.057f}, {1.531f, 0.068f}, {1.543f, 0.078f}, {1.558f, 0.083f},
                            {1.576f, 0.087f}, {1.60f, 0.093f},  {1.63f, 0.1f}};
    Profile<float> back = {{1.525f, 0.046f}, {1.5265f, 0.036f}, {1.532f, 0.026f}, {1.546f, 0.002f}, {1.562f, -0.03f},
                           {1.58f, -0.058f}, {1.60f, -0.078f}, {1.63f, -0.094f}};
};

// Power with the sign kept: superellipse sections.
float spow(float x, float e) { return std::copysign(std::pow(std::abs(x), e), x); }

// Height field of the face over (x, y), pushed along +z: nose, lips, brow,
// sockets, cheekbones and chin.
float faceRelief(float x, float y) {
    const float ax = std::abs(x);
    float dz = 0;
    // Nose: a narrow bridge from between the eyes that rises to a rounded
    // tip, wings either side of it, and the underside back to the lip.
    const float ridge = 0.0125f * std::pow(smooth01(1.662f, 1.606f, y), 1.7f) * (1 - smooth01(1.604f, 1.588f, y));
    const float noseW = glm::mix(0.0055f, 0.0085f, smooth01(1.655f, 1.604f, y));
    dz += ridge * gauss(x, noseW);
    dz += 0.0035f * gauss(x, 0.0065f) * gauss(y - 1.6045f, 0.005f);               // tip
    dz += 0.0042f * gauss(ax - 0.0092f, 0.0042f) * gauss(y - 1.601f, 0.0042f);    // wings
    // Lips: the upper one with a bow, the fuller lower one, both tapering
    // to the corners of the mouth.
    const float lipW = std::max(0.f, 1 - (x / 0.0215f) * (x / 0.0215f));
    const float bow = 0.0009f * gauss(ax - 0.0055f, 0.0035f);
    dz += (0.0044f + bow) * std::pow(lipW, 0.6f) * gauss(y - 1.5822f - 0.5f * bow, 0.0031f);
    dz += 0.0056f * std::pow(lipW, 0.7f) * gauss(y - 1.5728f, 0.0041f);
    dz += 0.0022f * gauss(x, 0.004f) * gauss(y - 1.589f, 0.004f);                  // philtrum
    dz -= 0.0022f * gauss(x, 0.02f) * gauss(y - 1.5625f, 0.004f);                   // under the lower lip
    dz += 0.0045f * gauss(x, 0.017f) * gauss(y - 1.5475f, 0.009f);                  // chin
    // Eye sockets, the brow above them and the cheekbones below.
    dz -= 0.0085f * (gauss(x - 0.031f, 0.0165f) + gauss(x + 0.031f, 0.0165f)) * gauss(y - 1.656f, 0.0115f);
    dz += 0.0036f * gauss(y - 1.676f, 0.008f) * gauss(x, 0.05f);
    dz += 0.0042f * (gauss(x - 0.046f, 0.019f) + gauss(x + 0.046f, 0.019f)) * gauss(y - 1.626f, 0.017f);
    return dz;
}

}  // namespace

vec3 Body::head(float th, float v, float grow) const {
    if (grow != 0) {
        return pushOut([this](float a, float b) { return head(a, b, 0); }, th, v, grow, headCentre());
    }
    static const JawShape jawShape;
    const vec3 C = headCentre();
    const vec3 R(0.081f, 0.110f, 0.096f);
    const float ph = v * kPi;
    const float c = std::cos(th), sn = std::sin(th);
    const float yr = -std::cos(ph);
    const float y = C.y + R.y * yr;
    // The cranium: an ellipsoid, fuller at the back.
    float x = R.x * std::sin(ph) * c;
    float z = R.z * std::sin(ph) * sn;
    if (sn < 0) z *= 1 + 0.09f * smooth01(-0.3f, 0.4f, yr);
    z += C.z;
    // Below the temples the sections of the jaw take over; the front half
    // of each section is fuller (a broad face rather than a pointed one).
    const float lower = smooth01(1.632f, 1.60f, y);
    if (lower > 0) {
        const float e = 2.f / (sn > 0 ? 2.5f : 2.f);
        const float zc = 0.5f * (jawShape.front(y) + jawShape.back(y));
        const float jx = jawShape.width(y) * spow(c, e);
        const float jz = sn > 0 ? zc + (jawShape.front(y) - zc) * spow(sn, e) : zc + (zc - jawShape.back(y)) * spow(sn, e);
        x = glm::mix(x, jx, lower);
        z = glm::mix(z, jz, lower);
    }
    const float front = smooth01(0.25f, 0.85f, sn);
    return {C.x + x, y, z + faceRelief(x, y) * front};
}

vec3 Body::eyeCentre(int side) const { return side > 0 ? eyeL_ : eyeR_; }

vec3 Body::findEye(int side) const {
    // The eye sits in its socket: its centre just behind the face surface.
    const float x = side * 0.031f, y = 1.655f;
    float best = 1e9f;
    vec3 at(0);
    for (int i = 0; i <= 240; ++i)
        for (int j = 0; j <= 120; ++j) {
            const vec3 p = head(kPi * (0.25f + 0.5f * i / 240.f), 0.45f + 0.3f * j / 120.f);
            const float d = std::abs(p.x - x) + std::abs(p.y - y);
            if (d < best) { best = d; at = p; }
        }
    return {x, y, at.z - 0.0060f};
}

vec3 Body::earLobe(int side) const { return {side * 0.079f, 1.606f, -0.004f}; }

vec2 Body::headUv(const vec3& p) {
    const float u = 0.5f + std::atan2(p.x, p.z - 0.005f) / (2 * kPi);
    const float v = (p.y - 1.515f) / 0.25f;
    return {u, 1 - v};
}

}  // namespace cg
