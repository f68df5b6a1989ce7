#include "engine/render/renderer.hpp"

namespace eng {

namespace {

// Draws nothing, so its statistics stay zero and it has no pixels.
class NullRenderer final : public Renderer {
public:
    void render(Scene&, int, int) override {}
    RenderStats lastFrameStats() const override { return {}; }
    bool readPixels(int, int, int, int, std::vector<uint8_t>& rgba) override {
        rgba.clear();
        return false;
    }
    bool hasPixels() const override { return false; }
};

}  // namespace

std::unique_ptr<Renderer> makeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace eng
