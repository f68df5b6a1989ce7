/*
 * Builds the log prefix for a component's settings, adding the type only when it is a string, and
 * passes both to JsonFields.
 */
#include "engine/scene/component_fields.hpp"

namespace eng {

JsonFields componentFields(const Json& settings, const LoadContext& ctx) {
    std::string where = ctx.fileName + ": object " + (ctx.object ? ctx.object->path() : std::string("(none)"));
    if (settings.is_object())
        if (auto it = settings.find("type"); it != settings.end() && it->is_string())
            where += ", " + it->get<std::string>();
    return JsonFields(settings, std::move(where));
}

}  // namespace eng
