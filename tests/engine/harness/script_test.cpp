// The script language: every line form, strings, comments and errors.
#include <gtest/gtest.h>

#include "engine/harness/script.hpp"

namespace eng {
namespace {

// Parses one line and returns its command. The checks are EXPECTs, which record a failure but
// don't stop the test, so a line that yields no command returns a default Command instead of
// indexing an empty list. The caller's own comparisons then run against that default.
Command one(const std::string& line) {
    auto s = parseScript(line);
    EXPECT_FALSE(s.error) << line << ": " << (s.error ? s.error->message : "");
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands[0];
}

// Arguments land in two lists by type, each in the order written, so a row must name both. "touch
// 1 moved 10 20" gives strings {"moved"} and numbers {1, 10, 20}, even though the word stands
// between the numbers. Tapping by name and tapping by position share one kind and differ only in
// which list is filled.
TEST(Script, ReadsEveryLineForm) {
    struct Case {
        const char* line;
        CommandKind kind;
        std::vector<std::string> strings;
        std::vector<double> numbers;
    };
    // Some rows pin down values the line leaves out: a message with two strings still yields
    // three, the last one empty, and a wait without a time gets 10. The plus sign after "clock"
    // selects advancing by seconds; a date and time there sets the clock instead.
    const Case cases[] = {
        {"frames 10", CommandKind::Frames, {}, {10}},
        {"seconds 1.5", CommandKind::Seconds, {}, {1.5}},
        {"dt 0.02", CommandKind::Dt, {}, {0.02}},
        {"tap \"Button\"", CommandKind::Tap, {"Button"}, {}},
        {"tap 10 20", CommandKind::Tap, {}, {10, 20}},
        {"press \"Main Camera\"", CommandKind::Press, {"Main Camera"}, {}},
        {"release \"a/b\"", CommandKind::Release, {"a/b"}, {}},
        {"press 1 2", CommandKind::Press, {}, {1, 2}},
        {"move 3.5 4", CommandKind::Move, {}, {3.5, 4}},
        {"release 5 6", CommandKind::Release, {}, {5, 6}},
        {"drag 0 0 100 50 5", CommandKind::Drag, {}, {0, 0, 100, 50, 5}},
        {"touch 1 moved 10 20", CommandKind::Touch, {"moved"}, {1, 10, 20}},
        {"key down 27", CommandKind::KeyDown, {}, {27}},
        {"key up 27", CommandKind::KeyUp, {}, {27}},
        {"wheel -1.5", CommandKind::Wheel, {}, {-1.5}},
        {"text \"Hi \\\"you\\\" \\\\ there\"", CommandKind::Text, {"Hi \"you\" \\ there"}, {}},
        {"keyboard done", CommandKind::KeyboardDone, {}, {}},
        {"orientation portrait", CommandKind::Orientation, {"portrait"}, {}},
        {"message \"MainClass\" \"FreeCoins\" \"50\"", CommandKind::Message, {"MainClass", "FreeCoins", "50"}, {}},
        {"message \"MainClass\" \"Hello\"", CommandKind::Message, {"MainClass", "Hello", ""}, {}},
        {"pause", CommandKind::Pause, {}, {}},
        {"resume", CommandKind::Resume, {}, {}},
        {"clock +3600", CommandKind::ClockAdvance, {}, {3600}},
        {"clock 2026-12-24T08:00:00", CommandKind::ClockSet, {"2026-12-24T08:00:00"}, {}},
        {"wait \"Popup\" active", CommandKind::Wait, {"Popup", "active"}, {10}},
        {"wait \"Popup\" inactive 2.5", CommandKind::Wait, {"Popup", "inactive"}, {2.5}},
        {"dump \"out.json\"", CommandKind::Dump, {"out.json"}, {}},
        {"screenshot \"shot.png\"", CommandKind::Screenshot, {"shot.png"}, {}},
        {"  frames 2   # a comment", CommandKind::Frames, {}, {2}},
        {"tap \"a#b\" # the # in quotes is no comment", CommandKind::Tap, {"a#b"}, {}},
    };
    // The line is printed with each mismatch, since the three checks look the same for every row.
    for (const auto& c : cases) {
        auto cmd = one(c.line);
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.strings, c.strings) << c.line;
        EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
    }
}

// The path keeps its source text, inner quotes included, while the value loses its quotes and the
// trailing comment is dropped. The space inside the quoted object name does not end the path.
TEST(Script, ReadsExpect) {
    auto cmd = one(R"(expect obj("Main Camera").text contains "a b" # note)");
    EXPECT_EQ(cmd.kind, CommandKind::Expect);
    EXPECT_EQ(cmd.path.text, R"(obj("Main Camera").text)");
    EXPECT_EQ(cmd.op, CompareOp::Contains);
    EXPECT_EQ(cmd.value, "a b");

    // The right-hand side is compared as a Json value, so the type counts as well as the text:
    // null, true, numbers, strings and arrays each have a row. Plain JSON has no ".5" or "+1", yet
    // both must be read as numbers here. The last row checks that a # inside a quoted value does
    // not start a comment.
    struct Case { const char* line; CompareOp op; Json value; };
    const Case cases[] = {
        {"expect prefs.myMoney == 1000", CompareOp::Equal, 1000},
        {"expect time >= 1.5", CompareOp::GreaterEqual, 1.5},
        {"expect a != null", CompareOp::NotEqual, nullptr},
        {"expect a == true", CompareOp::Equal, true},
        {"expect a < -2", CompareOp::Less, -2},
        {"expect a <= 0", CompareOp::LessEqual, 0},
        {"expect a > 0", CompareOp::Greater, 0},
        {"expect a == .5", CompareOp::Equal, 0.5},    // number forms of the other lines
        {"expect a >= +1", CompareOp::GreaterEqual, 1},
        {R"(expect host.calls[-1].args == ["Click", 2])", CompareOp::Equal, Json::parse(R"(["Click", 2])")},
        {R"(expect files["A b.txt"].text == "x#y")", CompareOp::Equal, "x#y"},
    };
    for (const auto& c : cases) {
        auto e = one(c.line);
        EXPECT_EQ(e.op, c.op) << c.line;
        EXPECT_EQ(e.value, c.value) << c.line;
    }
}

TEST(Script, KeepsLineNumbersAcrossBlankAndCommentLines) {
    auto s = parseScript("# header\n\nframes 1\r\n   \n  # x\nseconds 2\n");
    ASSERT_FALSE(s.error);
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 6);
    EXPECT_EQ(s.commands[1].source, "seconds 2");
}

// The rows cover several kinds of mistake: missing, extra or unquoted arguments, unknown words,
// unclosed strings and unknown escapes. Others are well-formed numbers that break a rule of their
// command: "frames 1.5" is not whole, "dt 0" is not positive, "key down 3e9" is too large and
// month 13 does not exist. An object is refused as an expected value although an array is
// accepted.
TEST(Script, ReportsTheFirstBadLine) {
    const char* bad[] = {
        "jump 3",
        "frames",
        "frames x",
        "frames 1.5",
        "frames -1",
        "frames 1e12",
        "key down 3e9",
        "frames 1 2",
        "seconds -1",
        "dt 0",
        "tap Button",
        "tap \"Button",
        "tap \"a\\qb\"",
        "tap \"a\"b",
        "tap 1",
        "move \"a\"",
        "drag 0 0 1 1 0",
        "touch 0 pressed 1 1",
        "touch -1 began 1 1",
        "key left 27",
        "key down",
        "keyboard open",
        "wheel",
        "wheel up",
        "wheel 1 2",
        "wheel 1e6",
        "orientation sideways",
        "message \"a\"",
        "clock 3600",
        "clock +x",
        "clock 2026-13-01T00:00:00",
        "wait \"a\" visible",
        "wait \"a\" active 0",
        "wait a active",
        "dump out.json",
        "expect",
        "expect a",
        "expect a ==",
        "expect a = 1",
        "expect a == nope",
        "expect a == \"unclosed",
        "expect a == {\"k\": 1}",
        "expect a..b == 1",
        "pause now",
    };
    for (const char* line : bad) {
        // The bad line sits between two good ones, so the reported line must be 2. A parser that
        // always blamed the first or the last line would fail.
        auto s = parseScript(std::string("frames 1\n") + line + "\nframes 1\n");
        // Must be an ASSERT, because the next checks read through the error and there is nothing
        // to read when the line was accepted.
        ASSERT_TRUE(s.error) << line;
        EXPECT_EQ(s.error->line, 2) << line;
        EXPECT_FALSE(s.error->message.empty()) << line;
    }
}

// The limits are those of a signed 32-bit integer, -2147483648 to 2147483647. One step past either
// end must be an error, not a value wrapped round to the other end.
TEST(Script, WholeNumbersSpanThe32BitRange) {
    const struct {
        const char* line;
        bool fits;
    } cases[] = {
        {"key down 2147483647", true},
        {"key down -2147483648", true},
        {"key down 2147483648", false},
        {"key down -2147483649", false},
    };
    for (const auto& c : cases) {
        auto s = parseScript(c.line);
        EXPECT_EQ(!s.error, c.fits) << c.line;
    }
}

}  // namespace
}  // namespace eng
