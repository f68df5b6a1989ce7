/*
 * Exercises a keyboard that is driven by calls instead of a player. At most one session is open at
 * a time; typing and backspace edit that session, and do nothing when there is none. A session
 * ends by finish, which marks it done, or by being closed, which does not, so callers can tell
 * confirmed text from abandoned text.
 */
#include "engine/platform/keyboard.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedKeyboard, TypingChangesTheOpenSessionUntilDone) {
    auto kb = eng::makeScriptedKeyboard();
    EXPECT_EQ(kb->current(), nullptr);
    kb->type("ignored");   // nothing open
    auto s = kb->open("Share photo!", false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(kb->current(), s);
    EXPECT_TRUE(s->active());
    EXPECT_FALSE(s->done());
    EXPECT_EQ(s->text(), "Share photo!");
    kb->type(" Ćao");
    EXPECT_EQ(s->text(), "Share photo! Ćao");
    // Removes "o", then "a"; the next one must take both bytes of "Ć", or broken UTF-8 would
    // remain.
    kb->backspace();
    kb->backspace();
    EXPECT_EQ(s->text(), "Share photo! Ć");
    kb->backspace();   // a two-byte character goes at once
    EXPECT_EQ(s->text(), "Share photo! ");
    kb->finish();
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->active());
    EXPECT_EQ(kb->current(), nullptr);
    kb->type("late");
    EXPECT_EQ(s->text(), "Share photo! ");
    s->setActive(true);   // a finished session stays closed
    EXPECT_FALSE(s->active());
}

TEST(ScriptedKeyboard, OpeningAgainClosesThePreviousSession) {
    auto kb = eng::makeScriptedKeyboard();
    auto first = kb->open("a", false);
    auto second = kb->open("b", true);
    EXPECT_FALSE(first->active());
    EXPECT_FALSE(first->done());
    kb->type("c");
    EXPECT_EQ(first->text(), "a");
    EXPECT_EQ(second->text(), "bc");
    second->setActive(false);   // the game closes it
    EXPECT_EQ(kb->current(), nullptr);
    // With the session already closed, finish has nothing to act on and must not mark it done
    // afterwards.
    kb->finish();
    EXPECT_FALSE(second->done());
    kb->backspace();
    EXPECT_EQ(second->text(), "bc");
}

}  // namespace
