#pragma once
// 2D drawing for interface pictures: shapes given as signed distances (in
// units of the picture's height, negative inside), filled with antialiased
// edges over what is already there.
#include <functional>
#include <vector>

#include "tools/contentgen/image.hpp"

namespace cg {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using Sdf = std::function<float(vec2 p)>;   // p in [0, w/h] x [0, 1], y down

namespace sdf {
Sdf circle(vec2 c, float r);
Sdf ring(vec2 c, float r, float width);
Sdf box(vec2 c, vec2 half, float radius = 0);
Sdf segment(vec2 a, vec2 b, float r);
Sdf polygon(std::vector<vec2> pts);
Sdf ellipse(vec2 c, vec2 r);
Sdf star(vec2 c, float r, int points = 5, float inner = 0.45f, float turn = 0);
Sdf heart(vec2 c, float r);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf grow(Sdf a, float d);
}  // namespace sdf

class Canvas {
public:
    Canvas(int w, int h, vec4 fill = vec4(0)) : img(w, h, fill) {}
    void fill(const Sdf& shape, vec4 colour);
    // Colour from the point, for gradients.
    void fill(const Sdf& shape, const std::function<vec4(vec2)>& colour);
    // A blurred dark copy under a shape.
    void shadow(const Sdf& shape, vec2 offset, float blur, float alpha);
    float aspect() const { return float(img.w) / img.h; }
    Image img;
};

}  // namespace cg
