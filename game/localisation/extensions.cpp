/*
 * Looks up one kind of component on an object and passes a null object through as a null result,
 * so callers need a single check on what they get back.
 */
#include "game/localisation/extensions.hpp"

#include "engine/anim/animator.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"

eng::TextMesh* Extensions::TextMesh(const eng::GameObject* x) {
    return x ? x->getComponent<eng::TextMesh>() : nullptr;
}

eng::SpriteRenderer* Extensions::SpriteRenderer(const eng::GameObject* x) {
    return x ? x->getComponent<eng::SpriteRenderer>() : nullptr;
}

eng::Animator* Extensions::Animator(const eng::GameObject* x) {
    return x ? x->getComponent<eng::Animator>() : nullptr;
}
