// What of the dump an expect's path can read: its top-level key, and the
// screen points of the objects it picks when it reads the point or the
// whole object.
#include "engine/harness/expect_dump.hpp"

#include <gtest/gtest.h>

#include "engine/harness/dump_path.hpp"

namespace eng {
namespace {

TEST(ScreenPointsReadBy, OnlyTheObjectsAPathPicks) {
    const Json dump = Json::parse(R"({"objects": [{"name": "A", "path": "A"}, {"name": "B", "path": "A/B"},
                                                   {"name": "C", "path": "C"}], "game": {"x": 1}})");
    struct Case { const char* path; std::vector<size_t> read; };
    // The lists hold positions in the objects array. With three objects, objects[-3] is position
    // 0, and objects[3] lies past the end and gives an empty list. A bare objects reads all three
    // points, while objects.length reads none.
    const Case cases[] = {
        {"obj(\"B\").screenPoint", {1}},        {"obj(\"A/B\").screenPoint", {1}},
        {"obj(\"B\")", {1}},                    {"obj(\"B\")[\"screenPoint\"][0]", {1}},
        {"obj(\"B\").text", {}},                {"obj(\"Z\").screenPoint", {}},
        {"objects[2].screenPoint", {2}},        {"objects[-3].screenPoint.length", {0}},
        {"objects[-1]", {2}},                   {"objects[3].screenPoint", {}},
        {"objects[0].name", {}},                {"objects.length", {}},
        {"objects", {0, 1, 2}},                 {"game.x", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto path = parseDumpPath(c.path, error);
        ASSERT_TRUE(path) << c.path << ": " << error;
        // The whole list is compared, so a point read needlessly fails just as one left out does.
        EXPECT_EQ(screenPointsReadBy(*path, dump), c.read) << c.path;
    }
}

// obj(...) gives "objects" because that is the array it searches, and a quoted first step counts
// like a plain one. "[0]" begins with an index and names no top-level key, so its result is the
// empty key, which callers must not take for the name of a part.
TEST(DumpKeyReadBy, TheFirstStepOrEverything) {
    struct Case { const char* path; const char* key; };
    const Case cases[] = {
        {"obj(\"B\").text", "objects"}, {"objects.length", "objects"}, {"game.Parser.currentCategory", "game"},
        {"files[\"a.txt\"].text", "files"}, {"[\"prefs\"].myMoney", "prefs"}, {"[0]", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto path = parseDumpPath(c.path, error);
        ASSERT_TRUE(path) << c.path << ": " << error;
        EXPECT_EQ(dumpKeyReadBy(*path), c.key) << c.path;
    }
}

}  // namespace
}  // namespace eng
