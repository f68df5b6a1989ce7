/*
 * Computes pictures texel by texel from formulas, with no source images. A fabric name is turned
 * once into a function from (u, v) to a light level, which fabricTexture evaluates at the texel
 * centres and writes as grey. The eye is painted in layers from the white up to the glint. The
 * make-up decal and the face texture share facePoint and the cover functions, which work in metres
 * on the head, so a decal lands exactly on the features painted beneath it.
 */
#include "tools/contentgen/textures.hpp"

#include <cmath>
#include <functional>

#include "tools/contentgen/noise.hpp"
#include "tools/contentgen/profile.hpp"

namespace cg {

namespace {

using glm::vec3;
using glm::vec4;

// Stays in 0..1 for negative x too: -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }
float band(float x, float width, float soft) {   // 1 inside [0, width) of each unit, soft edges
    // Both soft edges lie inside the band, so it is 0 at the start of each unit and repeats join
    // without a step. With width 0.5 and soft 0.02 it is full from 0.02 to 0.48.
    const float f = fract(x);
    return smooth01(0, soft, f) * (1 - smooth01(width - soft, width, f));
}
float disc(float dx, float dy, float r, float soft) { return 1 - smooth01(r - soft, r + soft, std::sqrt(dx * dx + dy * dy)); }

// Distance-like value to the nearest cell centre of an n x n jittered grid.
float cells(float x, float y, int n, int seed, float& cx, float& cy) {
    // Larger than any real distance, so the first cell tried always sets cx and cy.
    float best = 1e9f;
    // Nine cells are enough. With centres jittered between 0.2 and 0.8 of a cell, the point's own
    // centre is at most 1.13 cells away, and one two cells over at least 1.2.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = int(std::floor(x * n)) + i, gy = int(std::floor(y * n)) + j;
            // The hash takes the wrapped index but the position keeps the unwrapped one, so column
            // -1 has the jitter of column n - 1 and the pattern tiles. The centre returned may
            // therefore lie just outside 0..1.
            const int wx = ((gx % n) + n) % n, wy = ((gy % n) + n) % n;
            const float px = (gx + 0.2f + 0.6f * hash01(wx, wy, seed)) / n;
            const float py = (gy + 0.2f + 0.6f * hash01(wx, wy, seed + 1)) / n;
            const float d = std::hypot(x - px, y - py) * n;
            if (d < best) { best = d; cx = px; cy = py; }
        }
    return best;
}

float flower(float dx, float dy, float r) {
    const float a = std::atan2(dy, dx), d = std::hypot(dx, dy);
    // |cos(2.5a)| repeats every 72 degrees, which makes five petals; the outline runs from 0.55 r
    // between them to r at the tips.
    const float petal = r * (0.55f + 0.45f * std::abs(std::cos(2.5f * a)));
    return 1 - smooth01(petal - 0.01f, petal + 0.01f, d);
}

float star(float dx, float dy, float r) {
    const float a = std::atan2(dy, dx) + kPi / 2, d = std::hypot(dx, dy);
    const float k = std::cos(kPi / 5) / std::cos(std::fmod(std::abs(a) + 100 * kPi / 5 * 2, 2 * kPi / 5) - kPi / 5);
    return 1 - smooth01(r * 0.5f * k * 1.4f - 0.01f, r * 0.5f * k * 1.4f + 0.01f, d);
}

float heart(float dx, float dy, float r) {
    const float x = dx / r, y = -dy / r + 0.25f;
    // Inside the heart curve the expression is negative. The edge is hard, and since y is flipped
    // against dy the point faces growing v. The base of pow may be negative, which is fine for the
    // whole exponent 3.
    const float f = std::pow(x * x + y * y - 0.35f, 3.f) - x * x * y * y * y;
    return f < 0 ? 1.f : 0.f;
}

using Pattern = std::function<float(float u, float v)>;   // light level, about 0.4..1

// The light level of pattern `p`; empty for a name that is no pattern.
Pattern patternFor(const std::string& p) {
    // A faint grain multiplied into many of the patterns. They capture it, and their settings, by
    // value, because the returned function outlives this call. Repeat counts along u and v are
    // whole numbers, so that opposite edges of the picture match; keep them so when changing a
    // pattern.
    auto weave = [](float u, float v) { return 0.96f + 0.04f * tileNoise(u, v, 64, 3); };
    if (p == "plain") return weave;
    if (p == "stripes") return [=](float u, float v) { return weave(u, v) * (1 - 0.42f * band(u * 5, 0.5f, 0.02f)); };
    if (p == "pinstripe") return [=](float u, float v) { return weave(u, v) * (1 - 0.5f * band(u * 10, 0.12f, 0.03f)); };
    if (p == "dots" || p == "polka") {
        const int n = p == "dots" ? 8 : 4;
        const float r = p == "dots" ? 0.18f : 0.24f;
        return [=](float u, float v) {
            const float row = std::floor(v * n);
            // Odd rows move half a cell. With n even, the last row is shifted and the first is
            // not, so the stagger carries on across the tile edge.
            const float uu = u * n + (int(row) % 2) * 0.5f;
            return weave(u, v) * (1 - 0.55f * disc(fract(uu) - 0.5f, fract(v * n) - 0.5f, r, 0.04f));
        };
    }
    if (p == "checks") return [=](float u, float v) {
        const int a = int(std::floor(u * 6)) + int(std::floor(v * 6));
        return weave(u, v) * ((a % 2) ? 0.58f : 1.f);
    };
    if (p == "gingham") return [=](float u, float v) {
        const float a = band(u * 8, 0.5f, 0.01f), b = band(v * 8, 0.5f, 0.01f);
        // One stripe gives 0.78 and a crossing 0.56, which makes the three tones of the cloth.
        return weave(u, v) * (1 - 0.22f * a - 0.22f * b);
    };
    if (p == "plaid") return [=](float u, float v) {
        const float a = band(u * 3, 0.35f, 0.01f) * 0.3f + band(u * 3 + 0.6f, 0.05f, 0.005f) * 0.35f + band(u * 6 + 0.2f, 0.04f, 0.004f) * 0.2f;
        const float b = band(v * 3, 0.35f, 0.01f) * 0.3f + band(v * 3 + 0.6f, 0.05f, 0.005f) * 0.35f + band(v * 6 + 0.2f, 0.04f, 0.004f) * 0.2f;
        // Two broad stripes cross at 0.3 + 0.3 = 0.6. Crossings of the finer ones would add up to
        // more and are held there, so the cloth keeps at least 0.4 of its light.
        return weave(u, v) * (1 - std::min(0.6f, a + b));
    };
    if (p == "floral" || p == "floral_small") {
        const int n = p == "floral" ? 4 : 7;
        return [=](float u, float v) {
            float cx, cy;
            cells(u, v, n, 11, cx, cy);
            // Wraps the offset to the nearest copy of the centre, so a flower cut by the picture's
            // edge continues on the opposite side. Scaling by n then gives cell units, and both
            // flower sizes share the same radii.
            float dx = fract(u - cx + 0.5f) - 0.5f, dy = fract(v - cy + 0.5f) - 0.5f;
            dx *= n; dy *= n;
            const float f = flower(dx, dy, 0.38f);
            const float centre = disc(dx, dy, 0.09f, 0.02f);
            const float leaf = disc(dx - 0.33f, dy + 0.28f, 0.11f, 0.03f);
            // The factor (1 - f) hides the leaf under the petals, while the flower's centre
            // darkens on top of them.
            return weave(u, v) * (1 - 0.35f * f - 0.25f * centre - 0.45f * leaf * (1 - f));
        };
    }
    if (p == "denim") return [](float u, float v) {
        // Adding u and v makes the lines diagonal. At 256 texels one line spans four, so a finer
        // twill would soon be lost.
        const float twill = 0.5f + 0.5f * std::sin((u * 64 + v * 64) * 2 * kPi);
        const float n = tileFbm(u, v, 16, 5, 3, 4);
        return 0.66f + 0.16f * twill + 0.22f * (n - 0.5f) + 0.08f * tileNoise(u, v, 128, 9);
    };
    if (p == "knit") return [](float u, float v) {
        const float col = fract(u * 16), row = fract(v * 24);
        // side rises from 0 to 1 at the middle of a column and falls again; shifting the row by
        // half of it bends each row into a V.
        const float side = col < 0.5f ? col * 2 : (1 - col) * 2;
        const float vshape = std::abs(fract(row + side * 0.5f) - 0.5f) * 2;
        return 0.7f + 0.3f * (1 - vshape) * (0.6f + 0.4f * std::sin(side * kPi));
    };
    if (p == "leather") return [](float u, float v) {
        float cx, cy;
        const float d = cells(u, v, 24, 21, cx, cy);
        return 0.78f + 0.12f * smooth01(0.2f, 0.7f, d) + 0.1f * tileFbm(u, v, 8, 4, 3);
    };
    if (p == "lace") return [](float u, float v) {
        const float x = fract(u * 6) - 0.5f, y = fract(v * 6) - 0.5f;
        const float r = std::hypot(x, y);
        // Rings fall at r = 0 to 0.05, 0.2 to 0.25 and 0.4 to 0.45 of a cell. The cut at 0.45
        // drops the next one, at 0.6, which would show as arcs in the cell's corners.
        const float ring = band(r * 5, 0.25f, 0.03f) * (r < 0.45f ? 1.f : 0.f);
        const float mesh = band(u * 36, 0.15f, 0.03f) + band(v * 36, 0.15f, 0.03f);
        return 1 - 0.45f * std::min(1.f, ring + 0.4f * mesh) + 0.0f * x;
    };
    if (p == "satin") return [](float u, float v) { return 0.93f + 0.07f * std::sin(v * 2 * kPi + 0.6f * std::sin(u * 2 * kPi)); };
    if (p == "velvet") return [](float u, float v) { return 0.7f + 0.3f * tileFbm(u, v, 6, 13, 4); };
    if (p == "leopard") return [](float u, float v) {
        float cx, cy;
        const float d = cells(u, v, 7, 31, cx, cy);
        // The noise shifts the distance before both thresholds, so the spot and its ring wobble
        // together. The levels are about 0.8 inside, 0.25 on the ring and 1 outside.
        const float wob = 0.06f * tileNoise(u, v, 32, 2);
        const float ring = smooth01(0.22f, 0.26f, d + wob) * (1 - smooth01(0.36f, 0.40f, d + wob));
        const float inner = 1 - smooth01(0.22f, 0.26f, d + wob);
        return 1 - 0.75f * ring - 0.2f * inner;
    };
    if (p == "zebra") return [](float u, float v) {
        const float w = std::sin((u * 5 + 0.12f * std::sin(v * 2 * kPi * 2) + 0.3f * tileFbm(u, v, 4, 8, 3)) * 2 * kPi);
        return w > 0.1f ? 1.f : 0.25f;
    };
    if (p == "zigzag") return [=](float u, float v) {
        const float z = std::abs(fract(u * 8) - 0.5f) * 2;
        return weave(u, v) * (1 - 0.45f * band(v * 6 + z * 0.35f, 0.45f, 0.02f));
    };
    if (p == "hearts" || p == "stars") {
        const bool hearts = p == "hearts";
        return [=](float u, float v) {
            const int n = 5;
            const float row = std::floor(v * n);
            const float uu = u * n + (int(row) % 2) * 0.5f;
            const float dx = fract(uu) - 0.5f, dy = fract(v * n) - 0.5f;
            const float s = hearts ? heart(dx, dy, 0.3f) : star(dx, dy, 0.35f);
            return weave(u, v) * (1 - 0.5f * s);
        };
    }
    if (p == "houndstooth") return [](float u, float v) {
        const int n = 8;
        const float x = fract(u * n), y = fract(v * n);
        const int cx = int(std::floor(u * n)), cy = int(std::floor(v * n));
        // Even cells are dark over the half below the diagonal, odd cells only in a quarter, the
        // triangle against their right side; together they form the toothed shape.
        const bool dark = ((cx + cy) % 2 == 0) ? (x + y < 1.f) : (x - y > 0.f && x + y > 1.f);
        return dark ? 0.3f : 1.f;
    };
    if (p == "sequins") return [](float u, float v) {
        const int n = 16;
        const float row = std::floor(v * n);
        const float uu = u * n + (int(row) % 2) * 0.5f;
        const float dx = fract(uu) - 0.5f, dy = fract(v * n) - 0.5f;
        const float d = std::hypot(dx, dy);
        // In a shifted row uu reaches 16.5, so column 16 wraps to 0 and a sequin split by the edge
        // has the same glint on both sides.
        const float glint = hash01(int(std::floor(uu)) % n, int(row), 7);
        // The highlight can lift this to 1.15; fabricTexture clamps it.
        return 0.6f + 0.4f * glint * (1 - smooth01(0.3f, 0.45f, d)) + 0.15f * (1 - smooth01(0.05f, 0.15f, std::hypot(dx + 0.12f, dy + 0.12f)));
    };
    // Squaring turns ten sine waves into twenty ribs.
    if (p == "corduroy") return [](float u, float v) { return 0.7f + 0.3f * std::pow(std::sin(u * 20 * kPi), 2.f) + 0.03f * tileNoise(u, v, 64, 1); };
    if (p == "tweed") return [](float u, float v) {
        const float a = tileNoise(u, v, 96, 4), b = tileNoise(u, v, 48, 6);
        // The flecks are squares of a 128 x 128 grid, two texels wide at size 256.
        return 0.72f + 0.25f * a * b + (hash01(int(u * 128), int(v * 128), 9) > 0.93f ? 0.2f : 0.f) - 0.1f * band(u * 32 + v * 32, 0.5f, 0.1f);
    };
    if (p == "hair") return [](float u, float v) {
        const float s = tileFbm(u, v, 32, 17, 3, 16);
        return 0.62f + 0.38f * s + 0.1f * std::sin(u * 2 * kPi * 24 + 3 * s);
    };
    if (p == "metal") return [](float u, float v) { return 0.8f + 0.2f * std::sin(v * 2 * kPi) + 0.03f * tileNoise(u, v, 64, 2); };
    if (p == "straw") return [](float u, float v) {
        const float a = band(u * 12 + (int(std::floor(v * 12)) % 2) * 0.5f, 0.5f, 0.05f);
        return 0.72f + 0.2f * a + 0.08f * tileNoise(u, v, 96, 3);
    };
    if (p == "canvas") return [](float u, float v) {
        return 0.82f + 0.08f * std::sin(u * 2 * kPi * 48) * std::sin(v * 2 * kPi * 48) + 0.08f * tileNoise(u, v, 32, 8);
    };
    return {};
}

}  // namespace

const std::vector<std::string>& fabricPatterns() {
    // Must be kept in step with the names patternFor tests; nothing ties the two together.
    static const std::vector<std::string> names = {
        "plain", "stripes", "pinstripe", "dots", "polka", "checks", "gingham", "plaid", "floral", "floral_small",
        "denim", "knit", "leather", "lace", "satin", "velvet", "leopard", "zebra", "zigzag", "hearts", "stars",
        "houndstooth", "sequins", "corduroy", "tweed", "hair", "metal", "straw", "canvas"};
    return names;
}

bool fabricTexture(const std::string& pattern, Image& out, std::string& error, int size) {
    // Looked up before `out` is touched, so a failed call leaves the caller's image as it was.
    const Pattern f = patternFor(pattern);
    if (!f) {
        error = "unknown fabric pattern \"" + pattern + "\"";
        return false;
    }
    out = Image(size, size);
    Image& img = out;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float l = glm::clamp(f((x + 0.5f) / size, (y + 0.5f) / size), 0.f, 1.f);
            img.at(x, y) = vec4(vec3(l), 1);
        }
    return true;
}

Image eyeTexture(vec3 iris, int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            // The angle jumps by a full turn at the left; the streaks use whole multiples of it,
            // so no seam shows there.
            const float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
            vec3 c = glm::mix(vec3(0.97f, 0.96f, 0.95f), vec3(0.92f, 0.78f, 0.78f), smooth01(0.3f, 0.5f, r));
            const float ir = 0.24f;
            if (r < ir + 0.01f) {
                const float streak = 0.75f + 0.25f * std::sin(a * 23) * std::sin(a * 7 + r * 40);
                // Brighter by the pupil, darker towards the rim.
                vec3 ic = iris * streak * glm::mix(1.25f, 0.8f, r / ir);
                ic = glm::mix(ic, iris * 0.35f, smooth01(ir - 0.035f, ir, r));   // dark rim
                // The blend reaches the white at ir + 0.01, the very radius where this branch
                // ends, so no edge appears.
                c = glm::mix(ic, c, smooth01(ir - 0.004f, ir + 0.01f, r));
            }
            c = glm::mix(vec3(0.02f), c, smooth01(0.085f, 0.1f, r));                  // pupil
            // Painted last so that it lies over both pupil and iris; it sits across the pupil's
            // border, up and to the left.
            c = glm::mix(c, vec3(1), 1 - smooth01(0.025f, 0.04f, std::hypot(dx + 0.07f, dy + 0.08f)));   // glint
            img.at(x, y) = vec4(glm::clamp(c, vec3(0), vec3(1)), 1);
        }
    return img;
}

namespace {

// Face coordinates (metres, x across, y up) of a texel in the head's layout.
glm::vec2 facePoint(int x, int y, int size) {
    // u goes once round the head with the middle of the face at 0.5, and v runs down from 1.765 m
    // to 1.515 m. At size 256 a row is about 1 mm, and the mouth at 1.5785 falls near row 190. The
    // cover functions hold absolute positions, so a change of this range moves every feature in
    // the picture.
    const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
    const float a = (u - 0.5f) * 2 * kPi;
    return {0.085f * std::sin(a) * (std::abs(a) < kPi / 2 ? 1.f : 10.f), 1.515f + (1 - v) * 0.25f};
}

float lipsCover(glm::vec2 p) {
    const float x = p.x / 0.0205f;
    // Also keeps both square roots below from going negative.
    if (std::abs(x) >= 1) return 0;
    // Two small peaks 6 mm either side of the middle shape the upper lip.
    const float bow = 0.0012f * std::exp(-std::pow((std::abs(p.x) - 0.006f) / 0.004f, 2.f));
    const float mouth = 1.5785f + 0.002f * x * x;
    // Both outlines meet the mouth line at the corners. In the middle the lips reach about 6.3 mm
    // above it and 7.8 mm below.
    const float upper = mouth + (0.0062f + bow) * std::sqrt(1 - x * x);
    const float lower = mouth - 0.0078f * std::sqrt(1 - std::pow(std::abs(x), 2.4f));
    const float e = 0.0012f;
    return smooth01(lower - e, lower + e, p.y) * (1 - smooth01(upper - e, upper + e, p.y));
}

float shadowCover(glm::vec2 p) {
    float c = 0;
    for (int s : {1, -1}) {
        const float dx = (p.x - s * 0.032f) / 0.021f, dy = (p.y - 1.663f) / 0.0105f;
        // Full within 0.55 of the ellipse, gone at its border.
        c = std::max(c, 1 - smooth01(0.55f, 1.f, std::sqrt(dx * dx + dy * dy)));
    }
    return c;
}

float blushCover(glm::vec2 p) {
    float c = 0;
    for (int s : {1, -1}) c = std::max(c, 1 - smooth01(0.f, 0.022f, std::hypot(p.x - s * 0.048f, p.y - 1.616f)));
    return c;
}

float linerCover(glm::vec2 p) {
    float c = 0;
    for (int s : {1, -1}) {
        // Multiplying by s mirrors the side, so one line serves both eyes: it climbs from 1.658 to
        // 1.6643 over 14 mm outwards.
        const float x = (p.x - s * 0.031f) * s;   // outwards positive
        if (x < 0.008f || x > 0.022f) continue;
        const float y = 1.658f + (x - 0.008f) * 0.45f;
        c = std::max(c, 1 - smooth01(0.0006f, 0.0016f, std::abs(p.y - y)));
    }
    return c;
}

vec3 colourOf(const nlohmann::json& j, vec3 fallback) {
    // A missing key arrives here as null and gets the fallback. Elements past the third are
    // ignored, and one that is not a number makes get throw.
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

Image makeupDecal(const nlohmann::json& e, int size) {
    Image img(size, size, vec4(0));
    const vec3 lips = colourOf(e.value("lips", nlohmann::json()), vec3(0.8f, 0.45f, 0.45f));
    // contains must come first, as a const json may not be indexed by a missing key. Without this
    // flag the black fallback would be painted as shadow.
    const bool hasShadow = e.contains("shadow") && e["shadow"].is_array();
    const vec3 shadow = colourOf(e.value("shadow", nlohmann::json()), vec3(0));
    const float blush = e.value("blush", 0.f);
    const bool liner = e.value("liner", false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = facePoint(x, y, size);
            vec4 c(0);
            // Lays a colour over what is there, with colours not premultiplied by alpha. Alpha 0.5
            // over 0.5 gives 0.75, of which the new colour has 0.5 / 0.75, two thirds. The test
            // avoids dividing by zero where nothing is painted.
            auto over = [&](vec3 col, float a) {
                const float na = a + c.a * (1 - a);
                if (na > 1e-5f) c = vec4((col * a + vec3(c) * c.a * (1 - a)) / na, na);
            };
            // The order is the stacking: liner covers shadow, and lips come last. Lips are painted
            // even when the entry names none, in the fallback colour.
            over(vec3(0.92f, 0.45f, 0.45f), blush * blushCover(p));
            if (hasShadow) over(shadow, 0.85f * shadowCover(p));
            if (liner) over(vec3(0.05f, 0.03f, 0.04f), linerCover(p));
            over(lips, 0.92f * lipsCover(p));
            img.at(x, y) = c;
        }
    return img;
}

Image faceTexture(int size) {
    Image img(size, size, vec4(1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = facePoint(x, y, size);
            // White leaves the skin tint unchanged, so only cheeks and lips shift it.
            vec3 c(1);
            c = glm::mix(c, vec3(1.f, 0.86f, 0.86f), 0.5f * blushCover(p));
            c = glm::mix(c, vec3(0.86f, 0.58f, 0.58f), 0.8f * lipsCover(p));
            img.at(x, y) = vec4(c, 1);
        }
    return img;
}

}  // namespace cg
