/*
 * Tests the counting that hides body parts under worn models. The fixture builds a body with one
 * child per part name, binds the scene and reads a small models file; the tests then call Disable
 * to cover a model's parts and Enable to uncover them. Each part keeps a count of its covers and
 * is shown only while that count is zero. The models and counts are static in HidePartOfGirl, not
 * held by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "tests/game/game_test_support.hpp"

using gametest::countLogLines;
using gametest::fixture;

namespace {

class HideParts : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        body = &scene.create("Devojka_Telo_Smooth_Renamed");
        // One part is left out on purpose, so that the log line for a part without an object can
        // be tested. The std::string makes this a comparison of text, not of pointers.
        for (const char* name : HidePartOfGirl::arrPartsName)
            if (std::string(name) != "Pazuh_Desno") scene.create(name, body);
        HidePartOfGirl::bind(&scene);
        ASSERT_TRUE(HidePartOfGirl::XmlModelsPart(fixture("models_small.xml")));
    }
    bool shown(const char* part) { return body->find(part)->activeSelf(); }
    // getPartGirl() returns null for a name it does not know, so ask only for parts that exist on
    // the body.
    int count(const char* part) { return HidePartOfGirl::getPartGirl(part)->numOfHide; }

    eng::Scene scene;
    eng::GameObject* body = nullptr;
};

}  // namespace

TEST_F(HideParts, ReadsModelsInOrderWithRepeats) {
    ASSERT_EQ(HidePartOfGirl::dicModelsPart.size(), 4u);
    EXPECT_EQ(*HidePartOfGirl::getListOfModelsPart("3_GEO_Haljina01"),
              (std::vector<std::string>{"Grudi_Gore", "Kukovi_Guza", "Kukovi_Guza"}));
    EXPECT_TRUE(HidePartOfGirl::getListOfModelsPart("5_GEO_Cipele01")->empty());
    EXPECT_EQ(HidePartOfGirl::getListOfModelsPart("nothing"), nullptr);
}

TEST_F(HideParts, SharedPartStaysHiddenUntilTheLastCoverGoes) {
    HidePartOfGirl::Disable("1_GEO_Odeca_Majica01");
    HidePartOfGirl::Disable("3_GEO_Haljina01");
    // Both models cover this part, so the count goes 1, 2, then back to 1 after the first Enable,
    // which still hides it. Ledja is covered by the first model alone and returns at once.
    EXPECT_EQ(count("Grudi_Gore"), 2);
    EXPECT_FALSE(shown("Grudi_Gore"));
    HidePartOfGirl::Enable("1_GEO_Odeca_Majica01");
    EXPECT_FALSE(shown("Grudi_Gore"));
    EXPECT_TRUE(shown("Ledja"));
    HidePartOfGirl::Enable("3_GEO_Haljina01");
    EXPECT_TRUE(shown("Grudi_Gore"));
}

TEST_F(HideParts, RepeatedPartCountsTwiceForOneModel) {
    HidePartOfGirl::Disable("3_GEO_Haljina01");
    EXPECT_EQ(count("Kukovi_Guza"), 2);
    HidePartOfGirl::Enable("3_GEO_Haljina01");
    EXPECT_EQ(count("Kukovi_Guza"), 0);
    EXPECT_TRUE(shown("Kukovi_Guza"));
}

TEST_F(HideParts, EnableBeforeDisableGoesNegativeAndHides) {
    HidePartOfGirl::Enable("1_GEO_Odeca_Majica01");
    // The count goes from 0 to -1 and is not clamped. Anything but zero hides the part, so the
    // late Disable brings it back to 0 and shows it.
    EXPECT_EQ(count("Ledja"), -1);
    EXPECT_FALSE(shown("Ledja"));
    HidePartOfGirl::Disable("1_GEO_Odeca_Majica01");
    EXPECT_TRUE(shown("Ledja"));
}

TEST_F(HideParts, ModelWithNoPartsStillRefreshesEverything) {
    body->find("Glava")->setActive(false);
    HidePartOfGirl::Disable("5_GEO_Cipele01");
    EXPECT_TRUE(shown("Glava"));   // the map is built then and every part shown
    // The missing object is reported when the map is built; the Enable that follows reuses the
    // map, so the total stays at one.
    EXPECT_EQ(countLogLines("Ne postoji tempChild ------ Pazuh_Desno"), 1);
    HidePartOfGirl::Enable("5_GEO_Cipele01");
    EXPECT_EQ(countLogLines("Ne postoji tempChild ------ "), 1);
}

TEST_F(HideParts, UnknownModelOnlyLogs) {
    body->find("Glava")->setActive(false);
    HidePartOfGirl::Disable("2_GEO_Suknja09");
    EXPECT_EQ(countLogLines("Ne postoji model sa ovim imenom 2_GEO_Suknja09"), 1);
    EXPECT_FALSE(shown("Glava"));   // no refresh
}

TEST_F(HideParts, UnknownPartNameLeavesTheOthersWorking) {
    HidePartOfGirl::Disable("9_GEO_Nepoznato");
    // The model's known part is hidden even though the same model also lists a name with no part
    // behind it.
    EXPECT_FALSE(shown("Glava"));
    EXPECT_EQ(HidePartOfGirl::getPartGirl("Rep"), nullptr);
}

TEST_F(HideParts, MalformedFileKeepsTheModelsBefore) {
    struct Case { const char* text; const char* says; };
    const Case cases[] = {
        {"<m><model name=\"A\"/><model name=\"A\"/><model name=\"B\"/></m>", "model \"A\" is listed twice"},
        {"<m><model name=\"A\"/><model/><model name=\"B\"/></m>", "attribute \"name\" is missing"},
        {"<m><model name=\"A\"/><model name=\"C\"><partToHide/></model></m>", "partToHide at line 1 of model \"C\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The models are static and reading adds to them, so without this an "A" from the previous
        // case would satisfy the check below.
        HidePartOfGirl::dicModelsPart.clear();
        eng::Log::clear();
        EXPECT_FALSE(HidePartOfGirl::XmlModelsPart(c.text));
        ASSERT_EQ(eng::Log::lines().size(), 1u);
        EXPECT_NE(eng::Log::lines()[0].find("XML/Models.xml"), std::string::npos);
        EXPECT_NE(eng::Log::lines()[0].find(c.says), std::string::npos) << eng::Log::lines()[0];
        // Models are stored as they are read and reading stops at the first fault: "A" comes
        // before it and stays, while a "B" after it is never reached.
        EXPECT_EQ(HidePartOfGirl::dicModelsPart.count("A"), 1u);
        EXPECT_EQ(HidePartOfGirl::dicModelsPart.count("B"), 0u);
    }
}
