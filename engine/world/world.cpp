/*
 * Builds a running world and drives it frame by frame. The constructor fills empty service slots,
 * creates the scene, the runner and the physics, publishes the services in the scene's context and
 * then runs the reset hooks. Each step() goes to the FrameRunner, which calls back into
 * beginFrame() before the scene's updates and afterLateUpdate() behind them. The hook list and the
 * pointer to the current world are shared by the whole process; everything else belongs to one
 * World.
 */
#include "engine/world/world.hpp"

#include <cmath>

#include "engine/anim/anim_components_io.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/render_components_io.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/tracked_cameras.hpp"

namespace eng {
namespace {

struct ResetHooks {
    std::vector<std::function<void(World&)>> hooks;
    World* current = nullptr;   // the world alive now, if any
};

// A function-local static is built on first use, so addResetHook() also works from another file's
// static initialiser, before main() starts.
ResetHooks& resetHooks() {
    static ResetHooks r;
    return r;
}

// The clock of a world nobody gave one: a fixed, ordinary weekday noon.
constexpr DateTime kTestClockStart{2026, 1, 7, 12, 0, 0};

}  // namespace

// Defaulted here because unique_ptr can only delete a complete type, and the service headers are
// included in this file.
Platform::Platform() = default;
Platform::~Platform() = default;
Platform::Platform(Platform&&) noexcept = default;
Platform& Platform::operator=(Platform&&) noexcept = default;

World::World(WorldOptions options, Platform platform)
    : options_(std::move(options)), platform_(std::move(platform)) {
    Log::clear();
    registerRenderComponents(componentTypes_);
    registerAnimComponents(componentTypes_);
    registerPhysicsComponents(componentTypes_);
    registerAudioComponents(componentTypes_);
    // Must run before provideServices(), which hands out raw pointers to these services. A
    // Resources made here keeps the address of componentTypes_, which is declared before platform_
    // and so is destroyed after it.
    fillPlatform();
    // The loader looks up resources() when a prefab is asked for, not now. Capturing this is sound
    // because a World cannot be copied or moved.
    componentTypes_.setPrefabLoader([this](std::string_view path) { return resources().loadPrefab(path); });
    scene_ = std::make_unique<Scene>();
    runner_ = std::make_unique<FrameRunner>(*scene_, sequences_);
    physics_ = std::make_unique<Physics>(scene_.get());
    provideServices();
    resetHooks().current = this;
    // Hooks run in the order they were added, once the accessors and the scene context are ready
    // for them to use.
    for (auto& hook : resetHooks().hooks) hook(*this);
}

World::~World() {
    // The scene goes first: its components may still talk to the services.
    scene_.reset();
    // A newer world may have taken the slot since; its pointer must survive the end of this one.
    if (resetHooks().current == this) resetHooks().current = nullptr;
}

// Fills only the empty slots, so a backend the caller passed in is kept. Afterwards no slot is
// null, which the accessors rely on.
void World::fillPlatform() {
    auto& p = platform_;
    if (!p.clock) p.clock = std::make_unique<FixedClock>(kTestClockStart);
    if (!p.input) p.input = std::make_unique<InputState>();
    if (!p.prefs) p.prefs = std::make_unique<Prefs>();
    if (!p.resources) p.resources = std::make_unique<Resources>(options_.contentDir, &componentTypes_);
    if (!p.host) p.host = std::make_unique<RecordingHost>();
    if (!p.keyboard) p.keyboard = makeScriptedKeyboard();
    if (!p.cameras) p.cameras = makeSyntheticCameras(1);
    // The wrapper goes around whichever devices are in the slot, the caller's or the synthetic
    // ones. platform_ owns it, while cameras_ is a plain pointer to the same object for the
    // per-frame update.
    auto tracked = std::make_unique<TrackedCameras>(std::move(p.cameras));
    cameras_ = tracked.get();
    p.cameras = std::move(tracked);
    if (!p.web) p.web = makeFixedWeb(false);
    if (!p.system) p.system = makeTestSystem(4096);
    if (!p.renderer) p.renderer = makeNullRenderer();
    if (!p.textMeasurer) p.textMeasurer = std::make_unique<FixedAdvanceMeasurer>();
    if (!p.audio) p.audio = Audio::createNull(options_.contentDir);
}

// Needs a filled platform and an existing scene. The contexts receive raw pointers, so replacing a
// service later would leave them pointing at the old one. Physics is not provided separately;
// components reach it through the World.
void World::provideServices() {
    renderContext_.screenWidth = options_.screenWidth;
    renderContext_.screenHeight = options_.screenHeight;
    renderContext_.measurer = platform_.textMeasurer.get();
    renderContext_.assets = platform_.resources.get();
    renderContext_.seed = options_.seed;
    animContext_.clips = platform_.resources.get();
    SceneContext& c = scene_->context();
    c.provide(this);
    c.provide(&sequences_);
    c.provide(platform_.audio.get());
    c.provide(&renderContext_);
    c.provide(&animContext_);
}

// These accessors dereference without a check, since the constructor has filled every slot.
WallClock& World::clock() { return *platform_.clock; }
InputState& World::input() { return *platform_.input; }
Prefs& World::prefs() { return *platform_.prefs; }
Resources& World::resources() { return *platform_.resources; }
ServiceHost& World::host() { return *platform_.host; }
Keyboard& World::keyboard() { return *platform_.keyboard; }
CameraDevices& World::cameras() { return *platform_.cameras; }
Web& World::web() { return *platform_.web; }
System& World::system() { return *platform_.system; }
Renderer& World::renderer() { return *platform_.renderer; }
TextMeasurer& World::textMeasurer() { return *platform_.textMeasurer; }
Audio& World::audio() { return *platform_.audio; }
Physics& World::physics() { return *physics_; }

// The size is held twice: render() is given the one in options_, components read the one in
// renderContext_. Both must change together.
void World::setScreenSize(int width, int height) {
    options_.screenWidth = width;
    options_.screenHeight = height;
    renderContext_.screenWidth = width;
    renderContext_.screenHeight = height;
}

void World::step(float dt) { runner_->step(dt, this); }

// The clock, input and cameras are brought up to date first, so a method called by a host message
// already sees this frame's state.
void World::beginFrame(const FrameTime& time) {
    advanceClock(time.deltaTime);
    input().beginFrame();
    cameras_->update(time.time);
    deliverHostMessages();
}

// Rendering comes last, so the picture shows this frame's poses and particles and whatever poll()
// has just delivered.
void World::afterLateUpdate(const FrameTime& time) {
    sampleAnimations(*scene_, time.deltaTime);
    simulateParticles(*scene_, time.deltaTime);
    resources().poll();
    audio().update(time.deltaTime);
    renderer().render(*scene_, options_.screenWidth, options_.screenHeight);
}

// The clock moves in whole seconds of game time: adding 1/60 s to a clock
// that counts seconds since 1970 in a double drifts behind after a while,
// while whole seconds add exactly. The clock shows whole seconds anyway.
void World::advanceClock(float dt) {
    clockCarry_ += dt;
    // The small addend absorbs rounding: a carry of 0.9999999995 counts as a full second and
    // leaves -0.0000000005 for the next one. With dt = 2.5 and no carry, whole is 2 and 0.5 stays
    // behind.
    double whole = std::floor(clockCarry_ + 1e-9);
    if (whole < 1) return;
    clockCarry_ -= whole;
    clock().advance(whole);
}

void World::deliverHostMessages() {
    for (auto& m : host().takePending()) {
        // Looked up per message, so a handler run earlier in this loop can change which object a
        // later message finds.
        GameObject* target = scene_->find(m.object);
        if (!target) {
            Log::warning("host message " + m.method + " to " + m.object +
                         ": no active object of that name; the message is dropped");
            continue;
        }
        if (!target->sendMessage(m.method, Arg(m.arg)))
            Log::warning("host message " + m.method + " to " + m.object +
                         ": no component has that method; the message is dropped");
    }
}

void World::pause() {
    if (paused_) return;
    // Set before the scene is told, so an onPause() that calls pause() again returns at once.
    // resume() works the same way.
    paused_ = true;
    scene_->pause();
}

void World::resume() {
    if (!paused_) return;
    paused_ = false;
    scene_->resume();
}

std::vector<GameObject*> World::loadScene(const std::string& path) {
    // The path must be relative: joined with an absolute one, operator/ would drop contentDir.
    auto file = options_.contentDir / path;
    auto text = readFile(file);
    if (!text) {
        Log::error("scene " + file.string() + " cannot be read; nothing is loaded");
        return {};
    }
    auto roots = loadSceneText(*text, path, *scene_, componentTypes_);
    // Waking waits until the whole file is built, so a component waking up can find objects that
    // stand later in it.
    scene_->awakePending();
    return roots;
}

// The functions run in the order they were added and write into one shared object, so each needs
// keys of its own.
void World::dumpGame(Json& game) const {
    for (const auto& d : gameDumps_) d(game);
}

void World::addResetHook(std::function<void(World&)> hook) {
    auto& r = resetHooks();
    // Called before the move below, which may leave the local function empty. A hook that throws
    // here is not registered.
    if (r.current) hook(*r.current);
    r.hooks.push_back(std::move(hook));
}

}  // namespace eng
