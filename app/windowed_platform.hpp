#pragma once
// What a windowed game's platform is made of on the desktop and in the
// browser alike: the clock (--now), the preferences in the save folder, the
// system (with --memory-mb), the scripted keyboard, the cameras (--cameras
// or the devices), the text measurer over `fonts` and the audio. The caller
// adds its own service host and web.
#include <memory>

#include "engine/harness/options.hpp"
#include "engine/platform/system.hpp"
#include "engine/text/font_library.hpp"
#include "engine/world/world.hpp"

namespace atelier {

eng::Platform windowedPlatform(const eng::HarnessOptions& o, std::unique_ptr<eng::System> system,
                               std::shared_ptr<eng::FontLibrary> fonts);

}  // namespace atelier
