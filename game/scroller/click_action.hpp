#pragma once
// The tap event of the item strip: a process-wide list of handlers, each
// called with the index of the tapped item. Handlers may be added and removed
// at any time, also from inside a handler (the raise works on a copy).
#include <functional>
#include <utility>
#include <vector>

using ClickAction = std::function<void(int index)>;

class ClickEvent {
public:
    using Token = int;

    // Adds a handler; the token removes it again.
    Token add(ClickAction handler) {
        handlers_.push_back({next_, std::move(handler)});
        return next_++;
    }
    void remove(Token token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == token) {
                handlers_.erase(it);
                return;
            }
    }
    // Calls every handler in the order added; nothing when there is none.
    void raise(int index) const {
        const auto copy = handlers_;
        for (const auto& h : copy)
            if (h.second) h.second(index);
    }
    bool empty() const { return handlers_.empty(); }
    int count() const { return static_cast<int>(handlers_.size()); }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Token, ClickAction>> handlers_;
    Token next_ = 1;
};
