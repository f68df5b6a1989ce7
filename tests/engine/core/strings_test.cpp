/*
 * Checks the string helpers on exact inputs and outputs, mostly at the edges: empty text, an empty
 * separator, repeated separators and non-ASCII bytes.
 */
#include "engine/core/strings.hpp"

#include <gtest/gtest.h>

namespace {

using V = std::vector<std::string>;

TEST(Strings, SplitKeepsEmptyPieces) {
    EXPECT_EQ(eng::split("a###1\nb###2", "\n"), (V{"a###1", "b###2"}));
    EXPECT_EQ(eng::split("a###1", "###"), (V{"a", "1"}));
    // Matches are taken left to right without overlap: the four marks after "a" are two
    // separators, with one empty piece between them and one at the end.
    EXPECT_EQ(eng::split("##a####", "##"), (V{"", "a", "", ""}));
    EXPECT_EQ(eng::split("", ","), (V{""}));
    EXPECT_EQ(eng::split("abc", ""), (V{"abc"}));
}

TEST(Strings, TrimAndAffixes) {
    EXPECT_EQ(eng::trim("  a b \r\n"), "a b");
    EXPECT_EQ(eng::trim(" \t "), "");
    EXPECT_TRUE(eng::startsWith("Category_3", "Category"));
    EXPECT_FALSE(eng::startsWith("Cat", "Category"));
    EXPECT_TRUE(eng::endsWith("x.mat.json", ".mat.json"));
    EXPECT_FALSE(eng::endsWith("json", ".json"));
    EXPECT_TRUE(eng::contains("abcdef", "cde"));
    // Only ASCII letters change; the bytes of Ä and Ö pass through.
    EXPECT_EQ(eng::toLower("AbC_ÄÖ"), "abc_ÄÖ");
}

TEST(Strings, PercentEncodeLeavesOnlyUnreserved) {
    EXPECT_EQ(eng::percentEncode("a-Z_0.~"), "a-Z_0.~");
    // é is two bytes in UTF-8, and each gets its own escape.
    EXPECT_EQ(eng::percentEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

}  // namespace
