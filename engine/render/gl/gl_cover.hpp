#pragma once
// Whether a camera hides every camera drawn before it: it clears its whole
// viewport to a colour, or draws an opaque picture over all of it (an
// opening screen over the studio). Cameras it hides need not be drawn.
// Conservative: a sprite counts only when its texture is known to be wholly
// opaque, nothing tints it translucent, and its quad as the camera projects
// it contains every corner of the viewport inside the depth range.
#include "engine/core/math.hpp"

namespace eng {

class Scene;
class Camera;
class GlTextureCache;
class GlTextureAtlas;

// `fullScreen`: the camera's viewport is the whole frame. `viewProj` is its
// matrices for this frame; the texture cache and the atlas know which
// textures they hold are opaque.
bool hidesCamerasBelow(const Scene& scene, const Camera& camera, bool fullScreen, const Mat4& viewProj,
                       const GlTextureCache& textures, const GlTextureAtlas& atlas);

}  // namespace eng
