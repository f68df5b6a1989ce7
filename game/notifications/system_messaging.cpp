/*
 * Shows messages on one strip, taking the animator's current state as the sign that a message is
 * still on. RegularMessage() starts a waiting sequence for its text, and
 * CheckForInternetConnection() reports a failed check through the same path. A strip's start()
 * must have run before the static check has one to speak through.
 */
#include "game/notifications/system_messaging.hpp"

#include <exception>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "game/localisation/text_mesh_extensions.hpp"

SystemMessaging* SystemMessaging::Show = nullptr;
eng::Web* SystemMessaging::web_ = nullptr;

void SystemMessaging::start() {
    Show = this;
    eng::GameObject* strip = gameObject().child(0);
    eng::GameObject* text = strip ? strip->child(0) : nullptr;
    systemAnimator = strip ? strip->getComponent<eng::Animator>() : nullptr;
    systemText = text ? text->getComponent<eng::TextMesh>() : nullptr;
    if (!systemAnimator || !systemText)
        eng::Log::error("SystemMessaging: the strip needs an Animator on its first child and a TextMesh on that "
                        "child's first child; messages are not shown");
}

void SystemMessaging::onDestroy() {
    // Another strip may have started since and taken over Show; that pointer must survive this
    // one's end.
    if (Show == this) Show = nullptr;
}

bool SystemMessaging::showing() const { return systemAnimator && systemAnimator->currentStateName() == kShowingState; }

void SystemMessaging::RegularMessage(const std::string& msgText) {
    startSequence("QueueMessage", QueueMessage(this, msgText));
}

// The text is taken by value because the wait can outlast the caller's string.
eng::Sequence SystemMessaging::QueueMessage(SystemMessaging* self, std::string msg) {
    while (self->showing()) co_await eng::seconds(kPollSeconds);
    // Without an animator showing() is false at once, so an incomplete strip arrives here without
    // waiting and drops the message.
    if (!self->systemAnimator || !self->systemText) co_return;
    self->systemAnimator->play(kShowingState);
    self->systemText->text = msg;
    TextMeshExtensions::AdjustFontSize(*self->systemText, false, true);
    co_await eng::nextFrame();
}

bool SystemMessaging::CheckForInternetConnection() {
    // Stays false when no web is bound or the request throws, so both count as offline.
    bool reached = false;
    try {
        reached = web_ && web_->canReach(kCheckAddress);
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("SystemMessaging: the internet check failed: ") + e.what());
    }
    if (reached) return true;
    if (Show) Show->RegularMessage(kNoConnection);
    else eng::Log::warning("SystemMessaging: offline, and no message strip to say \"No Connection!\"");
    return false;
}

const eng::MethodTable* SystemMessaging::methods() const {
    static const eng::MethodTable table =
        eng::MethodTable::of<SystemMessaging>().add("RegularMessage", &SystemMessaging::RegularMessage);
    return &table;
}

eng::Json SystemMessaging::dumpState() const {
    return eng::Json{{"systemText", systemText ? eng::Json(systemText->text) : eng::Json(nullptr)},
                     {"systemAnimator", systemAnimator ? eng::Json(systemAnimator->currentStateName()) : eng::Json(nullptr)}};
}
