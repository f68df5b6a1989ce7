#pragma once
// The reset-button group: when its clip "Reset idugmici izlaze" plays
// backwards (the buttons retract), the clip's event hides the group.
#include "engine/scene/component.hpp"

class ResetDugmici : public eng::ComponentOf<ResetDugmici> {
public:
    static constexpr const char* kTypeName = "ResetDugmici";

    void DisableResetButton();
    const eng::MethodTable* methods() const override;

private:
    static eng::Sequence HideSoon(ResetDugmici* self);
};
