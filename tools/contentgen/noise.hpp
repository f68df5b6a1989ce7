#pragma once
// Deterministic, tileable value noise from an integer hash.
#include <cmath>
#include <algorithm>
#include <cstdint>

namespace cg {

inline uint32_t hash3(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

inline float hash01(int x, int y, int seed) { return float(hash3(x, y, seed) & 0xffffff) / float(0xffffff); }

// Value noise at (x, y) with px by py grid cells per unit, wrapping at 1.
inline float tileNoise(float x, float y, int px, int py, int seed) {
    const float fx = x * px, fy = y * py;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    auto at = [&](int i, int j) { return hash01(((i % px) + px) % px, ((j % py) + py) % py, seed); };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

inline float tileNoise(float x, float y, int period, int seed) { return tileNoise(x, y, period, period, seed); }

// Fractal noise; `stretch` divides the vertical cell count (streaks along y).
inline float tileFbm(float x, float y, int period, int seed, int octaves = 4, int stretch = 1) {
    float s = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        s += amp * tileNoise(x, y, period << o, std::max(1, (period << o) / stretch), seed + o * 17);
        norm += amp;
        amp *= 0.5f;
    }
    return s / norm;
}

}  // namespace cg
