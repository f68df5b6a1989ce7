#pragma once
// The settings of the component being read from a scene or prefab file, as
// JSON fields whose log lines name the file, the object and the component
// type ("t.json: object Room/Cam, Camera: ...").
#include "engine/core/json_read.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

JsonFields componentFields(const Json& settings, const LoadContext& ctx);

}  // namespace eng
