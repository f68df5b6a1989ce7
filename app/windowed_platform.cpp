/*
 * Fills an eng::Platform from the harness options: a set option picks the fixed clock or synthetic
 * cameras, an unset one the real clock or devices. Fields not assigned here keep their defaults in
 * the returned value.
 */
#include "app/windowed_platform.hpp"

#include <filesystem>

#include "app/memory_override.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/text/font_measurer.hpp"

namespace atelier {

eng::Platform windowedPlatform(const eng::HarnessOptions& o, std::unique_ptr<eng::System> system,
                               std::shared_ptr<eng::FontLibrary> fonts) {
    eng::Platform p;
    if (o.now) p.clock = std::make_unique<eng::FixedClock>(*eng::parseDateTime(*o.now));
    else p.clock = std::make_unique<eng::SystemClock>();
    // An empty saveDir leaves the relative path prefs.json.
    p.prefs = std::make_unique<eng::Prefs>(std::filesystem::path(o.saveDir) / "prefs.json");
    // The system is moved from here, so p.system is the one to use afterwards.
    p.system = withMemory(std::move(system), o.memoryMb);
    p.keyboard = eng::makeScriptedKeyboard();
    p.cameras = o.cameras ? eng::makeSyntheticCameras(*o.cameras) : eng::makeDeviceCameras();
    p.textMeasurer = eng::makeTextMeasurer(std::move(fonts));
    p.audio = eng::Audio::createSdl(o.contentDir);
    return p;
}

}  // namespace atelier
