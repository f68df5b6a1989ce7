// HorizontalMultyScroll: the frame step (input, spring-back, momentum, recycling).
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/input/input.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"
#include "game/scroller/quad_item.hpp"
#include "game/view/rotate_girl.hpp"

namespace {

// In C++, % keeps the sign of the dividend, so a slot below zero needs the second step: wrap(-1,
// 5) is (-1 + 5) % 5 = 4, the last slot. The size must be positive, which recyclePhase() checks
// first.
int wrap(int value, int size) { return ((value % size) + size) % size; }

}  // namespace

// Spring-back runs before momentum because it clears the force when it acts, so the two cannot
// pull against each other in one frame. Tiles are recycled only when momentumPhase() returns true,
// so a pointer still resting on the pressed tile leaves them in place.
void HorizontalMultyScroll::update() {
    followScreen();
    inputPhase();
    springBackPhase();
    if (!momentumPhase()) return;
    recyclePhase();
}

void HorizontalMultyScroll::inputPhase() {
    const eng::Vec3 pointer = Input::mousePosition;
    const float p = isVertical ? pointer.y : pointer.x;
    if (Input::GetMouseButtonDown(0)) pressed(p, RaycastFunct(pointer));
    else if (Input::GetMouseButtonUp(0)) released(RaycastFunct(pointer));
    else if (Input::GetMouseButton(0)) held(p, RaycastFunct(pointer));
}

void HorizontalMultyScroll::pressed(float p, const std::string& hit) {
    isClickedUp = false;
    StartY = StartHelp = p;
    clickedOn = hit;
    if (hit.empty()) return;
    isClicked = true;
    isClickedScroll = true;
}

void HorizontalMultyScroll::released(const std::string& hit) {
    StartY = 0;
    if (isClickedScroll) {
        isClickedScroll = false;
        isClickedUp = true;
    }
    if (hit.empty() || hit != clickedOn) return;
    eng::GameObject* tile = gameObject().scene().find(clickedOn);
    auto* quad = tile ? tile->getComponent<QuadItem>() : nullptr;
    if (quad) OnClicked.raise(quad->Index());
    else eng::Log::error("HorizontalMultyScroll: \"" + clickedOn + "\" has no QuadItem; the tap is dropped");
    isClicked = false;
}

void HorizontalMultyScroll::held(float p, const std::string& hit) {
    if (!hit.empty() && isClickedScroll) RotateGirl::isRotateDoll = false;
    // Until the pointer has moved, StartY equals StartHelp and the force is kept at 0. Press at
    // 100 and move to 90: the force becomes -10 / aspectRatio and StartY 90. If the pointer then
    // rests at 90, the test fails and the last force stays, to decay in momentumPhase().
    if (p != StartY || StartY == StartHelp) {
        force = (p - StartY) / aspectRatio;
        StartY = p;
    }
    if (!hit.empty() && hit == clickedOn) {
        isClicked = true;
        return;
    }
    // Leaving the pressed tile turns the tap into a drag. Once clickedOn is empty no later hit can
    // match it, so returning to the tile neither stops the movement nor counts as a tap on
    // release.
    isClicked = false;
    clickedOn.clear();
    resetBuyRendererInScrolls();
}

void HorizontalMultyScroll::springBackPhase() {
    if (isClickedScroll) return;
    const float off = offset();
    float target = 0;
    bool has = false;
    if (!isVertical) {
        if (off < minOffset) target = minOffset, has = true;
        else if (off > maxOffset) target = maxOffset, has = true;
    } else {
        // The vertical limits are mirrored: minOffset is the upper end and maxOffset the lower, as
        // tiles are laid out downwards.
        if (off > minOffset && off - minOffset > 0.001f) target = minOffset, has = true;
        else if (off < maxOffset) target = maxOffset, has = true;
    }
    if (!has) return;
    moveAlongAxis((target - off) * eng::worldOf(*this).time().deltaTime * kSpringRate);
    force = 0;
}

bool HorizontalMultyScroll::momentumPhase() {
    if (force > -kRestForce && force < kRestForce) return false;
    if (isClicked) return false;
    if (!isClickedScroll && !isClickedUp) return false;
    const float off = offset();
    if (!isVertical) {
        const float d = force * forcePower;
        // The strip may coast less than endOffset past either limit. A step that would go further
        // is dropped, but the method still returns true, so recycling continues.
        if (off - d > minOffset - endOffset && off - d < maxOffset + endOffset) {
            moveAlongAxis(-d);
            force *= kDecay;
        }
        return true;
    }
    const float d = force * forcePower * eng::worldOf(*this).time().deltaTime;
    if (off - d > maxOffset - endOffset && off - d < minOffset + endOffset) {
        moveAlongAxis(-d);
        force *= kDecay;
    }
    return true;
}

void HorizontalMultyScroll::moveAlongAxis(float d) {
    eng::GameObject& self = gameObject();
    const eng::Vec3 axis = isVertical ? eng::Vec3(0, 1, 0) : eng::Vec3(1, 0, 0);
    self.setLocalPosition(self.localPosition() + self.localRotation() * (axis * d));
}

void HorizontalMultyScroll::recyclePhase() {
    if (sizePoolOfScroll <= 0) return;
    // currentIndex changes by one column per call, so after a fast move it catches up with h over
    // several frames.
    const int h = columnAt(offset());
    const int k = currentIndex;
    if ((h == 0 || h == 1) && k <= h) return;
    if (k < h) recycleForward(k);
    else if (k > h) recycleBackward(k);
}

// Moves the tile that fell behind to the far end of its row. With a pool of 5 and k = 1, slot 0
// goes one step past slot 4 and takes column 5, which is item 5 in a single row, or item 11 in row
// 1 of 2.
void HorizontalMultyScroll::recycleForward(int k) {
    const int P = sizePoolOfScroll;
    currentIndex = k + 1;
    const int s = wrap(k - 1, P);
    const int column = P + k - 1;
    if (column >= numberOfItem) return;
    for (auto& row : listScrollsData) {
        if (static_cast<int>(row.listScrollItems.size()) < P) continue;
        eng::GameObject* T = row.listScrollItems[s];
        const eng::Vec3 a = row.listScrollItems[wrap(s - 1, P)]->localPosition();
        const eng::Vec3 t = T->localPosition();
        T->setLocalPosition(isVertical ? eng::Vec3(t.x, a.y - step(), t.z) : eng::Vec3(a.x + step(), t.y, t.z));
        const int index = row.indexOf(column);
        // The last column may be only partly filled: with two rows and 11 items, column 5 holds
        // item 10 but no item 11. The hidden tile has still been moved, because the next slot
        // takes its position from it.
        if (index >= itemCount_) {
            T->setActive(false);
            continue;
        }
        if (auto* quad = T->getComponent<QuadItem>()) quad->setIndex(index);
    }
}

void HorizontalMultyScroll::recycleBackward(int k) {
    const int P = sizePoolOfScroll;
    const int a = k - 1;
    currentIndex = a;
    if (a < 1) return;
    const int s = wrap(a - 1, P);
    for (auto& row : listScrollsData) {
        if (static_cast<int>(row.listScrollItems.size()) < P) continue;
        eng::GameObject* T = row.listScrollItems[s];
        const eng::Vec3 b = row.listScrollItems[wrap(a, P)]->localPosition();
        const eng::Vec3 t = T->localPosition();
        T->setLocalPosition(isVertical ? eng::Vec3(t.x, b.y + step(), t.z) : eng::Vec3(b.x - step(), t.y, t.z));
        const int index = row.indexOf(a - 1);
        if (index >= itemCount_) {
            T->setActive(false);
            continue;
        }
        if (auto* quad = T->getComponent<QuadItem>()) quad->setIndex(index);
        // recycleForward() may have hidden this tile past the end of the list, so it has to be
        // shown again.
        T->setActive(true);
    }
}
