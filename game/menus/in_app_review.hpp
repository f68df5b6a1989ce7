#pragma once
// The store's in-app review request: one request per call, nothing reported
// back to the game.
#include "engine/scene/component.hpp"

class InAppReview : public eng::ComponentOf<InAppReview> {
public:
    static constexpr const char* kTypeName = "InAppReview";

    void StartReview();
    static eng::Sequence Review(InAppReview* self);
    const eng::MethodTable* methods() const override;
};
