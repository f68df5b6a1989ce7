#pragma once
// The pieces hair styles are made of, placed on the body's own head: locks
// that run over the scalp and hang, fringes, ties, buns, a braid, a curly
// mass and the scalp layer under them. Every run over the scalp goes round
// the ears (above and behind them), so no style covers an ear.
#include <string>
#include <vector>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/hair_lock.hpp"
#include "tools/contentgen/mesh.hpp"

namespace cg {

struct HairParams {
    std::string style = "long";
    float length = 1.2f;   // height of the ends
    float volume = 1.f;
    bool fringe = false;
    bool low = false;
};

// How a lock hangs below the head.
struct Hang {
    float endY = 1.2f;
    float flare = 0.2f;             // outward sweep under the head (fades with the drop)
    float wave = 0;                 // amplitude of waves along the lock
    float curlIn = 0;               // how far the ends turn in under
    float toAzimuth = 1e9f;         // swing round to this azimuth (her left side; mirrored) below the ears
    int rows = 10;                  // rows of the hanging part (waves need more)
    int sides = 5;                  // of each lock's cross-section
};

// Heights of a hairline: at the forehead, above the ears, at the nape, and
// of the sideburn in front of the ear (0: none, the line stays above the ear).
struct ScalpEdge {
    float front, side, back;
    float sideburn = 0;
};

class HairBuilder {
public:
    HairBuilder(const Body& b, Mesh& m);
    const Body& body() const { return b_; }
    // Extra height of the runs over the top of the head (volume at the crown).
    void setLift(float lift) { lift_ = lift; }
    // A point `grow` off the scalp at azimuth th (0 her left, pi/2 the face)
    // and height y, moved round the ear when it would lie on one.
    vec3 scalpPoint(float th, float y, float grow) const;
    // A repeatable number in [-1, 1] for lock i (uneven ends, spacing).
    float jitter(int i) const;

    // n locks from the crown down the back of the head between azimuths
    // thFrom and thTo, then hanging.
    void addCrownLocks(int n, float thFrom, float thTo, float grow, const Hang& hang, float width);
    // A front lock from the parting at azimuth th0 (her left side; mirrored
    // for side -1) along the hairline, over and behind the ear, then hanging.
    void addTuckedLock(int side, float th0, float grow, const Hang& hang, float width);
    // A lock from the crown at azimuth th0 over the side of the head behind the ear.
    void addSideLock(int side, float th0, float grow, const Hang& hang, float width);
    // n locks over the forehead ending at endY.
    void addFringe(int n, float endY, float width);
    // A fringe swept from her left across the forehead (short styles).
    void addSweptFringe(int n);
    // Short locks from the crown to the hairline all round (a pixie).
    void addShortLocks(int n, float grow, float width);
    // n locks from the hairline all round, drawn back over the scalp to `to`.
    void addPulledBack(int n, const vec3& to, float width);
    void addLockPath(const std::vector<vec3>& path, float width, float thickness, float tipFrom, int sides = 5);
    // A hair tie: a ring round `axis` at `at`, in the detail slot.
    void addTie(const vec3& at, const vec3& axis, float radius);
    void addBun(const vec3& at, const vec3& radii);
    // A braid from `root` forward over her left shoulder down to endY.
    void addBraid(const vec3& root, float endY, float radius);
    // A rounded mass of curls over the scalp, clear of the ears.
    void addAfro(float volume);
    // The thin layer over the scalp under the locks.
    void addScalp(const ScalpEdge& e);

private:
    const Body& b_;
    Mesh& m_;
    vec3 c_;       // head centre
    vec3 r_;       // the head's radii, measured from its surface
    float earTh_;  // azimuth of her left ear lobe
    float earLo_, earHi_;
    int locks_ = 0;
    float lift_ = 0;

    vec3 dirOf(float th, float y) const;
    void paramOf(const vec3& dir, float& th, float& y) const;
    void avoidEar(float& th, float& y) const;
    float headV(float y) const;
    float edgeY(const ScalpEdge& e, float th) const;
    // Scalp points along a smooth run through (th, y) waypoints.
    std::vector<vec3> scalpRun(const std::vector<vec2>& thy, float grow, int n) const;
    // `run` continued below its last point by a hanging part.
    void hangFrom(std::vector<vec3>& run, const Hang& hang, int side) const;
    float bodyRadius(float y, float az) const;
    LockShape shape(float width, float thickness, float tipFrom, int sides = 5);
};

}  // namespace cg
