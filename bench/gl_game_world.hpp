#pragma once
// The shipped game in a world that renders with GL into the current context
// (nothing copied to a window): what the GL benchmarks measure. Needs a GL
// context made first (eng::SdlApp headless).
#include <filesystem>
#include <memory>

#include "app/game_entry.hpp"
#include "engine/core/log.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/world/world.hpp"

inline std::unique_ptr<eng::World> makeGlGameWorld(const std::filesystem::path& content,
                                                   const std::filesystem::path& saveDir) {
    eng::Log::setEcho(false);
    auto fonts = eng::FontLibrary::createDefault(content);
    eng::GlRendererOptions ro;
    ro.fonts = fonts;
    ro.copyToScreen = false;
    eng::Platform p;
    p.renderer = eng::makeGlRenderer(ro);
    p.textMeasurer = eng::makeTextMeasurer(fonts);
    eng::WorldOptions wo;
    wo.contentDir = content;
    wo.saveDir = saveDir;
    auto world = std::make_unique<eng::World>(wo, std::move(p));
    atelier::registerGame(*world);
    world->loadScene(atelier::defaultScene());
    return world;
}
