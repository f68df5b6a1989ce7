// Typed values out of JSON fields: what each kind accepts, and that a bad
// value is one log line with the default kept.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"

namespace eng::test {
namespace {

// Silences the log's echo and starts each test with no lines, since the tests compare the log
// exactly.
class JsonRead : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }
};

// Reads `text`'s field "v" into a value that starts as `start`; returns what
// it holds afterwards and whether the read succeeded.
template <class T>
std::pair<T, bool> readField(const char* text, T start) {
    // The document is a named local, so it stays alive for as long as the fields are read from it.
    const Json doc = Json::parse(text);
    const JsonFields f(doc, "f.json: object O");
    // The parameter is a copy that read() changes in place; on failure it still holds the caller's
    // default.
    const bool ok = f.read("v", start);
    return {start, ok};
}

struct Case {
    const char* text;
    // With ok and logged both false the field is absent, which is not an error; a field of the
    // wrong kind gives false and true.
    bool ok;        // read succeeded
    bool logged;    // one log line
    std::function<bool(const char* text)> check;   // checks the value afterwards, gives the success flag
};

TEST_F(JsonRead, EachKindAcceptsItsValuesAndKeepsTheDefaultOtherwise) {
    const Vec3 v3(7, 8, 9);
    const Color white{1, 1, 1, 1};
    // A check that reads the field into a value starting as `start` and expects `want`.
    const auto expect = [](auto start, auto want) {
        // Start and want are captured by copy because the check runs later, from the table, when
        // this call has long returned.
        return [start, want](const char* t) {
            const auto [got, ok] = readField(t, start);
            EXPECT_EQ(got, want) << t;
            return ok;
        };
    };
    // The value starts as 5, so a case that wants 5 expects the default to survive. The other
    // helpers work alike with their own defaults.
    const auto number = [&](float want) { return expect(5.0f, want); };
    const auto whole = [&](int want) { return expect(5, want); };
    const auto vec3 = [&](Vec3 want) { return expect(v3, want); };
    const auto color = [&](Color want) { return expect(white, want); };
    // A null value is logged as a bad one, unlike a missing field. 3000000000 is whole but above
    // the largest int, 2147483647, so it is refused rather than wrapped.
    const Case cases[] = {
        // numbers: any number; ints: whole numbers that fit
        {R"({"v": 2.5})", true, false, number(2.5f)},
        {R"({"v": 3})", true, false, number(3)},
        {R"({"v": "2.5"})", false, true, number(5)},
        {R"({})", false, false, number(5)},
        {R"({"v": null})", false, true, number(5)},
        {R"({"v": -4})", true, false, whole(-4)},
        {R"({"v": 2.5})", false, true, whole(5)},
        {R"({"v": 3000000000})", false, true, whole(5)},
        {R"({"v": true})", false, true, whole(5)},
        // vectors: exactly three numbers
        {R"({"v": [1, 2, 3]})", true, false, vec3(Vec3(1, 2, 3))},
        {R"({"v": [1, 2]})", false, true, vec3(v3)},
        {R"({"v": [1, 2, 3, 4]})", false, true, vec3(v3)},
        {R"({"v": [1, "2", 3]})", false, true, vec3(v3)},
        {R"({"v": 1})", false, true, vec3(v3)},
        {R"({"w": [1, 2, 3]})", false, false, vec3(v3)},
        // colours: three (alpha 1) or four numbers
        {R"({"v": [0.5, 0, 0]})", true, false, color(Color{0.5f, 0, 0, 1})},
        {R"({"v": [0, 0, 1, 0.25]})", true, false, color(Color{0, 0, 1, 0.25f})},
        {R"({"v": [0, 0]})", false, true, color(white)},
        {R"({"v": [0, 0, 0, 0, 0]})", false, true, color(white)},
        {R"({"v": "red"})", false, true, color(white)},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count below belongs to that case alone.
        Log::clear();
        EXPECT_EQ(c.check(c.text), c.ok) << c.text;
        EXPECT_EQ(Log::lines().size(), c.logged ? 1u : 0u) << c.text;
    }
}

TEST_F(JsonRead, BoolsTextsQuaternionsAndLists) {
    EXPECT_EQ(readField(R"({"v": false})", true), std::make_pair(false, true));
    // Numbers do not stand in for bools: 0 leaves the default true.
    EXPECT_EQ(readField(R"({"v": 0})", true), std::make_pair(true, false));
    EXPECT_EQ(readField(R"({"v": "hi"})", std::string("d")), std::make_pair(std::string("hi"), true));
    EXPECT_EQ(readField(R"({"v": 3})", std::string("d")), std::make_pair(std::string("d"), false));
    // The largest 32-bit unsigned value must fit; -1 on the next line must be refused and not wrap
    // round to it.
    EXPECT_EQ(readField(R"({"v": 4294967295})", 1u), std::make_pair(4294967295u, true));
    EXPECT_EQ(readField(R"({"v": -1})", 1u), std::make_pair(1u, false));

    // A quarter turn about z: both numbers are the sine and cosine of 45 degrees. JSON puts w
    // last, while the Quat constructor takes it first.
    const Quat q = readField(R"({"v": [0, 0, 0.7071068, 0.7071068]})", Quat()).first;   // [x, y, z, w]
    EXPECT_NEAR(q.z, 0.7071068f, 1e-6f);
    EXPECT_NEAR(q.w, 0.7071068f, 1e-6f);
    const Quat euler = readField(R"({"v": [0, 0, 90]})", Quat()).first;   // Euler degrees
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(euler, q)), 1.0f, 1e-5f);
    EXPECT_EQ(readField(R"({"v": [0, 0]})", Quat(1, 0, 0, 0)).first, Quat(1, 0, 0, 0));

    using Texts = std::vector<std::string>;
    EXPECT_EQ(readField(R"({"v": ["a", "b"]})", Texts{"x"}), std::make_pair(Texts{"a", "b"}, true));
    // The list is taken whole or not at all: "a" is valid but must not replace the default on its
    // own.
    EXPECT_EQ(readField(R"({"v": ["a", 2]})", Texts{"x"}), std::make_pair(Texts{"x"}, false)) << "one bad element";
    EXPECT_EQ(readField(R"({"v": "a"})", Texts{"x"}), std::make_pair(Texts{"x"}, false));
    // An empty list is a valid value and replaces the default; it is not treated as a missing
    // field.
    EXPECT_EQ(readField(R"({"v": []})", Texts{"x"}), std::make_pair(Texts{}, true));
}

TEST_F(JsonRead, TheLogLineNamesThePlaceTheFieldAndTheKindExpected) {
    const Json doc = Json::parse(R"({"size": [1, 2], "mode": "sideways"})");
    const JsonFields f(doc, "Scene/A.json: object Room/Box, BoxCollider");
    Vec3 size(1, 1, 1);
    f.read("size", size);
    enum class Mode { Up, Down };
    Mode mode = Mode::Down;
    // The choices appear in the log message in the order given here, hence "up, down" below.
    EXPECT_FALSE(f.readChoice("mode", mode, {{"up", Mode::Up}, {"down", Mode::Down}}));
    EXPECT_EQ(mode, Mode::Down);
    // Case is ignored when matching, so "UP" finds "up".
    EXPECT_TRUE(JsonFields(Json::parse(R"({"mode": "UP"})"), "x").readChoice("mode", mode, {{"up", Mode::Up}}));
    EXPECT_EQ(mode, Mode::Up);
    // Two failed reads make two lines in call order, each led by the place given to JsonFields;
    // the successful read adds none.
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{
        "Scene/A.json: object Room/Box, BoxCollider: \"size\" is not [x, y, z]; default kept",
        "Scene/A.json: object Room/Box, BoxCollider: \"mode\" is not one of up, down; default kept"}));
    EXPECT_EQ(size, Vec3(1, 1, 1));
}

TEST_F(JsonRead, ANonObjectHasNoFields) {
    const Json list = Json::parse("[1, 2]");
    const JsonFields f(list, "f.json");
    float v = 3;
    // The list does have an element 0, but its index must not pass for a field name.
    EXPECT_FALSE(f.has("0"));
    // The read fails as for a missing field, so it leaves no log line.
    EXPECT_FALSE(f.read("v", v));
    EXPECT_TRUE(f.at("v").is_null());
    EXPECT_TRUE(Log::lines().empty());
}

}  // namespace
}  // namespace eng::test
