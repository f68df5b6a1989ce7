#include "engine/harness/screen_point.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

constexpr int kCoarseGrid = 16;         // candidate pixels per side of the projected bounds, first pass
constexpr int kFineGridMax = 64;        // at most this many per side in the finer pass
constexpr float kSameDistance = 1e-4f;  // colliders this close in depth do not cover each other

bool isSelfOrDescendant(const GameObject* o, const GameObject& target) {
    for (; o; o = o->parent())
        if (o == &target) return true;
    return false;
}

bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height; }

// One object's search: the scene's views and colliders, the camera that
// draws the object (clipped to the screen) and the object's collider.
struct Search {
    const std::vector<ScreenPoints::Collider>& colliders;
    const std::vector<ScreenPoints::View>& views;
    const Camera* own = nullptr;
    Rect ownPixels;
    ScreenPoints::Collider target;
};

Rect onScreen(const Camera& camera) {
    const Vec2 screen = camera.screenSize();
    const Rect r = camera.pixelRect();
    const float x0 = std::max(0.f, r.x), y0 = std::max(0.f, r.y);
    return Rect{x0, y0, std::min(screen.x, r.x + r.width) - x0, std::min(screen.y, r.y + r.height) - y0};
}

// Whether the first collider a camera's ray through `pixel` meets belongs
// to the target; nullopt when it meets none.
std::optional<bool> targetMetFirst(const Search& s, const ScreenPoints::View& v, Vec2 pixel) {
    const Ray ray = v.camera->screenPointToRay(Vec3(pixel, 0));
    const float reach = v.camera->farClip;
    const BoxCollider& own = *s.target.collider;
    const GameObject& target = own.gameObject();
    std::optional<float> best;
    bool ours = false;
    if (v.camera->drawsLayer(target.layer()))
        if ((best = own.intersect(ray, reach, s.target.worldToLocal))) ours = true;
    for (size_t i : v.colliders) {
        const ScreenPoints::Collider& c = s.colliders[i];
        if (c.collider == &own) continue;
        const auto t = c.collider->intersect(ray, reach, c.worldToLocal);
        if (!t || (best && *t >= *best - (ours ? kSameDistance : 0))) continue;
        best = t;
        ours = isSelfOrDescendant(&c.collider->gameObject(), target);
    }
    if (!best) return std::nullopt;
    return ours;
}

bool qualifies(const Search& s, Vec2 pixel) {
    if (!inside(s.ownPixels, pixel)) return false;
    for (const ScreenPoints::View& v : s.views) {
        if (!inside(v.pixels, pixel)) continue;
        if (auto ours = targetMetFirst(s, v, pixel)) return *ours;
    }
    return false;
}

// The projected bounds of the target's world box within the own camera's
// part of the screen.
Rect projectedBounds(const Search& s) {
    Vec3 lo, hi;
    s.target.collider->worldBounds(lo, hi);
    Vec2 a(1e30f), b(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const Vec3 p = s.own->worldToScreenPoint(corner);
        a = glm::min(a, Vec2(p));
        b = glm::max(b, Vec2(p));
    }
    const Rect& r = s.ownPixels;
    a = glm::max(a, Vec2(r.x, r.y));
    b = glm::min(b, Vec2(r.x + r.width, r.y + r.height));
    return Rect{a.x, a.y, std::max(0.f, b.x - a.x), std::max(0.f, b.y - a.y)};
}
// How many grid steps each qualifying sample lies from the nearest sample
// that does not qualify or from the grid's edge (8-neighbour steps).
std::vector<int> depthInside(const std::vector<char>& ok, int n, int m) {
    std::vector<int> depth(ok.size(), 0);
    std::vector<int> queue;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int k = j * n + i;
            if (!ok[k]) continue;
            if (i == 0 || j == 0 || i == n - 1 || j == m - 1) {
                depth[k] = 1;
                queue.push_back(k);
            }
            for (int dj = -1; dj <= 1 && !depth[k]; ++dj)
                for (int di = -1; di <= 1 && !depth[k]; ++di)
                    if (!ok[(j + dj) * n + i + di]) {
                        depth[k] = 1;
                        queue.push_back(k);
                    }
        }
    for (size_t q = 0; q < queue.size(); ++q) {
        const int k = queue[q], i = k % n, j = k / n;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int x = i + di, y = j + dj;
                if (x < 0 || y < 0 || x >= n || y >= m) continue;
                const int t = y * n + x;
                if (ok[t] && !depth[t]) {
                    depth[t] = depth[k] + 1;
                    queue.push_back(t);
                }
            }
    }
    return depth;
}

// Of an n x m grid of samples over `r` (reaching half a pixel inside its
// edges, so that thin uncovered slivers count), the qualifying one deepest
// inside the clear area, the one nearest `centre` among equals: a tap there
// stays clear of the edges of whatever covers the rest.
std::optional<Vec2> bestOnGrid(const Search& s, const Rect& r, int n, int m, Vec2 centre) {
    const float inset = std::min(0.5f, std::min(r.width, r.height) / 2);
    auto sample = [&](int i, int j) {
        const float u = n > 1 ? float(i) / float(n - 1) : 0.5f, v = m > 1 ? float(j) / float(m - 1) : 0.5f;
        return Vec2(r.x + inset + u * (r.width - 2 * inset), r.y + inset + v * (r.height - 2 * inset));
    };
    std::vector<char> ok(size_t(n) * size_t(m));
    bool any = false;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) any |= (ok[size_t(j) * n + i] = qualifies(s, sample(i, j)));
    if (!any) return std::nullopt;
    const std::vector<int> depth = depthInside(ok, n, m);
    std::optional<Vec2> best;
    int bestDepth = 0;
    float bestD = 0;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int d = depth[size_t(j) * n + i];
            const Vec2 p = sample(i, j);
            const float dist = glm::length(p - centre);
            if (!d || d < bestDepth || (d == bestDepth && dist >= bestD)) continue;
            best = p;
            bestDepth = d;
            bestD = dist;
        }
    return best;
}

std::optional<Vec2> nearestQualifying(const Search& s, Vec2 centre) {
    const Rect r = projectedBounds(s);
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    if (auto p = bestOnGrid(s, r, kCoarseGrid, kCoarseGrid, centre)) return p;
    const int n = std::clamp(int(std::ceil(r.width)), 1, kFineGridMax), m = std::clamp(int(std::ceil(r.height)), 1, kFineGridMax);
    return bestOnGrid(s, r, n, m, centre);
}

}  // namespace

const Camera* cameraForLayer(const Scene& scene, int layer) {
    const Camera* best = nullptr;
    scene.forEach<Camera>([&](Camera& c) {
        if (c.enabled() && c.drawsLayer(layer) && (!best || c.depth > best->depth)) best = &c;
    });
    return best;
}

bool hasCollider(const GameObject& object) { return object.getComponent<BoxCollider>() != nullptr; }

ScreenPoints::ScreenPoints(const Scene& scene) : scene_(scene) {
    scene.forEach<BoxCollider>([&](BoxCollider& c) {
        if (c.enabled()) colliders_.push_back({&c, c.gameObject().worldToLocal()});
    });
    scene.forEach<Camera>([&](Camera& c) {
        if (!c.enabled()) return;
        View v{&c, c.pixelRect(), {}};
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (c.drawsLayer(colliders_[i].collider->gameObject().layer())) v.colliders.push_back(i);
        views_.push_back(std::move(v));
    });
    // Of two cameras with the same depth the later one in scene order draws last.
    std::reverse(views_.begin(), views_.end());
    std::stable_sort(views_.begin(), views_.end(),
                     [](const View& a, const View& b) { return a.camera->depth > b.camera->depth; });
}

ScreenPointResult ScreenPoints::find(const GameObject& object) const {
    const auto* collider = object.getComponent<BoxCollider>();
    if (!collider) return {ScreenPointIssue::NoCollider};
    const Camera* camera = cameraForLayer(scene_, object.layer());
    if (!camera) return {ScreenPointIssue::NoCamera};
    Vec3 min, max;
    collider->worldBounds(min, max);
    const Vec3 centre = camera->worldToScreenPoint((min + max) * 0.5f);
    if (centre.z <= 0) return {ScreenPointIssue::BehindCamera};
    const Search search{colliders_, views_, camera, onScreen(*camera), {collider, object.worldToLocal()}};
    if (qualifies(search, Vec2(centre))) return {ScreenPointIssue::None, Vec2(centre)};
    if (auto p = nearestQualifying(search, Vec2(centre))) return {ScreenPointIssue::None, *p};
    return {ScreenPointIssue::Covered};
}

std::optional<Vec2> ScreenPoints::point(const GameObject& object) const {
    const ScreenPointResult r = find(object);
    if (r.issue != ScreenPointIssue::None) return std::nullopt;
    return r.point;
}

ScreenPointResult findScreenPoint(const GameObject& object) { return ScreenPoints(object.scene()).find(object); }

std::optional<Vec2> objectScreenPoint(const GameObject& object) { return ScreenPoints(object.scene()).point(object); }

}  // namespace eng
