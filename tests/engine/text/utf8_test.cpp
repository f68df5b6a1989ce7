// UTF-8 decoding and encoding: well-formed text round-trips, malformed
// bytes become U+FFFD.
#include <gtest/gtest.h>

#include "engine/text/utf8.hpp"

namespace eng {
namespace {

TEST(Utf8, DecodesEverySequenceLength) {
    // The four characters take 1, 2, 3 and 4 bytes, so one string of ten bytes exercises each
    // encoded length.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x91\x97";   // a é € 👗
    EXPECT_EQ(utf8::decode(text), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F457}));
    EXPECT_EQ(utf8::encode(utf8::decode(text)), text);
}

TEST(Utf8, MalformedBytesDecodeAsReplacement) {
    const char32_t R = 0xFFFD;
    // A malformed sequence gives one U+FFFD for each of its bytes, not one for the whole sequence:
    // the cut-off E2 82 becomes two. Decoding then resumes at the next byte, which is how the 'z'
    // after a lone C3 survives.
    const struct {
        const char* what;
        std::string bytes;
        std::u32string decoded;
    } cases[] = {
        {"stray continuation byte", "\x80z", {R, U'z'}},
        {"cut short at the end", "z\xE2\x82", {U'z', R, R}},
        {"lead without its continuation", "\xC3z", {R, U'z'}},
        {"overlong NUL", std::string("\xC0\x80", 2), {R, R}},
        {"overlong slash", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four-byte", "\xF0\x82\x82\xAC", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.decoded) << c.what;
}

TEST(Utf8, CodePointsUtf8CannotHoldEncodeAsReplacement) {
    // EF BF BD is U+FFFD in UTF-8. D800 is the first surrogate, and 0x110000 below is one past the
    // largest code point.
    EXPECT_EQ(utf8::encode(std::u32string{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(std::u32string{0x110000}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace eng
