#pragma once
// The buy button of a tile ("BUY"): receives the button's animation events.
//   KliknutAnimacijaGotova   -> the tile's (parent's) QuadItem asks for the unlock video
//   SklanjaSeAnimacijaGotova -> the retract clip ended: 0.05 s later the button's
//                               renderer and its text's renderer go off
#include "engine/scene/component.hpp"

class Buy : public eng::ComponentOf<Buy> {
public:
    static constexpr const char* kTypeName = "Buy";
    static constexpr double kHideDelay = 0.05;

    void KliknutAnimacijaGotova();
    void SklanjaSeAnimacijaGotova();

    const eng::MethodTable* methods() const override;

private:
    static eng::Sequence hideAfterRetract(Buy* self);
};
