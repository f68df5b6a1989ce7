#pragma once
// A small software rasteriser for thumbnails and previews: orthographic
// view, depth buffer, per-pixel normals and texture coordinates, a studio
// light setup (key, fill, rim) over an ambient term.
#include <functional>

#include <glm/glm.hpp>

#include "tools/contentgen/image.hpp"
#include "tools/contentgen/mesh.hpp"

namespace cg {

// Surface colour of a material slot at a texture coordinate (alpha < 0.5: hole).
using Albedo = std::function<vec4(int slot, vec2 uv)>;

class Raster {
public:
    // Frames the world box centre +- halfHeight vertically (aspect from w/h).
    Raster(int w, int h, vec3 centre, float halfHeight, float yawRadians = 0, float pitchRadians = 0);
    void clear(const Image& background);
    void draw(const Mesh& mesh, const glm::mat4& model, const Albedo& albedo, float gloss = 0.2f);
    const Image& image() const { return img_; }
    // Distance from the viewer per pixel (larger is farther; 1e30 where nothing was drawn).
    const std::vector<float>& depth() const { return depth_; }

private:
    glm::mat4 view_;
    float scale_;
    vec3 centre_;
    Image img_;
    std::vector<float> depth_;
};

}  // namespace cg
