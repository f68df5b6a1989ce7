#include "engine/render/gl/gl_renderer_impl.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/gl/gl_cover.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

constexpr int kPurgeEvery = 300;   // frames between frees of unused GPU copies
// Joined meshes not drawn for this long go: a figure's parts may join in a
// few ways over an idle animation's loop, and each stays for the next lap.
constexpr int kMergedKeptFor = 3600;
// Automatic multisampling: 4x on a GPU; none on software rasterisers, where
// it would triple the frame's cost.
constexpr int kGpuSamples = 4;

// The viewport of a camera in pixels, clipped to the screen.
void viewportOf(const Camera& c, int w, int h, int out[4]) {
    const float x0 = std::clamp(c.rect.x, 0.0f, 1.0f), y0 = std::clamp(c.rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(c.rect.x + c.rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(c.rect.y + c.rect.height, 0.0f, 1.0f);
    out[0] = static_cast<int>(x0 * static_cast<float>(w) + 0.5f);
    out[1] = static_cast<int>(y0 * static_cast<float>(h) + 0.5f);
    out[2] = static_cast<int>(x1 * static_cast<float>(w) + 0.5f) - out[0];
    out[3] = static_cast<int>(y1 * static_cast<float>(h) + 0.5f) - out[1];
}

// Cameras by depth, scene order kept among equals; an insertion sort, as a
// scene has a handful of cameras and std::stable_sort would allocate.
void sortByDepth(std::vector<const Camera*>& cameras) {
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
}

bool softwareRasteriser() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = r ? r : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

bool isGles3() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v && std::strncmp(v, "OpenGL ES 3", 11) == 0;
}

}  // namespace

GlRenderer::GlRenderer(GlRendererOptions options) : options_(std::move(options)) {
    if (options_.fonts) textMeasurer_ = std::make_unique<FontMeasurer>(options_.fonts);
}

GlRenderer::~GlRenderer() {
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    state_.release();
}

bool GlRenderer::init() {
    if (!isGles3()) {
        const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        Log::error(std::string("render: the GL context is not OpenGL ES 3 (") + (v ? v : "none") + "); no GL renderer");
        return false;
    }
    const char* names[kGlProgramKinds] = {"Lit", "LitTextured", "LitPlain", "Unlit", "Dynamic"};
    for (int i = 0; i < kGlProgramKinds; ++i) {
        std::string error;
        programs_[i] = buildProgram(static_cast<GlProgramKind>(i), error);
        if (!programs_[i].id) {
            Log::error(std::string("render: the ") + names[i] + " shader program failed to build: " + error);
            return false;
        }
    }
    if (options_.samples < 0) options_.samples = softwareRasteriser() ? 0 : kGpuSamples;
    state_.init();
    particleDot_ = makeParticleDot();
    whiteSpot_ = std::make_shared<Texture>("White", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return true;
}

std::unique_ptr<Renderer> makeGlRenderer(GlRendererOptions options) {
    auto r = std::make_unique<GlRenderer>(std::move(options));
    if (!r->init()) return nullptr;
    return r;
}

void GlRenderer::render(Scene& scene, int screenWidth, int screenHeight) {
    if (!frame_.prepare(screenWidth, screenHeight, options_.samples)) {
        if (!loggedNoFrame_) Log::error("render: cannot make a " + std::to_string(screenWidth) + "x" +
                                        std::to_string(screenHeight) + " frame buffer; frames are not drawn");
        loggedNoFrame_ = true;
        return;
    }
    state_.beginFrame();
    frame_.bindForDrawing();
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame_.width(), frame_.height());
    state_.setBlending(false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Nothing writes alpha after this clear: the frame, and every picture
    // read back from it, is opaque.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    draws_.clear();
    cameras_.clear();
    scene.forEach<Camera>([&](Camera& c) {
        if (c.enabled()) cameras_.push_back(&c);
    });
    sortByDepth(cameras_);
    // Hidden cameras still get their meshes and textures uploaded, so the
    // frame that first shows them does not stall.
    const size_t firstVisible = firstVisibleCamera(scene);
    for (size_t i = 0; i < cameras_.size(); ++i)
        renderCamera(scene, *cameras_[i], frame_.width(), frame_.height(), i >= firstVisible);

    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    frame_.resolve();
    if (options_.copyToScreen) frame_.copyToScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pacer_.endFrame();
    stats_ = state_.stats();
    if (++frames_ % kPurgeEvery == 0) {
        textures_.purge();
        atlas_.purge();
        meshes_.purge();
        merged_.purge(frames_ - kMergedKeptFor);
    }
}

// The cameras under the topmost one that hides all below it are not drawn.
size_t GlRenderer::firstVisibleCamera(const Scene& scene) const {
    const int w = frame_.width(), h = frame_.height();
    for (size_t i = cameras_.size(); i-- > 1;) {
        const Camera& c = *cameras_[i];
        int vp[4];
        viewportOf(c, w, h, vp);
        const bool fullScreen = vp[0] == 0 && vp[1] == 0 && vp[2] == w && vp[3] == h;
        if (!fullScreen) continue;
        const CameraView cv = cameraView(c, w, h);
        if (hidesCamerasBelow(scene, c, fullScreen, cv.viewProj, textures_, atlas_)) return i;
    }
    return 0;
}

CameraView GlRenderer::cameraView(const Camera& c, int width, int height) const {
    CameraView v;
    v.view = c.viewMatrix();
    v.cameraToWorld = glm::inverse(v.view);
    v.projection = c.projectionMatrix(static_cast<float>(width) / static_cast<float>(height));   // this frame's viewport shape
    v.viewport = Vec2(static_cast<float>(width), static_cast<float>(height));
    v.viewProj = v.projection * v.view;
    return v;
}

void GlRenderer::renderCamera(const Scene& scene, const Camera& camera, int width, int height, bool visible) {
    int vp[4];
    viewportOf(camera, width, height, vp);
    if (vp[2] <= 0 || vp[3] <= 0) return;
    if (!visible) {
        const CameraView cv = cameraView(camera, vp[2], vp[3]);
        collectDrawItems(scene, camera, cv.view, cv.viewProj, items_);
        sortDrawItems(items_);
        buildCommands(items_, cv, commands_);
        upload(commands_);
        return;
    }
    glViewport(vp[0], vp[1], vp[2], vp[3]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp[0], vp[1], vp[2], vp[3]);
    state_.setBlending(false);   // clears need depth writes on
    const Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
        case ClearFlags::Skybox:
        case ClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    const CameraView cv = cameraView(camera, vp[2], vp[3]);
    collectDrawItems(scene, camera, cv.view, cv.viewProj, items_);
    sortDrawItems(items_);
    buildCommands(items_, cv, commands_);
    execute(camera, commands_, cv);
}

bool GlRenderer::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (!hasPixels()) {
        rgba.clear();
        return false;
    }
    return frame_.read(x, y, width, height, rgba);
}

}  // namespace eng
