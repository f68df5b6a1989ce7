#pragma once
// Where cloth lies around the body. A bodice or skirt is a radial function
// around the vertical axis: at each height the body's distance from the axis
// (the torso, or below the hips of a skirt the hull of both legs), rounded
// outwards by the ease as a disc rolled over the body's outline (so the
// cloth never folds into a crease where the body curves in, as under the
// bust), then hung: cloth falls from higher points at most `drape` metres
// inwards per metre down, bridging hollows instead of clinging to them.
// Below `flareFrom` a skirt widens by `flare` of its radius there per 0.45 m.
#include <string>

#include "tools/contentgen/body.hpp"

namespace cg {

constexpr float kHipY = 0.92f;

struct BodiceSpec {
    std::string neck = "crew";
    bool tank = false;
    float hem = 0.98f;
    float grow = 0.01f;       // ease over the body
    float drape = 0.55f;      // inward slope the cloth allows going down
    float flare = 0;
    float flareFrom = kHipY;
    bool pleats = false;
    bool skirt = false;       // below the hips the cloth hangs free of the legs
    bool fromWaist = false;   // skirts and trousers start at the waist
    float waist = 1.02f;
};

// Height of the upper edge at angle th (0 = her left, pi/2 = the front).
float necklineY(const std::string& neck, float th, bool tank);
float bodiceTop(const BodiceSpec& s, float th);

// The horizontal direction of angle th at height y (below the hips of a
// skirt, the direction at the hips, so skirt columns hang straight).
vec2 clothDirection(const Body& b, const BodiceSpec& s, float th, float y);
// The body's distance from the axis along that direction.
float bodyRadius(const Body& b, const BodiceSpec& s, float th, float y);
// The cloth's distance from the axis at angle th and height y.
float clothRadius(const Body& b, const BodiceSpec& s, float th, float y);
// The cloth point, `extra` further out (details laid on the cloth).
vec3 clothPoint(const Body& b, const BodiceSpec& s, float th, float y, float extra = 0);

}  // namespace cg
