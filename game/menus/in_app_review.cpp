#include "game/menus/in_app_review.hpp"

#include "engine/platform/system.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"

void InAppReview::StartReview() { startSequence("Review", Review(this)); }

// The platform's review flow asks and launches in one request; on the
// desktop it is only recorded.
eng::Sequence InAppReview::Review(InAppReview* self) {
    eng::worldOf(*self).system().requestReview();
    co_return;
}

const eng::MethodTable* InAppReview::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<InAppReview>().add("StartReview", &InAppReview::StartReview);
    return &table;
}
