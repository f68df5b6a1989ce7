/*
 * Exercises the XML document wrapper: parsing text, walking from the root to children and
 * attributes, and asking elements for their source line. Failures are read from the document
 * through ok() and error(), and a lookup that finds nothing gives an element that is not valid()
 * but can still be queried. The last cases probe size rather than syntax, with deep nesting, many
 * siblings and a long file whose line numbers are recomputed from the text.
 */
#include "engine/core/xml.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Xml, WalksChildrenAndReadsAttributes) {
    auto doc = eng::XmlDocument::parse(
        "<Root>\n  <Category name=\"Dresses\">\n    <Item price=\"250\"/>\n    <Note>hi there</Note>\n"
        "    <Item price=\"\"/>\n  </Category>\n  <Other/>\n</Root>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    const eng::XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "Root");
    // Category and Other are the two; the line breaks and indentation around them do not count as
    // children.
    ASSERT_EQ(root.children().size(), 2u);
    const eng::XmlElement cat = root.child("Category");
    ASSERT_TRUE(cat.valid());
    EXPECT_EQ(cat.attribute("name"), "Dresses");
    EXPECT_EQ(cat.attribute("missing"), std::nullopt);
    EXPECT_FALSE(cat.hasAttribute("missing"));
    const auto items = cat.children("Item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].attribute("price"), "250");
    EXPECT_EQ(items[1].attribute("price"), "");   // present but empty is not absent
    EXPECT_TRUE(items[1].hasAttribute("price"));
    EXPECT_EQ(items[0].line(), 3);
    EXPECT_EQ(cat.child("Note").text(), "hi there");
    EXPECT_FALSE(cat.child("Nope").valid());
    // A chain of lookups may run through a missing element, and its attribute is then simply
    // absent.
    EXPECT_FALSE(cat.child("Nope").attribute("x").has_value());
}

TEST(Xml, ParseErrorSaysWhere) {
    auto doc = eng::XmlDocument::parse("<a>\n<b>\n</a>");
    EXPECT_FALSE(doc.ok());
    EXPECT_FALSE(doc.root().valid());
    EXPECT_NE(doc.error().find("line 3"), std::string::npos) << doc.error();
    EXPECT_NE(doc.error().find("offset"), std::string::npos) << doc.error();

    EXPECT_FALSE(eng::XmlDocument::parse("").ok());
    EXPECT_FALSE(eng::XmlDocument::parse("just text").ok());
}

TEST(Xml, ByteOrderMarkAndDeclarationAreFine) {
    auto doc = eng::XmlDocument::parse("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Root a=\"č\"/>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().name(), "Root");
    EXPECT_EQ(doc.root().attribute("a"), "č");
    // The "\r\n" after the declaration counts as one line break.
    EXPECT_EQ(doc.root().line(), 2);
}

TEST(Xml, DocumentSurvivesAMove) {
    auto doc = eng::XmlDocument::parse("<a x=\"1\"><b/></a>");
    eng::XmlDocument moved = std::move(doc);
    EXPECT_EQ(moved.root().attribute("x"), "1");
    // Line lookup has to work after the move too, so whatever it is computed from must travel with
    // the document.
    EXPECT_EQ(moved.root().child("b").line(), 1);
}

}  // namespace

namespace {

// Puts depth elements inside one another; nested(2) is "<a><a></a></a>", so the root counts as the
// first level.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

}  // namespace

TEST(Xml, NestingDeeperThanTheLimitIsAnError) {
    EXPECT_TRUE(eng::XmlDocument::parse(nested(eng::XmlDocument::kMaxDepth)).ok());
    // One level over tests the boundary itself; 100000 tests that very deep input comes back as an
    // error instead of exhausting the stack.
    for (int depth : {eng::XmlDocument::kMaxDepth + 1, 100000}) {
        auto doc = eng::XmlDocument::parse(nested(depth));
        EXPECT_FALSE(doc.ok()) << depth;
        EXPECT_FALSE(doc.root().valid());
        EXPECT_NE(doc.error().find("nested deeper than 256 levels"), std::string::npos) << doc.error();
    }
    // Wide is fine: many siblings at a shallow depth.
    std::string wide = "<r>";
    for (int i = 0; i < 1000; ++i) wide += "<a><b/></a>\n";
    EXPECT_TRUE(eng::XmlDocument::parse(wide + "</r>").ok());
}

TEST(Xml, LineNumbersOfEveryElementOfALongFile) {
    std::string text = "<r>\n";
    for (int i = 0; i < 2000; ++i) text += i % 3 ? "<item/>\n" : "\n<item/><item/>\n";
    auto doc = eng::XmlDocument::parse(text + "</r>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // Each element's line is one more than the newlines before it.
    const auto items = doc.root().children("item");
    // i % 3 is 0 for 667 of the 2000 rounds (0, 3, up to 1998), and each of those adds a second
    // item on the same line.
    ASSERT_EQ(items.size(), 2000u + 667u);
    size_t pos = 0;
    for (const auto& item : items) {
        pos = text.find("<item/>", pos);
        const auto before = std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n');
        EXPECT_EQ(item.line(), 1 + before);
        // Steps over the 7 characters of "<item/>", so the next search finds the following item
        // even on the same line.
        pos += 7;
    }
}
