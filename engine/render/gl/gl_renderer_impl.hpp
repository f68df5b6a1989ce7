#pragma once
// The GL renderer's state and its frame steps (gl_renderer.cpp: frame and
// cameras; gl_submit.cpp: turning sorted draw items into GL draws).
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_atlas.hpp"
#include "engine/render/gl/gl_builders.hpp"
#include "engine/render/gl/gl_draw_list.hpp"
#include "engine/render/gl/gl_dynamic.hpp"
#include "engine/render/gl/gl_frame.hpp"
#include "engine/render/gl/gl_frame_pacer.hpp"
#include "engine/render/gl/gl_merged_meshes.hpp"
#include "engine/render/gl/gl_regroup.hpp"
#include "engine/render/gl/gl_meshes.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/gl/gl_state.hpp"
#include "engine/render/gl/gl_textures.hpp"
#include "engine/text/font_measurer.hpp"

namespace eng {

// One camera's matrices.
struct CameraView {
    Mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f}, cameraToWorld{1.0f};
    Vec2 viewport{1.0f};   // pixels
};

// A GL draw: mesh slots, or a run of dynamic indices sharing one texture.
struct DrawCommand {
    const DrawItem* item = nullptr;    // mesh draws: the first item; dynamic runs: the first item
    int itemCount = 1;                 // mesh draws: consecutive items of one material and matrix, joined
    Mat4 model{1.0f};                  // mesh draws
    bool dynamic = false;
    bool blended = false;
    TexturePtr texture;                // dynamic runs
    bool repeat = false;
    int atlasPage = -1;                // dynamic runs drawn from an atlas page
    bool magnifiedOnly = false;        // dynamic runs: no pixel spans more than one texel
    uint32_t first = 0, count = 0;     // dynamic index range
};

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(GlRendererOptions options);
    ~GlRenderer() override;
    bool init();

    void render(Scene& scene, int screenWidth, int screenHeight) override;
    RenderStats lastFrameStats() const override { return stats_; }
    bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    bool hasPixels() const override { return frame_.ready() && frames_ > 0; }
    void recordDraws(bool on) override { recordDraws_ = on; }
    std::vector<std::string> lastFrameDraws() const override { return draws_; }

private:
    size_t firstVisibleCamera(const Scene& scene) const;
    // A camera that is not `visible` draws nothing; what it would draw is uploaded.
    void renderCamera(const Scene& scene, const Camera& camera, int width, int height, bool visible);
    CameraView cameraView(const Camera& camera, int width, int height) const;
    void buildCommands(const std::vector<DrawItem>& items, const CameraView& cv, std::vector<DrawCommand>& out);
    void appendDynamic(const DrawItem& item, const CameraView& cv, std::vector<DrawCommand>& out);
    bool magnifiedOnly(const DynamicPiece& piece, const CameraView& cv) const;
    void execute(const Camera& camera, const std::vector<DrawCommand>& commands, const CameraView& cv);
    void upload(const std::vector<DrawCommand>& commands);
    void drawMeshes(const DrawCommand& c, const CameraView& cv);
    void drawMesh(const DrawItem& item, const GlMesh& mesh, GlMesh::Range range, const Mat4& model, const CameraView& cv);
    void setCameraUniforms(const GlProgram& p, const CameraView& cv);
    void noteDraw(const Camera& camera, const DrawCommand& c, const RenderStats& before);

    GlRendererOptions options_;
    GlProgram programs_[kGlProgramKinds];   // by GlProgramKind
    GlState state_;
    GlTextureCache textures_;
    GlTextureAtlas atlas_;
    GlMeshCache meshes_;
    GlMergedMeshes merged_;
    std::vector<GlMergedMeshes::Slot> slots_;   // scratch of a joined draw
    GlFrame frame_;
    GlFramePacer pacer_;
    DynamicGeometry dynamic_;
    std::vector<DynamicPiece> pieces_;
    // Per-frame lists, kept so that their storage is reused frame after frame.
    std::vector<const Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<DrawCommand> commands_;
    BlendedRegrouper regrouper_;
    std::vector<DynamicVertex> smallVertices_;
    std::vector<uint32_t> smallIndices_;
    std::unique_ptr<FontMeasurer> textMeasurer_;   // over options_.fonts; texts keep their layouts
    TexturePtr particleDot_;
    TexturePtr whiteSpot_;   // one white texel, on the atlas
    RenderStats stats_;
    int64_t frames_ = 0;
    bool loggedNoFrame_ = false;
    unsigned cameraUniformsSet_ = 0;   // bit per program: set for the current camera
    bool recordDraws_ = false;
    std::vector<std::string> draws_;   // the frame's draws, while recordDraws_
};

}  // namespace eng
