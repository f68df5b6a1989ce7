/*
 * Builds hairstyles from locks placed on the head by azimuth and height. A lock's control points
 * become a run along the scalp, which hangFrom may carry on down past the shoulders before it is
 * meshed into m_. Hairlines, scalp layer and afro use the same two coordinates. The counter locks_
 * rises with each lock and feeds texture offsets, wave phases and some lengths, so changing the
 * order of calls changes the look of later locks.
 */
#include "tools/contentgen/hair_style.hpp"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/profile.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

// The result lies in (-pi, pi]: 1.5 pi becomes -0.5 pi, and -pi becomes pi.
float wrapAngle(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a <= -kPi) a += 2 * kPi;
    return a;
}

// Reflects an azimuth in the plane x = 0 for the other side of the head: 0.5 becomes about 2.64.
// For side 1 the angle passes through unwrapped.
float mirrored(int side, float th) { return side > 0 ? th : wrapAngle(kPi - th); }

}  // namespace

// Measures the head as an ellipsoid: half width at the side, height to the top and depth to the
// back. paramOf divides by r_, so the radii must be set before the ear's azimuth is taken. Only
// one ear is measured; the other is reached by mirroring.
HairBuilder::HairBuilder(const Body& b, Mesh& m) : b_(b), m_(m), c_(b.headCentre()) {
    r_ = vec3(b.head(0, 0.5f).x - c_.x, b.head(0, 1.f).y - c_.y, c_.z - b.head(-kPi / 2, 0.5f).z);
    const vec3 lobe = b.earLobe(1);
    float y = 0;
    paramOf(lobe - c_, earTh_, y);
    // The ear stands from a little below the lobe to well above it.
    earLo_ = lobe.y - 0.03f;
    earHi_ = lobe.y + 0.068f;
}

vec3 HairBuilder::dirOf(float th, float y) const {
    const float ph = headV(y) * kPi;
    return r_ * vec3(std::sin(ph) * std::cos(th), -std::cos(ph), std::sin(ph) * std::sin(th));
}

// The inverse of dirOf. The length of dir does not matter, so smoothed or averaged directions can
// be passed; a zero vector gives the centre's height.
void HairBuilder::paramOf(const vec3& dir, float& th, float& y) const {
    const vec3 q = dir / r_;
    th = std::atan2(q.z, q.x);
    y = c_.y + r_.y * glm::clamp(q.y / std::max(glm::length(q), 1e-6f), -1.f, 1.f);
}

// Turns a height into the head's vertical parameter: 0 at the bottom, 0.5 at the centre, 1 at the
// top. Halfway from centre to top gives about 0.67. Heights outside the ellipsoid are clamped,
// which keeps acos in its domain.
float HairBuilder::headV(float y) const {
    return std::acos(glm::clamp(-(y - c_.y) / r_.y, -1.f, 1.f)) / kPi;
}

// Moves a point out of the window round either ear, changing th or y in place. th must already lie
// within -pi to pi, since side 1 compares it as given.
void HairBuilder::avoidEar(float& th, float& y) const {
    if (y <= earLo_ || y >= earHi_) return;
    for (int side : {1, -1}) {
        const float t = mirrored(side, th);
        // The choice below compares lengths in metres: with r_.x = 0.08, a point 0.1 rad past the
        // back edge has 0.008 to go, so at 0.02 under earHi_ it moves behind the ear.
        const float back = earTh_ - 0.36f, front = earTh_ + 0.45f;
        if (t <= back || t >= front) continue;
        // Round the ear by the shorter way: over it or behind it.
        if ((earHi_ - y) < (t - back) * r_.x) y = earHi_;
        else th = mirrored(side, back);
        return;
    }
}

vec3 HairBuilder::scalpPoint(float th, float y, float grow) const {
    avoidEar(th, y);
    return b_.head(th, headV(y), grow);
}

// A repeatable scatter in [-1, 1): the same i gives the same value, so a rebuilt style comes out
// alike.
float HairBuilder::jitter(int i) const {
    const float s = std::sin(float(i) * 12.9898f + 4.1f) * 43758.5453f;
    return 2 * (s - std::floor(s)) - 1;
}

// Smooths the control points as directions in space, not as angles, so a run can cross the crown
// or the seam at pi without going the long way round. Each smoothed direction is then turned back
// into angles and set on the scalp. The path needs at least two points, as t divides by its size
// less one.
std::vector<vec3> HairBuilder::scalpRun(const std::vector<vec2>& thy, float grow, int n) const {
    std::vector<vec3> dirs;
    for (const vec2& p : thy) dirs.push_back(dirOf(p.x, p.y));
    std::vector<vec3> out;
    const auto path = smoothPath(dirs, n);
    for (size_t i = 0; i < path.size(); ++i) {
        float th = 0, y = 0;
        paramOf(path[i], th, y);
        // Roots grow out of the scalp rather than sitting on it; the crown's
        // volume builds up along the run.
        const float t = float(i) / (path.size() - 1);
        // Starts at a quarter of grow: 0.008 gives 0.002 at the root.
        const float rise = 0.25f + 0.75f * smooth01(0.f, 0.25f, t);
        const float lift = lift_ * smooth01(c_.y + 0.02f, c_.y + 0.095f, y) * smooth01(0.f, 0.4f, t);
        out.push_back(scalpPoint(th, y, grow * rise + lift));
    }
    return out;
}

// Measured from the vertical axis through the head's centre, so it compares directly with the
// radii in hangFrom. Above or below the torso the nearest end counts.
float HairBuilder::bodyRadius(float y, float az) const {
    const vec3 p = torsoOut(b_, std::clamp(y, b_.torsoBottom(), b_.torsoTop()), az, 0.f);
    return glm::length(vec2(p.x - c_.x, p.z - c_.z));
}

// Extends run from its last point down to endY in equal drops, working in azimuth and radius round
// the head's axis. A run that already ends within a centimetre of endY, or below it, is left as it
// is.
void HairBuilder::hangFrom(std::vector<vec3>& run, const Hang& hang, int side) const {
    const int rows = hang.rows;
    const vec3 p0 = run.back();
    const float drop = p0.y - hang.endY;
    if (drop < 0.01f) return;
    const float az0 = std::atan2(p0.z - c_.z, p0.x - c_.x);
    const float r0 = glm::length(vec2(p0.x - c_.x, p0.z - c_.z));
    // A toAzimuth of 10 or more means no swing; the lock then falls straight down from where it
    // left the scalp.
    const bool swing = hang.toAzimuth < 10;
    float azTo = swing ? mirrored(side, hang.toAzimuth) : az0;
    if (swing && std::abs(wrapAngle(azTo - az0)) > kPi) azTo = az0;
    float r = r0;
    for (int k = 1; k <= rows; ++k) {
        const float t = float(k) / rows;
        const float d = drop * t;
        const float y = p0.y - d;
        const float az = az0 + wrapAngle(azTo - az0) * smooth01(0.f, 0.14f, d);
        // The flare levels off with depth: 0.22 adds at most 0.0176 m, about 63 % of it after the
        // first 8 cm.
        float want = r0 + hang.flare * 0.08f * (1 - std::exp(-d / 0.08f));
        // Lies on the shoulders and falls from them, never back into the body.
        want = std::max(want, bodyRadius(y, az) + 0.014f);
        // The radius never shrinks on the way down, so hair pushed out by the shoulders falls
        // straight from there instead of following the waist in.
        r = std::max(r, want);
        // The curl goes into a separate radius, so it does not feed into the next row.
        float rr = r - hang.curlIn * smooth01(0.6f, 1.f, t);
        const vec3 radial(std::cos(az), 0, std::sin(az));
        const vec3 across(-radial.z, 0, radial.x);
        vec3 p = vec3(c_.x, y, c_.z) + radial * rr;
        if (hang.wave > 0) {
            const float ramp = smooth01(0.f, 0.08f, d);
            // One wave takes 15 cm of drop. The phase shifts by 0.7 per lock, so neighbours do not
            // ripple in step. The radial part below uses 1 + cos, never negative, so waves push
            // outwards only.
            const float ph = d / 0.15f * 2 * kPi + 0.7f * float(locks_);
            p += across * (hang.wave * ramp * std::sin(ph)) + radial * (0.5f * hang.wave * ramp * (1 + std::cos(ph)));
        }
        run.push_back(p);
    }
}

// Advances locks_, so call it once per lock; hangFrom has by then used the old count for the wave.
LockShape HairBuilder::shape(float width, float thickness, float tipFrom, int sides) {
    LockShape s;
    s.width = width;
    s.thickness = thickness;
    s.tipFrom = tipFrom;
    s.sides = sides;
    s.uvOffset = 0.37f * float(locks_++);
    return s;
}

void HairBuilder::addLockPath(const std::vector<vec3>& path, float width, float thickness, float tipFrom, int sides) {
    addLock(m_, path, shape(width, thickness, tipFrom, sides), c_);
}

// Spreads n locks evenly, both ends included; a single lock goes in the middle. Five locks from -2
// to -1 stand 0.25 apart.
void HairBuilder::addCrownLocks(int n, float thFrom, float thTo, float grow, const Hang& hang, float width) {
    for (int i = 0; i < n; ++i) {
        const float th = glm::mix(thFrom, thTo, n > 1 ? float(i) / (n - 1) : 0.5f);
        const float yHang = 1.60f + 0.01f * jitter(i + 40);
        auto run = scalpRun({{th, c_.y + 0.104f}, {th, c_.y + 0.07f}, {th, c_.y}, {th, yHang}}, grow + 0.004f, 5);
        Hang h = hang;
        // Varies the ends by up to 2.5 cm so they do not form a straight line.
        h.endY += 0.025f * jitter(i);
        const int side = std::cos(th) >= 0 ? 1 : -1;
        hangFrom(run, h, side);
        addLockPath(run, width, 0.006f, 0.72f, hang.sides);
    }
}

// Runs from the crown over the top of the ear, down behind it, then hangs.
void HairBuilder::addTuckedLock(int side, float th0, float grow, const Hang& hang, float width) {
    auto m = [side](float th) { return mirrored(side, th); };
    // Lies beyond the window of avoidEar, which ends at earTh_ - 0.36, so these points are not
    // shifted.
    const float behind = earTh_ - 0.42f;
    auto run = scalpRun({{m(th0), c_.y + 0.100f}, {m(th0 - 0.1f), 1.703f}, {m(0.45f), 1.686f}, {m(earTh_), earHi_ + 0.004f},
                         {m(behind), 1.635f}, {m(behind - 0.05f), 1.60f}},
                        grow + 0.004f, 8);
    Hang h = hang;
    // Taken from the lock count, as there is no loop index here; each further lock gets its own
    // length.
    h.endY += 0.02f * jitter(locks_);
    hangFrom(run, h, side);
    addLockPath(run, width, 0.006f, 0.72f, hang.sides);
}

void HairBuilder::addSideLock(int side, float th0, float grow, const Hang& hang, float width) {
    auto m = [side](float th) { return mirrored(side, th); };
    const float behind = earTh_ - 0.42f;
    auto run = scalpRun({{m(th0), c_.y + 0.104f}, {m(th0), c_.y + 0.06f}, {m(th0 - 0.1f), earHi_ + 0.006f},
                         {m(behind), 1.625f}},
                        grow + 0.004f, 6);
    Hang h = hang;
    h.endY += 0.02f * jitter(locks_);
    hangFrom(run, h, side);
    addLockPath(run, width, 0.006f, 0.72f, hang.sides);
}

// Spans 1.05 rad centred on the forehead at pi / 2: five locks stand about 0.26 apart. The locks
// end on the scalp and do not hang.
void HairBuilder::addFringe(int n, float endY, float width) {
    for (int i = 0; i < n; ++i) {
        const float f = n > 1 ? float(i) / (n - 1) - 0.5f : 0.f;
        const float th = kPi / 2 + 1.05f * f;
        auto run = scalpRun({{th - 0.1f, c_.y + 0.10f}, {th, 1.715f}, {th + 0.04f, endY + 0.01f * jitter(i)}}, 0.009f, 6);
        addLockPath(run, width, 0.004f, 0.55f);
    }
}

// Sweeps from azimuth 1.15 across the forehead to a shared end at 2.45. grow rises with f, so
// later locks lie over earlier ones.
void HairBuilder::addSweptFringe(int n) {
    for (int i = 0; i < n; ++i) {
        const float f = float(i) / std::max(1, n - 1);
        auto run = scalpRun({{1.15f - 0.1f * f, c_.y + 0.10f}, {1.5f, 1.718f - 0.008f * f}, {2.05f + 0.1f * f, 1.695f - 0.01f * f},
                             {2.45f, 1.682f}},
                            0.011f + 0.002f * f, 7);
        addLockPath(run, 0.017f, 0.0045f, 0.5f);
    }
}

void HairBuilder::addShortLocks(int n, float grow, float width) {
    const ScalpEdge edge{1.703f, earHi_, 1.556f, 1.635f};
    for (int i = 0; i < n; ++i) {
        // A layer with grow above zero is turned by half a step, so it does not start from the
        // same azimuth as the layer at zero.
        const float th = -kPi / 2 + 2 * kPi * (i + 0.5f * (grow > 0)) / n;
        const float end = edgeY(edge, th) - 0.004f;
        auto run = scalpRun({{th + 0.2f, c_.y + 0.102f}, {th + 0.08f, c_.y + 0.06f}, {th, end}}, grow + 0.005f, 6);
        addLockPath(run, width * 2.2f, 0.004f, 0.5f);
    }
}

// Draws n locks from the hairline, all round the head, to one gathering point.
void HairBuilder::addPulledBack(int n, const vec3& to, float width) {
    float thTo = 0, yTo = 0;
    paramOf(to - c_, thTo, yTo);
    const ScalpEdge edge{1.700f, earHi_, 1.556f, 1.632f};
    for (int i = 0; i < n; ++i) {
        const float th = -kPi / 2 + 2 * kPi * (i + 0.5f) / n;
        const float y0 = edgeY(edge, th);
        // Through a point over the crown between the two, so the front goes over the top.
        const vec3 a = dirOf(th, y0), z = dirOf(thTo, yTo);
        // The middle direction is the average of both ends. Beyond about 101 degrees apart that
        // average grows short and unsteady, so the run goes straight over the crown instead.
        vec3 mid = glm::normalize(glm::normalize(a) + glm::normalize(z));
        if (glm::dot(glm::normalize(a), glm::normalize(z)) < -0.2f) mid = vec3(0, 1, 0);
        float thM = 0, yM = 0;
        paramOf(mid * r_, thM, yM);
        // Keeps the middle at least 1 cm above the lower end, so the run does not sag: ends at
        // 1.70 and 1.60 give 1.61 or more.
        yM = std::max(yM, std::min(yTo, y0) + 0.01f);
        auto run = scalpRun({{th, y0}, {thM, yM}, {thTo, yTo}}, 0.005f, 8);
        addLockPath(run, width * (1 + 0.15f * jitter(i)), 0.0035f, 0.88f);
    }
}

// axis must have unit length, since v takes its length from it and the ring would otherwise turn
// oval.
void HairBuilder::addTie(const vec3& at, const vec3& axis, float radius) {
    // The helper vector changes when axis is close to x, where the cross product would vanish.
    const vec3 u = glm::normalize(glm::cross(axis, std::abs(axis.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0)));
    const vec3 v = glm::cross(axis, u);
    std::vector<vec3> ring;
    for (int i = 0; i < 14; ++i) {
        const float a = i / 14.f * 2 * kPi;
        ring.push_back(at + (u * std::cos(a) + v * std::sin(a)) * radius);
    }
    addTube(m_, ring, [](float) { return 0.0035f; }, {1, 0}, 4, true, false);
}

void HairBuilder::addBun(const vec3& at, const vec3& radii) {
    addEllipsoid(m_, at, radii * 0.92f, {0, 0}, 14, 8);
    // Locks wound round it, each a little more than once, their ends tucked in.
    for (int k = 0; k < 4; ++k) {
        std::vector<vec3> coil;
        const float a0 = k * 1.7f;
        for (int i = 0; i <= 16; ++i) {
            const float t = i / 16.f;
            const float a = a0 + t * 2 * kPi * 1.05f;
            // The coils start at rising latitudes, -0.55 for the first and 0.5 for the last. Their
            // radius shrinks to 0.75 and dips under the core's 0.92 a little past halfway.
            const float lat = (-0.55f + 0.35f * k) + 0.3f * t;
            const vec3 d(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
            coil.push_back(at + radii * d * (1.0f - 0.25f * t * t));
        }
        LockShape s = shape(0.016f, 0.006f, 0.75f);
        // Uses the bun's centre, not the head's, so the locks face out from the bun; addLockPath
        // would pass c_.
        addLock(m_, coil, s, at);
    }
}

// Lays a guide over her left shoulder, pushes it clear of the body, then threads one ellipsoid on
// each segment. The guide stops 5 cm above endY to leave room for the tuft.
void HairBuilder::addBraid(const vec3& root, float endY, float radius) {
    const float side = 1;
    std::vector<vec3> guide = {root, {side * 0.105f, 1.525f, -0.035f}, {side * 0.13f, 1.45f, 0.03f},
                               {side * 0.125f, 1.34f, 0.08f}, {side * 0.115f, endY + 0.05f, 0.095f}};
    auto path = smoothPath(guide, 15);
    for (auto& p : path) {
        // Outside her neck and chest.
        if (p.y > b_.torsoTop()) continue;
        const float az = std::atan2(p.z - c_.z, p.x - c_.x);
        const float r = glm::length(vec2(p.x - c_.x, p.z - c_.z));
        const float need = bodyRadius(p.y, az) + radius * 0.8f;
        if (r < need) p = vec3(c_.x, p.y, c_.z) + vec3(std::cos(az), 0, std::sin(az)) * need;
    }
    const int n = int(path.size());
    for (int i = 0; i + 1 < n; ++i) {
        const vec3 a = path[i], z = path[i + 1];
        const vec3 t = glm::normalize(z - a);
        // The small z term keeps the vector from vanishing where the braid hangs straight down.
        const vec3 out = glm::normalize(glm::cross(t, vec3(0, 1, 0)) + vec3(0, 0, 1e-3f));
        // Alternate tilts of half a radian either way give the plaited look.
        const float tilt = (i % 2 ? 0.5f : -0.5f);
        const vec3 up = glm::normalize(t * std::cos(tilt) + out * std::sin(tilt));
        const vec3 x = glm::normalize(glm::cross(up, glm::cross(out, up)));
        const float r = radius * (1 - 0.35f * float(i) / n);
        glm::mat3 rot(x, up, glm::cross(x, up));
        // The half length is 1.05 times the segment, so neighbours overlap and no gap shows.
        addEllipsoid(m_, 0.5f * (a + z), vec3(r, glm::length(z - a) * 1.05f, r * 0.8f), {0, 0}, 6, 5, rot);
    }
    // The tied end and its tuft.
    const vec3 end = path.back();
    addTie(end, glm::normalize(path[n - 1] - path[n - 2]), radius * 0.6f);
    for (int k = 0; k < 4; ++k) {
        const float a = k * kPi / 2;
        const vec3 spread(0.006f * std::cos(a), 0, 0.006f * std::sin(a));
        addLockPath({end, end + vec3(0, -0.02f, 0.002f) + spread, end + vec3(0, -0.05f, 0.004f) + spread * 1.6f}, 0.007f,
                    0.003f, 0.3f);
    }
}

// The height of the hairline at an azimuth; the right half is folded onto the left, so both sides
// match.
float HairBuilder::edgeY(const ScalpEdge& e, float th) const {
    // Along her left half, from the nape (-pi/2) to the middle of the forehead.
    const float t = std::cos(th) >= 0 ? wrapAngle(th) : wrapAngle(kPi - th);
    // The line over the ear is raised to earHi_ at least, so no hair layer covers the ear.
    const float side = std::max(e.side, earHi_);
    // The azimuths rise from nape to forehead as long as earTh_ lies between about -1.17 and 0.2.
    // A sideburn of zero or less falls back to the height over the ear.
    const Profile<float> line = {{-kPi / 2, e.back},
                                 {earTh_ - 0.40f, glm::mix(e.back, side, 0.4f)},
                                 {earTh_, side},
                                 {earTh_ + 0.46f, e.sideburn > 0 ? e.sideburn : side},
                                 {0.66f, glm::mix(side, e.front, 0.6f)},
                                 {1.05f, e.front - 0.005f},
                                 {kPi / 2, e.front}};
    return line(t);
}

void HairBuilder::addScalp(const ScalpEdge& e) {
    Surface s;
    s.nu = 22;
    s.nv = 6;
    const float crown = c_.y + r_.y;
    // v runs from hairline to crown, with the height eased: v = 0.5 is already three quarters of
    // the way up.
    auto yAt = [&](float th, float v) { return glm::mix(edgeY(e, th), crown, 1 - (1 - v) * (1 - v)); };
    s.uv = [&](float u, float v) { return vec2(u * 1.5f, -yAt(-kPi / 2 + u * 2 * kPi, v) * 4.f); };
    addSurface(m_, s, [&](float u, float v) {
        const float th = -kPi / 2 + u * 2 * kPi;
        return b_.head(th, headV(yAt(th, v)), 0.004f);
    });
}

void HairBuilder::addAfro(float volume) {
    const ScalpEdge e{1.70f, earHi_ + 0.002f, 1.575f};
    Surface s;
    s.nu = 44;
    s.nv = 20;
    const float crown = c_.y + r_.y;
    auto yAt = [&](float th, float v) { return glm::mix(edgeY(e, th), crown, 1 - (1 - v) * (1 - v)); };
    s.uv = [&](float u, float v) { return vec2(u * 2.5f, v * 1.5f); };
    addSurface(m_, s, [&](float u, float v) {
        const float th = -kPi / 2 + u * 2 * kPi;
        // 0 at the forehead, 1 at the nape.
        const float back = 0.5f - 0.5f * std::sin(th);
        // Rolls up from the hairline, fullest over the crown and the back.
        const float roll = std::sin(kPi / 2 * std::min(1.f, v / 0.45f));
        // With volume 1 the hair stands 3 mm out at the hairline, and once fully rolled 4.5 cm at
        // the forehead and 6.5 cm at the back, before the ripples.
        float grow = (0.042f + 0.02f * back) * volume * roll + 0.003f;
        // The ripples change the depth by up to 9 % and fade out at the hairline. th is multiplied
        // by whole numbers only, so the surface meets itself at the nape without a step.
        grow *= 1 + 0.09f * std::sin(th * 11 + 2 * std::sin(v * 7)) * std::sin(v * 19 + th * 3) * roll;
        return b_.head(th, headV(yAt(th, v)), grow);
    });
}

}  // namespace cg
