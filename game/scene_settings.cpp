#include "game/scene_settings.hpp"

#include <string>

#include "engine/scene/scene_file.hpp"

namespace Game {

void readObject(const eng::Json& settings, const char* key, eng::LoadContext& ctx, eng::GameObject** slot) {
    if (!settings.contains(key) || !settings[key].is_string()) return;
    ctx.resolve(settings[key].get<std::string>(), [slot](eng::GameObject* o) { *slot = o; });
}

void readObjects(const eng::Json& settings, const char* key, eng::LoadContext& ctx,
                 std::vector<eng::GameObject*>* list) {
    if (!settings.contains(key) || !settings[key].is_array()) return;
    const auto& paths = settings[key];
    list->assign(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].is_string())
            ctx.resolve(paths[i].get<std::string>(), [list, i](eng::GameObject* o) { (*list)[i] = o; });
}

}  // namespace Game
