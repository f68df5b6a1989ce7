// Camera presets of the model layers.
#include "engine/core/log.hpp"
#include "game/catalog/parser.hpp"

eng::Vec3 Parser::getCameraVector(int index) {
    if (!listCameraMove) {
        listCameraMove = std::vector<eng::Vec3>{
            {-6.2499f, 27.5936f, 5.6648f},  {-6.29f, 27.3988f, 5.9632f}, {-6.25f, 26.8283f, 7.027925f},
            {0.0f, 0.1f, 0.0f},             {-6.25f, 27.1168f, 5.8807f}, {-6.32f, 26.452f, 5.6072f},
            {-6.25f, 27.1168f, 5.8807f},    {-6.2499f, 27.5936f, 5.6648f}, {-6.2499f, 27.5936f, 5.6648f},
        };
    }
    if (index < 0 || index >= static_cast<int>(listCameraMove->size())) {
        eng::Log::info("return ZERO");
        return eng::Vec3(0.0f);
    }
    // Handed out 0.1 lower than stored (layer 3's preset then is exactly zero).
    eng::Vec3 v = (*listCameraMove)[index];
    v.y = v.y - 0.1f;
    return v;
}
