// MainClass: the caption — the on-screen keyboard and the wrapped caption text.
#include "engine/platform/keyboard.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/photo/word_wrap.hpp"
#include "game/scene/main_class.hpp"

void MainClass::ShowTastature() {
    // Single line, opened on the current caption. (On the desktop the app's
    // overlay shows the edit line while the window's keys type into it.)
    keyBoard = eng::worldOf(*this).keyboard().open(keyboardText, false);
}

void MainClass::PostaviText() {
    eng::GameObject* holder = postText && postText->childCount() > 0 ? postText->child(0) : nullptr;
    auto* text = holder ? holder->getComponent<eng::TextMesh>() : nullptr;
    if (!text) return logOnce("MainClass: the caption panel has no text on its first child");
    text->text = WrapKeyboardText(keyboardText, text, kCaptionHalfWidth);
}

std::string MainClass::WrapKeyboardText(const std::string& text, eng::TextMesh* texmesh, float bound) {
    if (!texmesh) return text;
    return WordWrap::wrap(text, bound, [texmesh](const std::string& line) {
        texmesh->text = line;
        return texmesh->worldSize().x / 2;
    });
}
