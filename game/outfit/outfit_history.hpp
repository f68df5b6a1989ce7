#pragma once
// The outfit's undo history for one run: the outfits in the order they were
// worn and where the player stands among them. Every change is one step;
// undo and redo move along the steps; a change after an undo drops the steps
// ahead. At most kMaxSteps steps are kept: the oldest goes first.
#include <cstddef>
#include <vector>

#include "game/outfit/outfit_state.hpp"

class OutfitHistory {
public:
    static constexpr size_t kMaxSteps = 100;

    // Starts over from `outfit` with no steps.
    void reset(OutfitState outfit);
    bool started() const { return !outfits_.empty(); }
    // A change to `outfit`: one new step (ignored before reset()).
    void commit(OutfitState outfit);
    // The outfit to go back to / forward to, and the position moved there;
    // nullptr (nothing moved) when there is none.
    // The outfit at the current position, as it turned out once worn.
    void amendCurrent(OutfitState outfit);
    const OutfitState* undo();
    const OutfitState* redo();
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < outfits_.size(); }
    // The outfit at the current position (nullptr before reset()).
    const OutfitState* current() const { return started() ? &outfits_[position_] : nullptr; }
    // Steps kept (outfits after the first one) and how many of them are behind.
    size_t steps() const { return outfits_.empty() ? 0 : outfits_.size() - 1; }
    size_t position() const { return position_; }

private:
    std::vector<OutfitState> outfits_;
    size_t position_ = 0;
};
