/*
 * Gives the animation tests a component that records which events reached it, and two ways to
 * build clips from JSON text. A clip finds the recorder's methods by name through its method
 * table. Each call ends as text in one list, in the order of firing, and an optional callback lets
 * a test act in the middle of an event.
 */
#pragma once
// Shared pieces of the animation tests: an event recorder and clip helpers.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {

// Receives animation events by name and writes "Name" or "Name:arg".
class EventLog : public ComponentOf<EventLog> {
public:
    static constexpr const char* kTypeName = "EventLog";
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;

    void Start() { record("Start"); }
    void Mid() { record("Mid"); }
    void End() { record("End"); }
    void WithArg(const std::string& a) { record("WithArg:" + a); }

    const MethodTable* methods() const override {
        // One table serves all the logs; its names must match the "function" texts in the clips.
        static const MethodTable table = MethodTable::of<EventLog>()
                                             .add("Start", &EventLog::Start)
                                             .add("Mid", &EventLog::Mid)
                                             .add("End", &EventLog::End)
                                             .add("WithArg", &EventLog::WithArg);
        return &table;
    }

private:
    void record(const std::string& s) {
        calls.push_back(s);
        // The text is stored first, so a callback that looks at calls already finds this event.
        if (onCall) onCall(s);
    }
};

inline AnimationClipPtr clipFrom(const char* json) {
    auto clip = AnimationClip::fromJson(Json::parse(json), "test");
    return clip;
}

// 1 second, position.y 0 → 1, events Start at 0, Mid at 0.5, End at 1.
inline AnimationClipPtr slideClip(const char* name = "slide", const char* wrap = "once") {
    Json j = Json::parse(R"({ "length": 1,
        "curves": [ { "property": "position.y", "keys": [[0, 0], [1, 1]] } ],
        "events": [ { "time": 0, "function": "Start" }, { "time": 0.5, "function": "Mid" },
                    { "time": 1, "function": "End" } ] })");
    // Both are set before the clip is read, as fromJson takes them from the same object.
    j["name"] = name;
    j["wrap"] = wrap;
    return AnimationClip::fromJson(j, "test");
}

}  // namespace eng::test
