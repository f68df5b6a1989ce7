// The wardrobe's buttons are never taken for one of the controller's.
#include <gtest/gtest.h>

#include "game/outfit/outfit_labels.hpp"
#include "game/scene/main_class.hpp"

// Checks that the wardrobe's button and label names get 0, the no-match answer, from the
// controller's lookup, and that language texts are keyed by element name.
TEST(WardrobeNames, MatchNoRowOfTheDispatchTable) {
    for (const char* name : {"Undo", "Redo", "Randomise", "Looks"})
        EXPECT_EQ(MainClass::matchRow(name), 0) << name;
    for (const auto& label : OutfitLabels::labels()) EXPECT_EQ(MainClass::matchRow(label.object), 0) << label.object;
}

TEST(WardrobeNames, LanguageTextsAreReadByElementName) {
    const auto texts = OutfitLabels::readTexts(
        "<language code=\"_pol\"><play>Graj</play><undo>Cofnij</undo><redo>Ponów</redo></language>");
    EXPECT_EQ(texts.at("undo"), "Cofnij");
    EXPECT_EQ(texts.at("redo"), "Ponów");
    // Text that cannot be parsed gives an empty map.
    EXPECT_TRUE(OutfitLabels::readTexts("<not xml").empty());
}
