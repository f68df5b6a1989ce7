// Which screen points an expect's path can read: only the objects it picks,
// and only when it reads the point or the whole object.
#include "engine/harness/dump_screen_points.hpp"

#include <gtest/gtest.h>

#include "engine/harness/dump_path.hpp"

namespace eng {
namespace {

TEST(ScreenPointsReadBy, OnlyTheObjectsAPathPicks) {
    const Json dump = Json::parse(R"({"objects": [{"name": "A", "path": "A"}, {"name": "B", "path": "A/B"},
                                                   {"name": "C", "path": "C"}], "game": {"x": 1}})");
    struct Case { const char* path; std::vector<size_t> read; };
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
        EXPECT_EQ(screenPointsReadBy(*path, dump), c.read) << c.path;
    }
}

}  // namespace
}  // namespace eng
