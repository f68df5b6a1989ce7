/*
 * Connects the dressing scene to the strip, its tiles and the model view without including their
 * headers. A call either goes by method name through receive or through a hook that another
 * subsystem has set, and both ways end in missing() when the other side is not there. The hooks
 * and the set of logged names are static, so the whole process shares them.
 */
#include "game/scene/scene_links.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/scene/main_class.hpp"

std::function<eng::GameObject*(eng::Component&)> SceneLinks::scrollHolderOf;
std::function<int(std::function<void(int)>)> SceneLinks::addOnClicked;
std::function<void(int)> SceneLinks::removeOnClicked;
std::function<void(eng::Component&, const eng::Vec3&)> SceneLinks::setTarget;
std::function<void(eng::GameObject&, const ItemPtr&)> SceneLinks::showBuyButton;

std::set<std::string, std::less<>> SceneLinks::logged_;

void SceneLinks::reset() { logged_.clear(); }

// insert reports true only for a name not yet in the set, so a call repeated every frame logs a
// single line until reset() empties the set.
void SceneLinks::missing(const std::string& what) {
    if (logged_.insert(what).second) eng::Log::warning(what + ": not available yet");
}

namespace {

// Calls `method` on `target` by name; false (logged once) when it cannot take it.
bool callByName(eng::Component* target, const char* owner, const char* method, const eng::Arg& arg = {}) {
    if (target && target->receive(method, arg)) return true;
    SceneLinks::missing(std::string(owner) + "." + method);
    return false;
}

}  // namespace

int SceneLinks::subscribeOnClicked(MainClass& main) {
    if (!addOnClicked) {
        missing("HorizontalMultyScroll.OnClicked");
        return 0;
    }
    // The controller removes the handler when it is destroyed.
    MainClass* self = &main;
    // The lambda keeps a bare pointer, so the token must be given to unsubscribeOnClicked before
    // the controller is gone. ClickEvent numbers its tokens from 1, which leaves 0 free to mean
    // not subscribed.
    return addOnClicked([self](int index) { self->itemClecked(index); });
}

void SceneLinks::unsubscribeOnClicked(int token) {
    if (token != 0 && removeOnClicked) removeOnClicked(token);
}

eng::GameObject* SceneLinks::go_scrollHolder(eng::Component* scroller) {
    if (!scroller || !scrollHolderOf) {
        missing("HorizontalMultyScroll.go_scrollHolder");
        return nullptr;
    }
    return scrollHolderOf(*scroller);
}

void SceneLinks::resetBuyRendererInScrolls(eng::Component* scroller) {
    callByName(scroller, "HorizontalMultyScroll", "resetBuyRendererInScrolls");
}

bool SceneLinks::setScroll(eng::Component* scroller, int sizeOfList) {
    return callByName(scroller, "HorizontalMultyScroll", "setScroll", sizeOfList);
}

// A null strip counts as not running, and unlike the calls around it this query logs nothing.
bool SceneLinks::isSetScrollRunning(eng::Component* scroller) {
    return scroller && scroller->isSequenceRunning("setScroll");
}

void SceneLinks::RestartToStartValue(eng::Component* rotationScript) {
    callByName(rotationScript, "RotateGirl", "RestartToStartValue");
}

void SceneLinks::Target(eng::Component* rotationScript, const eng::Vec3& target) {
    if (!rotationScript || !setTarget) return missing("RotateGirl.Target");
    setTarget(*rotationScript, target);
}

void SceneLinks::showBuyButtonOn(eng::GameObject* tile, const ItemPtr& item) {
    if (!tile || !showBuyButton) return missing("QuadItem.showBuyButton");
    showBuyButton(*tile, item);
}
