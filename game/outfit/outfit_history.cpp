/*
 * Keeps the outfits in one vector with an index to the current one; the pointers undo() and redo()
 * return point into it, so they hold only until the next commit() or reset().
 */
#include "game/outfit/outfit_history.hpp"

void OutfitHistory::reset(OutfitState outfit) {
    outfits_.clear();
    outfits_.push_back(std::move(outfit));
    position_ = 0;
}

void OutfitHistory::commit(OutfitState outfit) {
    if (!started()) return;
    // With 5 outfits and position 2, three stay and the new one becomes position 3.
    outfits_.resize(position_ + 1);
    outfits_.push_back(std::move(outfit));
    if (outfits_.size() > kMaxSteps + 1) outfits_.erase(outfits_.begin());
    position_ = outfits_.size() - 1;
}

const OutfitState* OutfitHistory::undo() {
    if (!canUndo()) return nullptr;
    return &outfits_[--position_];
}

const OutfitState* OutfitHistory::redo() {
    if (!canRedo()) return nullptr;
    return &outfits_[++position_];
}

void OutfitHistory::amendCurrent(OutfitState outfit) {
    if (started()) outfits_[position_] = std::move(outfit);
}
