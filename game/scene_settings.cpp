/*
 * Turns object paths in a component's settings into pointers, which callbacks store through the
 * given slot or list.
 */
#include "game/scene_settings.hpp"

#include <string>

#include "engine/scene/component_fields.hpp"

namespace Game {

void readObject(const eng::Json& settings, const char* key, eng::LoadContext& ctx, eng::GameObject** slot) {
    if (std::string path; eng::componentFields(settings, ctx).read(key, path))
        ctx.resolve(path, [slot](eng::GameObject* o) { *slot = o; });
}

void readObjects(const eng::Json& settings, const char* key, eng::LoadContext& ctx,
                 std::vector<eng::GameObject*>* list) {
    const eng::JsonFields f = eng::componentFields(settings, ctx);
    if (!f.has(key)) return;
    const eng::Json& paths = f.at(key);
    if (!paths.is_array()) return f.fault(key, "is not a list of object paths");
    // The list gets its full size before any callback is registered, because each callback writes
    // by index through the list pointer. The list must therefore stay alive and keep its size
    // until the paths are resolved.
    list->assign(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i) {
        if (std::string path; eng::jsonTo(paths[i], path))
            ctx.resolve(path, [list, i](eng::GameObject* o) { (*list)[i] = o; });
        else
            f.fault(key, "entry " + std::to_string(i) + " is not an object path", "that entry left empty");
    }
}

}  // namespace Game
