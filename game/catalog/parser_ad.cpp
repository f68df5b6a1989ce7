// Named ad actions, forwarded to the service bridge.
#include "engine/core/log.hpp"
#include "game/catalog/parser.hpp"
#include "game/services/korvalen_cms.hpp"
#include "game/services/native_plugin.hpp"

void Parser::ShowAd(const std::string& akcija) {
    if (KorvalenCMS* bridge = KorvalenCMS::Instance()) {
        bridge->StartCMSAction(akcija);
        return;
    }
    // No bridge in the scene: the action cannot reach the plug-in.
    eng::Log::error(NativePlugin::kFailure);
}
