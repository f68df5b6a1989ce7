// The data files of a read-only folder given as a URL are fetched while
// frames keep running. A folder path containing "://" (a folder "data:"
// followed by "//") is taken for a URL by the game, while the scene and its
// resources still load from disk; a fake web answers the requests on command.
#include <filesystem>
#include <string>

#include "engine/core/files.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "tests/engine/platform/fake_web.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/scene/studio_fixture.hpp"

namespace fs = std::filesystem;

namespace {

class UrlStudio : public gametest::Studio {
protected:
    void SetUp() override {
        Studio::SetUp();
        fs::create_directories(saveDir / "pkg" / "data:");
        fs::create_directory_symlink(contentDir, saveDir / "pkg" / "data:" / "studio");
        contentDir = (saveDir / "pkg").string() + "/data://studio";
        auto fake = std::make_unique<enginetest::FakeWeb>();
        web = fake.get();
        nextWeb = std::move(fake);
        eng::Prefs prefs(saveDir / "prefs.json");
        prefs.setInt("saveTxtDressed000", 1);   // no writable copy: the default copy is fetched
        ASSERT_TRUE(prefs.save());
        eng::Log::clear();
    }
    std::string url(const char* relative) { return eng::joinPath(contentDir.string(), relative); }
    // Answers the request for a file of the read-only folder with its text.
    void serve(const char* relative) {
        const auto text = eng::readFile(url(relative));
        ASSERT_TRUE(text) << relative;
        ASSERT_TRUE(web->succeed(url(relative), *text)) << relative << " was not asked for";
    }
    uint64_t frame() { return world->time().frame; }

    enginetest::FakeWeb* web = nullptr;
};

TEST_F(UrlStudio, FramesRunUntilTheRequestsAreDoneThenTheTextsAreUsed) {
    open();
    frames(1);   // the scene starts
    EXPECT_TRUE(web->outstanding(url(Parser::kCatalogFile)));
    EXPECT_TRUE(web->outstanding(url(HidePartOfGirl::kModelsFile)));
    const auto before = frame();
    frames(30);
    EXPECT_EQ(frame(), before + 30);
    EXPECT_TRUE(Parser::listFullCategories.empty());
    EXPECT_TRUE(main().isIncialSetItem);

    serve(HidePartOfGirl::kModelsFile);   // in either order
    frames(1);
    EXPECT_TRUE(Parser::listFullCategories.empty());
    serve(Parser::kCatalogFile);
    frames(1);
    EXPECT_EQ(Parser::listCategories.size(), 6u);
    // The worn items come next, from the default copy.
    ASSERT_TRUE(web->outstanding(url(Parser::kDefaultWornItemsFile)));
    frames(10);
    EXPECT_TRUE(main().isIncialSetItem);
    serve(Parser::kDefaultWornItemsFile);
    for (int i = 0; i < 120 && main().isIncialSetItem; ++i) frames(1);
    EXPECT_FALSE(main().isIncialSetItem);
    EXPECT_EQ(Parser::listItemDressed.at(0).itemName, "item_0");
    EXPECT_EQ(Parser::listItemDressed.size(), 12u);
    EXPECT_EQ(gametest::countLogLines("cannot be read"), 0);
}

TEST_F(UrlStudio, AFailedRequestIsLoggedOnceAndSkipsWhatNeedsIt) {
    struct Case {
        const char* failing;
        const char* served;
        const char* skipped;
    };
    const Case cases[] = {
        {Parser::kCatalogFile, HidePartOfGirl::kModelsFile, "catalog not loaded"},
        {HidePartOfGirl::kModelsFile, Parser::kCatalogFile, "model parts not loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        eng::Log::clear();
        nextWeb = std::make_unique<enginetest::FakeWeb>();
        web = static_cast<enginetest::FakeWeb*>(nextWeb.get());
        open();
        frames(3);
        const std::string why = "cannot fetch " + url(c.failing) + ": Couldn't connect to server";
        ASSERT_TRUE(web->fail(url(c.failing), why));
        serve(c.served);
        frames(30);
        const std::string line = std::string(c.failing) + ": cannot be read (" + why + "); " + c.skipped;
        EXPECT_EQ(gametest::countLogLines(line), 1);
        EXPECT_EQ(gametest::countLogLines("cannot be read"), 1);
    }
    // Without a catalog the worn items are never asked for; with one they are.
    EXPECT_TRUE(web->outstanding(url(Parser::kDefaultWornItemsFile)));
}

}  // namespace
