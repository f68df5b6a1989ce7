/*
 * Keeps a flat list of one-shot callbacks keyed by owner and name, and runs those whose time has
 * come. The key need not be unique, so a cancel drops each match. Callbacks may add or cancel
 * entries while the list is being worked through, so runDue() picks ids first and looks each one
 * up again.
 */
#include "engine/sequence/delayed_calls.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/sequence/sequence_state.hpp"

namespace eng {

void DelayedCalls::add(const void* owner, std::string name, double dueTime, int64_t frame,
                       std::function<void()> call) {
    if (!call) return;
    calls_.push_back({nextId_++, owner, std::move(name), dueTime, frame, std::move(call)});
}

void DelayedCalls::cancel(const void* owner, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void DelayedCalls::cancelAll(const void* owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

bool DelayedCalls::pending(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void DelayedCalls::runDue(double time, int64_t frame) {
    std::vector<std::pair<double, uint64_t>> due;
    // A call added in frame 5 with no delay first qualifies in frame 6.
    for (auto& c : calls_)
        if (c.frame < frame && c.due <= time + kTimeSlack) due.emplace_back(c.due, c.id);
    // Pairs sort by due time, then by id, so equal due times run in the order they were added.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const uint64_t id = entry.second;
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end()) continue;   // cancelled by an earlier call
        // Moved out and erased before it runs: the callback may grow calls_ or add itself again
        // under the same name.
        Call c = std::move(*it);
        calls_.erase(it);
        try {
            c.call();
        } catch (const std::exception& e) {
            Log::error("Delayed call " + c.name + " failed: " + e.what());
        } catch (...) {
            Log::error("Delayed call " + c.name + " failed: unknown exception");
        }
    }
}

}  // namespace eng
