#include <string>

#include "engine/anim/animation.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/scene/item_files.hpp"
#include "tests/game/economy/rewards_fixture.hpp"
#include "tests/game/scene/fake_server.hpp"

using gametest::Rewards;

namespace {

bool rendererOn(eng::GameObject* o) { return o->getComponent<eng::Renderer3D>()->enabled(); }
std::string textOf(eng::GameObject* o) { return o->getComponent<eng::TextMesh>()->text; }

}  // namespace

class Gifts : public Rewards {
protected:
    // Release `arrived` has just come (as the scheduler brings it): the catalog
    // appends it and the card slides in with it.
    void arrive(int arrived) {
        world->prefs().setInt("dayNotification", arrived);
        Parser::LoadCurrentCategories();
        Parser::isInterfaceBusy = true;
        main().ResetCategory();
        untilStill("Kartica pokloni_2");
    }
    void closeCard() {
        gifts().ClosePokloni();
        frames(1);
        untilStill("Kartica pokloni_2");
    }
    float cardY() { return object("Kartica pokloni_2")->localPosition().y; }
};

// A release with a later one: the card shows the new items, closes into the
// preview of the next release (clock icon, "coming" line), and the second
// close leaves it out with the interface free.
TEST_F(Gifts, NewReleaseThenPreviewThenOut) {
    openWithPanels();
    addRelease(1, 3);
    addRelease(2, 4);
    arrive(1);
    EXPECT_FLOAT_EQ(cardY(), -3.4f);
    EXPECT_FALSE(rendererOn(object("Kartica pokloni_0")));
    EXPECT_EQ(textOf(object("textGore")), "Great new items");
    EXPECT_EQ(textOf(object("textDole")), "");
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"th_r1_0.png", "th_r1_1.png", "th_r1_2.png"}));
    EXPECT_TRUE(Parser::isInterfaceBusy);

    closeCard();
    EXPECT_FLOAT_EQ(cardY(), -3.4f);   // back in with the preview
    EXPECT_TRUE(rendererOn(object("Kartica pokloni_0")));
    EXPECT_EQ(textOf(object("textGore")), "More items");
    EXPECT_EQ(textOf(object("textDole")), "coming in ....");
    EXPECT_EQ(Parser::materials.size(), 4u);
    EXPECT_TRUE(Parser::isInterfaceBusy);

    closeCard();
    EXPECT_FLOAT_EQ(cardY(), 0);
    EXPECT_FALSE(Parser::isInterfaceBusy);
    EXPECT_EQ(world->prefs().getInt("dayNotification"), 1);   // the preview changes no release
}

// The last release: one close and the card stays out, the interface is free.
// A release of one item fills one quad and hides the two it cannot fill.
TEST_F(Gifts, LastReleaseClosesOnceAndShortReleasesHideEmptyQuads) {
    openWithPanels();
    addRelease(1, 1);
    arrive(1);
    EXPECT_TRUE(rendererOn(object("Item1")));
    EXPECT_FALSE(rendererOn(object("Item2")));
    EXPECT_FALSE(rendererOn(object("Item3")));
    closeCard();
    EXPECT_FLOAT_EQ(cardY(), 0);
    EXPECT_FALSE(Parser::isInterfaceBusy);
    EXPECT_FALSE(rendererOn(object("Kartica pokloni_0")));
}

// The Back key closes the card while it is in; a tap on it does the same.
// Texts are fitted into their boxes, and a language change restyles them.
TEST_F(Gifts, BackKeyAndTapCloseFittedTextsTakeTheNewFont) {
    openWithPanels();
    addRelease(1, 3);
    addRelease(2, 3);
    arrive(1);
    auto* gore = object("textGore")->getComponent<eng::TextMesh>();
    EXPECT_NE(gore->style.characterSize, Pokloni::kCharacterSize);   // fitted, not left at 0.01
    EXPECT_LE(gore->worldSize().x, 2.3f + 1e-3f);
    backKey();
    untilStill("Kartica pokloni_2");
    EXPECT_TRUE(rendererOn(object("Kartica pokloni_0")));
    tap("Kartica pokloni_2");
    untilStill("Kartica pokloni_2");
    EXPECT_FALSE(Parser::isInterfaceBusy);
    EXPECT_TRUE(gifts().receive("setFont", std::string("Atelier Fallback")));
    EXPECT_EQ(gore->style.font, "Atelier Fallback");
    EXPECT_EQ(object("textDole")->getComponent<eng::TextMesh>()->style.font, "Atelier Fallback");
}

// Thumbnails still on the server: their quads stay hidden until served.
TEST_F(Gifts, ThumbnailsOnTheirWayShowWhenTheyCome) {
    auto server = std::make_unique<gametest::FakeServer>();
    const std::string first = thumbnailFile("th_r1_0.png"), second = thumbnailFile("th_r1_1.png");
    server->remote = {first, second};
    gametest::FakeServer* fake = server.get();
    nextFetcher = std::move(server);
    openWithPanels();
    addRelease(1, 2);
    arrive(1);
    EXPECT_EQ(fake->timesAsked(first), 1);
    EXPECT_FALSE(rendererOn(object("Item1")));
    EXPECT_FALSE(rendererOn(object("Item2")));
    fake->serve(first);
    frames(2);
    EXPECT_FALSE(rendererOn(object("Item1")));
    fake->serve(second);
    frames(2);
    EXPECT_TRUE(rendererOn(object("Item1")));
    EXPECT_TRUE(rendererOn(object("Item2")));
    EXPECT_FALSE(rendererOn(object("Item3")));
}
