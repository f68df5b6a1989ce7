#pragma once
// The world: one scene, the platform services it runs on, and the frame loop.
//
// step(dt) runs the scene's FrameRunner (frame order in
// engine/scene/frame_runner.hpp) with the world's stages:
//   at the frame's beginning: the wall clock follows the frame time; input
//   refresh (raw device state for this frame); open camera streams fetch
//   their newest picture; host messages queued since the last frame are
//   delivered
//   after lateUpdate(): animation sampling and its events (clips, then
//   animators); particle emitters; resources deliver finished asynchronous
//   loads; audio advances; render (the null renderer draws nothing but keeps
//   zero statistics)
//
// Host messages go to the object that a scene-wide find of their object name
// gives (active objects only) through GameObject::sendMessage; an unknown
// object or method is logged, one line per message.
//
// The scene's context (SceneContext) holds, for its components: this World,
// the SequenceScheduler, the Audio, the RenderContext (screen size,
// measurer, resources as RenderAssets, seed) and the AnimContext (resources
// as ClipSource). Game code reaches the World through worldOf()
// (engine/world/world_of.hpp).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/anim_context.hpp"
#include "engine/core/json.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/frame_runner.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/sequence/scheduler.hpp"

namespace eng {

class WallClock;
class InputState;
class Prefs;
class Resources;
class ServiceHost;
class Keyboard;
class CameraDevices;
class Web;
class System;
class Renderer;
class TextMeasurer;
class Audio;
class Physics;
class TrackedCameras;

// The services a world runs on; the app or a test fills them (real or test
// backends). Null entries get a test backend.
struct Platform {
    // Out of line, so a Platform can be made and passed with the services'
    // headers included only where they are filled.
    Platform();
    ~Platform();
    Platform(Platform&&) noexcept;
    Platform& operator=(Platform&&) noexcept;

    std::unique_ptr<WallClock> clock;
    std::unique_ptr<InputState> input;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<ServiceHost> host;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<CameraDevices> cameras;
    std::unique_ptr<Web> web;
    std::unique_ptr<System> system;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextMeasurer> textMeasurer;
    std::unique_ptr<Audio> audio;
};

struct WorldOptions {
    std::filesystem::path contentDir;   // read-only data folder
    std::filesystem::path saveDir;      // writable data folder
    int screenWidth = 1280;
    int screenHeight = 720;
    uint32_t seed = 1;
};

class World : private FrameStages {
public:
    World(WorldOptions options, Platform platform);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldOptions& options() const { return options_; }
    Scene& scene() { return *scene_; }
    SequenceScheduler& sequences() { return sequences_; }
    const FrameTime& time() const { return runner_->time(); }

    WallClock& clock();
    InputState& input();
    Prefs& prefs();
    Resources& resources();
    ServiceHost& host();
    Keyboard& keyboard();
    CameraDevices& cameras();
    Web& web();
    System& system();
    Renderer& renderer();
    TextMeasurer& textMeasurer();
    Audio& audio();
    Physics& physics();
    // Readers of the component types scene and prefab files may name; the
    // engine's own are registered, the game adds its classes.
    ComponentTypes& componentTypes() { return componentTypes_; }

    // Reads the scene file at `path` (relative to the content folder,
    // extension included) into the scene as new roots, then wakes the new
    // components. Prefab references load through resources(). Returns the new
    // roots; empty (logged) when the file is missing or unreadable.
    std::vector<GameObject*> loadScene(const std::string& path);

    // The game's part of the state dump: each function adds its classes'
    // state to the "game" object (e.g. game["Parser"] = {...}).
    void addGameDump(std::function<void(Json& game)> dumper) { gameDumps_.push_back(std::move(dumper)); }
    void dumpGame(Json& game) const;

    int screenWidth() const { return options_.screenWidth; }
    int screenHeight() const { return options_.screenHeight; }
    void setScreenSize(int width, int height);
    bool paused() const { return paused_; }

    // Runs one frame (order above).
    void step(float dt);
    // onPause()/onResume() of every component, once per change. Frames keep
    // stepping while paused when the caller steps them.
    void pause();
    void resume();

    // Functions that reset process-wide state (the game's static classes);
    // run now (on the world that exists, if any) and again by every World
    // created afterwards, right after its services are set up.
    static void addResetHook(std::function<void(World&)> hook);

private:
    void fillPlatform();
    void provideServices();
    void beginFrame(const FrameTime& time) override;
    void afterLateUpdate(const FrameTime& time) override;
    void deliverHostMessages();
    void advanceClock(float dt);

    WorldOptions options_;
    ComponentTypes componentTypes_;
    Platform platform_;
    std::unique_ptr<Physics> physics_;
    TrackedCameras* cameras_ = nullptr;   // platform_.cameras, wrapped
    SequenceScheduler sequences_;
    RenderContext renderContext_;
    AnimContext animContext_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<FrameRunner> runner_;
    bool paused_ = false;
    double clockCarry_ = 0;   // game time not yet passed to the wall clock
    std::vector<std::function<void(Json&)>> gameDumps_;
};

}  // namespace eng
