#pragma once
// The message strip: short texts shown one at a time. A message slides in by
// the strip's animator state "SystemMesage", stays for that animation and
// leaves with it; a message that comes while another shows waits in its own
// sequence, looking again every half second.
//
// Also the game's internet check: can a read stream to a public address be
// opened. The check runs on the main thread and is bounded by the web
// backend's short connect timeout; a failure shows "No Connection!".
//
// The object's first child carries the animator, that child's first child the
// text of the message.
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class TextMesh;
class Web;
}

class SystemMessaging : public eng::ComponentOf<SystemMessaging> {
public:
    static constexpr const char* kTypeName = "SystemMessaging";
    static constexpr const char* kShowingState = "SystemMesage";
    static constexpr const char* kNoConnection = "No Connection!";
    // Answers plain requests with an empty 204.
    static constexpr const char* kCheckAddress = "http://clients3.google.com/generate_204";
    static constexpr double kPollSeconds = 0.5;

    static SystemMessaging* Show;   // the strip of the scene; set at scene start
    eng::TextMesh* systemText = nullptr;
    eng::Animator* systemAnimator = nullptr;

    // Queues `msgText` (starts QueueMessage by name).
    void RegularMessage(const std::string& msgText);
    // True when the check address could be opened; otherwise false, and
    // "No Connection!" is queued on the strip. Never throws.
    static bool CheckForInternetConnection();

    void start() override;
    void onDestroy() override;
    const eng::MethodTable* methods() const override;
    // The dump's "game.SystemMessaging".
    eng::Json dumpState() const;

    // The web the check asks (the world's).
    static void bind(eng::Web* web) { web_ = web; }
    static void reset() {
        Show = nullptr;
        web_ = nullptr;
    }

private:
    static eng::Sequence QueueMessage(SystemMessaging* self, std::string msg);
    bool showing() const;
    static eng::Web* web_;
};
