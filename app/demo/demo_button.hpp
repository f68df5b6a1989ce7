#pragma once
// The demo's button: a tap on its collider plays its clip at once and starts
// the "Rename" sequence, which sets the label's text after `delay` seconds.
// A host message "SetLabel" sets the label's text at once.
//
// Scene file: { "type": "DemoButton", "clip": "press", "label": "Label",
//               "renamedText": "Tapped", "delay": 1 }
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/scene_file.hpp"

namespace atelier::demo {

class DemoButton : public eng::ComponentOf<DemoButton> {
public:
    static constexpr const char* kTypeName = "DemoButton";

    std::string clip = "press";
    eng::GameObject* label = nullptr;   // an object with a TextMesh
    std::string renamedText = "Tapped";
    double delay = 1;

    int taps() const { return taps_; }
    void onTap();
    void SetLabel(const std::string& text);

    void update() override;
    void dump(eng::Json& object) const override;
    const eng::MethodTable* methods() const override;

    static void registerType(eng::ComponentTypes& types);

private:
    bool pointerHitsMe() const;
    int taps_ = 0;
};

}  // namespace atelier::demo
