// Paths into the state dump and the comparisons of `expect`.
#include <gtest/gtest.h>

#include "engine/harness/dump_path.hpp"
#include "engine/harness/expect.hpp"

namespace eng {
namespace {

// The dump that the paths below are evaluated on. It holds the awkward cases: two objects named
// Cena under different parents, a file name with a dot that needs the bracket form, an object with
// a length key of its own, and a text whose first letter takes two bytes.
const Json kDump = Json::parse(R"({
  "frame": 120, "time": 2.0,
  "prefs": { "myMoney": 1000, "choosenLanguage": "_en" },
  "files": { "DressedItem.txt": { "size": 9, "text": "null###0\n" } },
  "host": { "calls": [ { "method": "startAction", "args": ["Click"] },
                       { "method": "share", "args": ["a", 2] } ] },
  "log": ["one", "two"],
  "objects": [
    { "path": "Main Camera", "name": "Main Camera", "position": [0, 1.00001, -10] },
    { "path": "item0_3", "name": "item0_3" },
    { "path": "item0_3/Cena", "name": "Cena", "text": "250" },
    { "path": "item0_4/Cena", "name": "Cena", "text": "300" },
    { "path": "Money", "name": "Money", "text": "Žuto" },
    { "path": "Holder/Money2", "name": "Money2", "length": 7 }
  ],
  "game": { "Parser": { "currentCategory": -1, "materials": [] } }
})");

PathValue eval(const std::string& text) {
    std::string error;
    auto path = parseDumpPath(text, error);
    // This check matters most to the not-found tests: the default PathValue returned below also
    // has found == false, so without it a path that does not parse would pass for a missing value.
    EXPECT_TRUE(path) << text << ": " << error;
    return path ? evaluatePath(*path, kDump) : PathValue{};
}

TEST(DumpPath, FindsValues) {
    struct Case { const char* path; Json value; };
    // Negative indexes count from the end, so in a list of two calls -1 is the last and -2 the
    // first. length works on arrays, texts and objects, where it counts the keys: prefs has two.
    const Case cases[] = {
        {"frame", 120},
        {"prefs.myMoney", 1000},
        {"game.Parser.currentCategory", -1},
        {"host.calls[-1].method", "share"},
        {"host.calls[0].args[0]", "Click"},
        {"host.calls[-2].method", "startAction"},
        {"host.calls.length", 2},
        {"log.length", 2},
        {"prefs.length", 2},
        {"game.Parser.materials.length", 0},
        {R"(files["DressedItem.txt"].text)", "null###0\n"},
        {R"(files["DressedItem.txt"].size)", 9},
        {R"(obj("item0_3/Cena").text)", "250"},
        {R"(obj("Main Camera").position[1])", 1.00001},
        {R"(obj("Money").text.length)", 4},          // code points, not bytes
        {R"(obj("Money2").length)", 7},              // a real key wins over .length
        {R"(obj("Holder/Money2").name)", "Money2"},
    };
    for (const auto& c : cases) {
        auto v = eval(c.path);
        EXPECT_TRUE(v.found) << c.path;
        EXPECT_EQ(v.value, c.value) << c.path;
    }
}

// Not found is an ordinary result, not an exception. In a list of two, 2 and -3 are each one step
// outside. The last path fails at its final step: log[0] is "one", its length is 3, and a number
// has no length.
TEST(DumpPath, MissingThingsAreNotFound) {
    for (const char* p : {"nothing", "prefs.nothing", "host.calls[2]", "host.calls[-3]", "frame.x",
                          R"(files["x.txt"])", R"(obj("Nobody").text)", R"(obj("Money").renderer)",
                          "log[0].length.length"}) {
        EXPECT_FALSE(eval(p).found) << p;
    }
}

TEST(DumpPath, SeveralMatchingObjectsIsAnError) {
    std::string error;
    auto path = parseDumpPath(R"(obj("Cena").text)", error);
    ASSERT_TRUE(path);
    // Both item0_3/Cena and item0_4/Cena match. The path itself is well formed, so it parses, and
    // only evaluating it against this dump throws instead of taking the first match.
    EXPECT_THROW(evaluatePath(*path, kDump), PathError);
}

// A match must begin at the start of the path or right after a slash, and must run to the end.
// "a/bCena" breaks the first rule and "a/Cena/x" the second.
TEST(DumpPath, NameMatchIsWholeNameOrPathSuffix) {
    EXPECT_TRUE(objectMatches("a/b/Cena", "Cena"));
    EXPECT_TRUE(objectMatches("a/b/Cena", "b/Cena"));
    EXPECT_TRUE(objectMatches("Cena", "Cena"));
    EXPECT_FALSE(objectMatches("a/bCena", "Cena"));
    EXPECT_FALSE(objectMatches("a/Cena/x", "Cena"));
}

TEST(DumpPath, RejectsMalformedPaths) {
    for (const char* p : {"", "a..b", "a[", "a[x]", "a[1", R"(obj("x")", R"(obj(x))", R"(a["x)", "a.", "a b",
                          R"(obj("x\q"))"}) {
        // Declared inside the loop, so a message left by an earlier path cannot satisfy the check
        // that this one gave a reason.
        std::string error;
        EXPECT_FALSE(parseDumpPath(p, error)) << p;
        EXPECT_FALSE(error.empty()) << p;
    }
}

TEST(Expect, ComparesWithTolerance) {
    struct Case { Json seen; const char* op; Json expected; bool holds; };
    // 1.00001 is off from 1 by 1e-5 and passes; 1.001 is off by 1e-3 and fails. A relative measure
    // alone would not let 1e-7 equal 0, so there must be an absolute allowance as well. The
    // tolerance also reaches into arrays, both for "==" and for "contains". Values of different
    // kinds are not converted: true is not 1, and "1000" is not 1000.
    const Case cases[] = {
        {1000, "==", 1000, true},
        {1.00001, "==", 1, true},          // within 1e-4 relative
        {1.001, "==", 1, false},
        {1e-7, "==", 0, true},             // float noise near zero
        {0.5, "!=", 0.5, false},
        {"1000", "==", 1000, false},       // a text is not a number
        {3, "<", 4, true},
        {4, "<", 4, false},
        {4, "<=", 4.0000001, true},
        {5, ">", 4, true},
        {4, ">=", 5, false},
        {"abc", "<", "abd", true},
        {"x", ">", 1, false},
        {"hello world", "contains", "o w", true},
        {"hello", "contains", "z", false},
        {Json::array({"a", 1.5}), "contains", 1.50001, true},
        {Json::array({"a"}), "contains", "b", false},
        {Json::parse(R"({"k": 1})"), "contains", "k", true},
        {Json::array({1, 2}), "==", Json::array({1.00001, 2}), true},
        {Json::array({1, 2}), "==", Json::array({1, 2, 3}), false},
        {nullptr, "==", nullptr, true},
        {true, "==", true, true},
        {true, "==", 1, false},
    };
    for (const auto& c : cases) {
        auto op = parseCompareOp(c.op);
        ASSERT_TRUE(op) << c.op;
        // The leading true marks the value as found, so this table says nothing about paths that
        // lead nowhere.
        EXPECT_EQ(compareValues({true, c.seen}, *op, c.expected), c.holds)
            << c.seen.dump() << " " << c.op << " " << c.expected.dump();
    }
}

// A path that finds nothing fails every comparison, `!=` included; only
// `== null` holds. A value that is there and null is an ordinary value.
TEST(Expect, NothingFoundHoldsOnlyForEqualsNull) {
    const PathValue missing;
    const PathValue foundNull{true, nullptr};
    struct Case {
        const char* op;
        Json expected;
        bool missingHolds;
        bool nullHolds;
    };
    // The two columns part on the rows != "x" and != 0: a null that was found does differ from
    // them, while a missing value fails. This keeps a mistyped path from passing a != check
    // unnoticed.
    const std::vector<Case> cases = {
        {"==", nullptr, true, true},
        {"!=", nullptr, false, false},
        {"!=", "x", false, true},
        {"!=", 0, false, true},
        {"==", 0, false, false},
        {"contains", "x", false, false},
        {"<", 1, false, false},
        {"<=", 0, false, false},
        {">", -1, false, false},
        {">=", 0, false, false},
    };
    for (const auto& c : cases) {
        auto op = parseCompareOp(c.op);
        ASSERT_TRUE(op) << c.op;
        EXPECT_EQ(compareValues(missing, *op, c.expected), c.missingHolds) << "nothing " << c.op << " " << c.expected.dump();
        EXPECT_EQ(compareValues(foundNull, *op, c.expected), c.nullHolds) << "null " << c.op << " " << c.expected.dump();
    }
    EXPECT_EQ(describeSeen(missing), "(nothing there)");
}

TEST(Expect, UnknownOperator) {
    // Near misses of a real operator give an empty result rather than the closest match.
    EXPECT_FALSE(parseCompareOp("="));
    EXPECT_FALSE(parseCompareOp("=<"));
}

}  // namespace
}  // namespace eng
