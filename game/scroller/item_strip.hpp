#pragma once
// What the dressing scene asks of the item strip (HorizontalMultyScroll on
// "scroll_Camera"), found there by typed component lookup, so the scene needs
// neither the strip's class nor calls by method name.
#include "game/scroller/click_action.hpp"

namespace eng {
class GameObject;
}

class ItemStrip {
public:
    virtual ~ItemStrip() = default;
    // The object that slides in with the strip (go_scrollHolder); may be none.
    virtual eng::GameObject* scrollHolder() const = 0;
    // Retracts every tile's buy button.
    virtual void resetBuyRendererInScrolls() = 0;
    // Refills the strip for `sizeOfList` items (the timed sequence "setScroll").
    virtual void startSetScroll(int sizeOfList) = 0;
    virtual bool isSetScrollRunning() const = 0;
    // The tap event, raised with the tapped item's index. It belongs to the
    // strip's class, not to one strip, so it outlives the strip's object.
    virtual ClickEvent& onClicked() = 0;
};
