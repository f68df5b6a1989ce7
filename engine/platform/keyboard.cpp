/*
 * An on-screen keyboard without a screen, driven by calls. ScriptedKeyboard keeps the latest
 * session and passes input on only while that session is active; callers share ownership, so a
 * closed session can still be read.
 */
#include "engine/platform/keyboard.hpp"

namespace eng {
namespace {

class ScriptedSession final : public KeyboardSession {
public:
    explicit ScriptedSession(std::string text) : text_(std::move(text)) {}
    const std::string& text() const override { return text_; }
    bool done() const override { return done_; }
    bool active() const override { return active_; }
    // A finished session cannot be made active again.
    void setActive(bool active) override { active_ = active && !done_; }

    void append(const std::string& utf8) { text_ += utf8; }
    void eraseLast() {
        if (text_.empty()) return;
        // For "é" (bytes C3 A9) the walk goes from A9 back to C3, and both bytes are erased. The
        // at > 0 test stops it at the start of malformed text.
        size_t at = text_.size() - 1;
        // Step back over UTF-8 continuation bytes to the start of the character.
        while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
        text_.erase(at);
    }
    void markDone() {
        done_ = true;
        active_ = false;
    }

private:
    std::string text_;
    bool done_ = false;
    bool active_ = true;
};

class ScriptedKeyboard final : public Keyboard {
public:
    std::shared_ptr<KeyboardSession> open(const std::string& text, bool /*multiline*/) override {
        // Whoever still holds the old session sees it turn inactive, but not done.
        if (session_) session_->setActive(false);
        session_ = std::make_shared<ScriptedSession>(text);
        return session_;
    }
    std::shared_ptr<KeyboardSession> current() const override {
        return open() ? session_ : std::shared_ptr<KeyboardSession>();
    }
    void type(const std::string& utf8) override {
        if (open()) session_->append(utf8);
    }
    void backspace() override {
        if (open()) session_->eraseLast();
    }
    void finish() override {
        if (open()) session_->markDone();
    }

private:
    bool open() const { return session_ && session_->active(); }
    std::shared_ptr<ScriptedSession> session_;
};

}  // namespace

std::unique_ptr<Keyboard> makeScriptedKeyboard() { return std::make_unique<ScriptedKeyboard>(); }

}  // namespace eng
