#pragma once
// The fashion model's shape as analytic surfaces: a lofted torso, limbs
// lofted along their height with horizontal rings, arched feet, and a head
// with a face. Garments are built from the same functions pushed outwards,
// so they follow the body. Units are metres; she stands on y = 0, faces +z,
// her left side is +x.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/contentgen/body_warp.hpp"
#include "tools/contentgen/mesh.hpp"
#include "tools/contentgen/profile.hpp"

namespace cg {

// The 45 body parts in the game's order.
const std::vector<std::string>& bodyPartNames();
int bodyPartIndex(const std::string& name);

struct Limb {
    Profile<vec2> centre;   // (x, z) of the centre line against y
    Profile<vec2> radius;   // (rx, rz) against y
    float yTop = 0, yBottom = 0;
    float capTop = 0, capBottom = 0;   // fraction of the height that is rounded off
    bool followSlope = false;          // widen the rings where the centre line leans (bent arms)
};

class Body {
public:
    // `figure`: the proportions she is shown in. Everything is built at the
    // heights below, then carried by that map (buildFittedParts and
    // buildFittedGarment); cloth measures its prints where it ends up.
    explicit Body(const FigureWarp& figure = {});
    const FigureWarp& figure() const { return figure_; }

    // Torso surface: y in [torsoBottom, torsoTop]; th in radians, 0 = +x,
    // pi/2 = front (+z).
    vec3 torso(float y, float th) const;
    float torsoBottom() const { return 0.80f; }
    float torsoTop() const { return 1.58f; }

    // side +1 = her left (+x), -1 = her right.
    const Limb& arm(int side) const { return side > 0 ? armL_ : armR_; }
    const Limb& leg(int side) const { return side > 0 ? legL_ : legR_; }
    // The palm's shape from the wrist to where straight fingers would end.
    const Limb& hand(int side) const { return side > 0 ? handL_ : handR_; }
    // Where the whole hand reaches, its fingers curled: what bags keep clear of.
    const Limb& handReach(int side) const { return side > 0 ? reachL_ : reachR_; }
    // A point of a limb surface at height y (clamped to the limb), grown by `grow`.
    vec3 limb(const Limb& l, float y, float th, float grow = 0) const;
    vec3 limbCentre(const Limb& l, float y) const;
    // Arm bands and sleeve lengths are fractions of the arm's length along
    // its centre line, from the shoulder (y 1.43, fraction 0) to the wrist
    // (the arm's lower end, fraction 1).
    float armFraction(int side, float y) const;
    float armHeight(int side, float fraction) const;

    // Foot: s from heel (0) to toe (1), th around the foot's length. With a
    // `heel` higher than the bare foot's own lift there, the sole under the
    // heel seat (s = kHeelSeat) stands at that height, the foot arched down
    // from it about the ankle, the ball and toes where the bare foot's are.
    static constexpr float kHeelSeat = 0.08f;
    vec3 foot(int side, float s, float th, float grow = 0, float heel = 0) const;
    vec3 ankle(int side) const;
    // Sole height under the foot at s (the ground under the toes is y = 0).
    float soleY(float s) const;

    // Head: th around the vertical axis (0 = +x, pi/2 = the face), v from
    // under the chin (0) to the crown (1).
    vec3 head(float th, float v, float grow = 0) const;
    vec3 headCentre() const { return {0, 1.635f, 0.005f}; }
    vec3 eyeCentre(int side) const;
    float eyeRadius() const { return 0.0135f; }
    vec3 earLobe(int side) const;

    // The texture coordinates of the head (and of the make-up decals).
    static vec2 headUv(const vec3& p);

    // `f(a, b)` moved by `d` along its surface normal, the normal oriented away
    // from `inside`.
    static vec3 pushOut(const std::function<vec3(float, float)>& f, float a, float b, float d,
                        const vec3& inside);

    // The 45 parts, each in its own mesh: slot 0 skin; "Glava" has slots
    // 0 head skin, 1 brows, 2 lashes, 3 mouth, 4 eyes.
    std::map<std::string, Mesh> buildParts() const;

private:
    FigureWarp figure_;
    Limb armL_, armR_, legL_, legR_, handL_, handR_, reachL_, reachR_;
    Profile<vec3> torsoShape_;   // (half width, half depth, centre z) against y
    vec3 eyeL_{0}, eyeR_{0};
    vec3 findEye(int side) const;
    vec3 archShift(const vec3& ankle, const vec3& dir, float s, const vec3& p, const vec3& bottom, float heel) const;
};

}  // namespace cg
