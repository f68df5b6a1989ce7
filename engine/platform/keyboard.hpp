#pragma once
// The on-screen keyboard. open() shows it with a starting text; the player's
// typing changes text(); done() turns true when the player finishes.
#include <memory>
#include <string>

namespace eng {

class KeyboardSession {
public:
    virtual ~KeyboardSession() = default;
    virtual const std::string& text() const = 0;
    virtual bool done() const = 0;
    virtual bool active() const = 0;
    virtual void setActive(bool active) = 0;   // false closes it
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Opens the keyboard; the previous session, if any, is closed.
    virtual std::shared_ptr<KeyboardSession> open(const std::string& text, bool multiline) = 0;
    // The open session, or none.
    virtual std::shared_ptr<KeyboardSession> current() const = 0;
    // Input from the player (SDL text input, or the harness's "text"/"keyboard done").
    virtual void type(const std::string& utf8) = 0;
    virtual void backspace() = 0;
    virtual void finish() = 0;
};

// A keyboard driven entirely by type()/finish(): tests, the harness and the desktop.
// type() and backspace() (one UTF-8 character) change the open session's text;
// finish() marks it done and closes it (done() true, active() false, current()
// none). With no open session they do nothing. A closed session keeps its text.
std::unique_ptr<Keyboard> makeScriptedKeyboard();

}  // namespace eng
