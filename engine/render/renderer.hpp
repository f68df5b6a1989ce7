#pragma once
// The drawing backend the world calls once per frame. The null renderer
// draws nothing; the GL renderer (engine/render/gl) draws every active
// camera in depth order with its culling mask and clear flags.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace eng {

class Scene;

struct RenderStats {
    int drawCalls = 0;
    int textureBinds = 0;
    int triangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Scene& scene, int screenWidth, int screenHeight) = 0;
    virtual RenderStats lastFrameStats() const = 0;
    // The last rendered frame's pixels (RGBA8, rows top-down); empty when the
    // backend has no pixels.
    virtual bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;
    virtual bool hasPixels() const = 0;
    // For tests that hold a draw budget: while on, each frame keeps one line
    // per draw call (camera, object, texture, the texture binds it made).
    // Off by default, as the lines are made every frame. Backends that do
    // not draw keep none.
    virtual void recordDraws(bool on) { (void)on; }
    virtual std::vector<std::string> lastFrameDraws() const { return {}; }
};

std::unique_ptr<Renderer> makeNullRenderer();

}  // namespace eng
