/*
 * Pins down the text-to-number and number-to-text functions with tables of input and expected
 * result. Each row goes through a parser once, and an empty optional stands for a refused text, so
 * accepted and refused spellings share one loop. The formatter is checked against exact strings
 * first and then by feeding its output back into parseFloat, which ties the two directions
 * together.
 */
#include "engine/core/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IntCase { const char* text; std::optional<int> value; };

TEST(Numbers, ParseIntTable) {
    // Both limits are tested from each side: 2147483647 parses, while 2147483648 is one past int
    // and gives nullopt instead of wrapping or clamping. Whitespace is dropped at the ends only,
    // so "1 2" fails.
    const IntCase cases[] = {
        {"0", 0}, {"42", 42}, {"-17", -17}, {"+8", 8}, {"  12 ", 12}, {"3\r", 3}, {"\t-4\n", -4},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt},
        {"1 2", std::nullopt}, {"12a", std::nullopt}, {"0x10", std::nullopt}, {"1.0", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::parseInt(c.text), c.value) << '"' << c.text << '"';
}

struct FloatCase { const char* text; std::optional<float> value; };

TEST(Numbers, ParseFloatTable) {
    // Groups of three are not checked, so "-2,5" reads as -25. Overflow and underflow differ: 1e39
    // is refused, while 1e-50 is accepted and becomes 0.
    const FloatCase cases[] = {
        {"0", 0.0f}, {"0.5", 0.5f}, {"-0.25", -0.25f}, {"+1.5", 1.5f}, {" 0.75\t", 0.75f},
        {"1e3", 1000.0f}, {"2.5E-2", 0.025f}, {"-1e+2", -100.0f}, {".5", 0.5f}, {"-.5", -0.5f}, {"5.", 5.0f},
        // "," in the integer part is a thousands separator
        {"0,5", 5.0f}, {"1,000.5", 1000.5f}, {"1,000,000", 1000000.0f}, {"-2,5", -25.0f},
        // anything else is an error
        {"", std::nullopt}, {" ", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"abc", std::nullopt},
        {"1.5.2", std::nullopt}, {"1.5,0", std::nullopt}, {",5", std::nullopt}, {"1e", std::nullopt},
        {"1e+", std::nullopt}, {"1e5,0", std::nullopt}, {"0.5f", std::nullopt}, {"1 2", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e39", std::nullopt}, {"--1", std::nullopt},
        {"3.4028235e38", std::numeric_limits<float>::max()}, {"3.5e38", std::nullopt}, {"1e-50", 0.0f},
        {"0x1p3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::parseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, ParseBoolWordsInAnyCase) {
    for (const char* t : {"true", "TRUE", "True", "  True ", "tRuE\r\n"}) EXPECT_EQ(eng::parseBool(t), true) << t;
    for (const char* t : {"false", "FALSE", " False "}) EXPECT_EQ(eng::parseBool(t), false) << t;
    // The result has three states, and a text that is no boolean word must not pass for false.
    for (const char* t : {"", "yes", "1", "0", "tru", "true false", "truee"})
        EXPECT_EQ(eng::parseBool(t), std::nullopt) << t;
}

TEST(Numbers, FormatFloatIsShortestAndRoundTrips) {
    EXPECT_EQ(eng::formatFloat(0.5f), "0.5");
    EXPECT_EQ(eng::formatFloat(1.0f), "1");
    EXPECT_EQ(eng::formatFloat(-3.25f), "-3.25");
    EXPECT_EQ(eng::formatFloat(1e-7f), "1e-07");
    EXPECT_EQ(eng::formatFloat(0.1f), "0.1");
    // Values that too few digits would spoil, among them a third, the smallest denormal and
    // 16777216, which is 2^24, above which floats lie 2 apart. The comparison has no tolerance.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, 3.4e38f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::denorm_min(), 1.17549435e-38f, -7.0e-5f, 16777216.0f}) {
        const std::string s = eng::formatFloat(v);
        ASSERT_EQ(eng::parseFloat(s), v) << s;
    }
}

}  // namespace
