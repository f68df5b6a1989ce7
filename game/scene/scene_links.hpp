#pragma once
// How the dressing scene reaches the item strip (HorizontalMultyScroll on
// "scroll_Camera"), its tiles (QuadItem) and the model view (RotateGirl on
// "Main Camera2"), which live in their own subsystems.
//
// Calls without a value go by method name through the component's method
// table ("RestartToStartValue", "resetBuyRendererInScrolls", and "setScroll"
// with the item count, which starts the sequence of that name). What needs
// a typed value (the strip's holder, the camera target, the tap event, the
// tile's buy button) goes through the hooks below, which those subsystems set
// when they register; until then each call logs once and does nothing.
#include <functional>
#include <set>
#include <string>

#include "engine/core/math.hpp"
#include "game/catalog/struct_item.hpp"

namespace eng {
class Component;
class GameObject;
}
class MainClass;

struct SceneLinks {
    static std::function<eng::GameObject*(eng::Component&)> scrollHolderOf;
    // Adds a tap handler and answers a token that removes it again.
    static std::function<int(std::function<void(int)>)> addOnClicked;
    static std::function<void(int)> removeOnClicked;
    static std::function<void(eng::Component&, const eng::Vec3&)> setTarget;
    static std::function<void(eng::GameObject&, const ItemPtr&)> showBuyButton;

    // The controller's itemClecked as a tap handler; 0 when not subscribed.
    static int subscribeOnClicked(MainClass& main);
    static void unsubscribeOnClicked(int token);
    static eng::GameObject* go_scrollHolder(eng::Component* scroller);
    static void resetBuyRendererInScrolls(eng::Component* scroller);
    // Starts "setScroll"; false when the strip cannot take it.
    static bool setScroll(eng::Component* scroller, int sizeOfList);
    static bool isSetScrollRunning(eng::Component* scroller);
    static void RestartToStartValue(eng::Component* rotationScript);
    static void Target(eng::Component* rotationScript, const eng::Vec3& target);
    static void showBuyButtonOn(eng::GameObject* tile, const ItemPtr& item);

    // Forgets which missing links were logged (a new world); the hooks stay.
    static void reset();
    static void missing(const std::string& what);

private:
    static std::set<std::string, std::less<>> logged_;
};
