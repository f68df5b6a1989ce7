// The studio with content kept on a server until asked: frames go on while
// files are fetched, and what waits for them happens once they are served.
#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/catalog/parser.hpp"
#include "game/outfit/wardrobe.hpp"
#include "game/scene/item_files.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/scene/fake_server.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::FakeServer;
using gametest::Studio;

namespace {

const std::string kDress = "FBX/3_GEO_Haljina01", kCloth = "GenTextures/plain";

class Fetching : public Studio {
protected:
    // Opens the studio with the server in front of the content folder.
    void openBehind(std::set<std::string> remote) {
        auto server = std::make_unique<FakeServer>();
        server->remote = std::move(remote);
        this->server = server.get();
        nextFetcher = std::move(server);
        eng::Log::clear();
        open();
    }
    void settle() {
        for (int i = 0; i < 120 && main().isIncialSetItem; ++i) frames(1);
        ASSERT_FALSE(main().isIncialSetItem);
        frames(2);
    }
    std::string wornLine(int layerIndex) {
        const auto& e = Parser::listItemDressed.at(layerIndex);
        return e.itemName + "###" + std::to_string(e.category);
    }
    int64_t frameCount() { return world->time().frame; }

    FakeServer* server = nullptr;
};

}  // namespace

// Frames run while the dress's files are out; it goes on once both are
// served, whichever comes first, and not before.
TEST_F(Fetching, APutOnWaitsForItsModelAndTextureInEitherOrder) {
    for (bool modelFirst : {true, false}) {
        SCOPED_TRACE(modelFirst ? "model first" : "texture first");
        std::filesystem::remove_all(saveDir);   // a first start each time
        std::filesystem::create_directories(saveDir);
        openBehind({kDress, kCloth});
        settle();
        openCategory(0);
        const int64_t before = frameCount();
        putOn(0);
        frames(20);
        EXPECT_EQ(frameCount(), before + 23);
        EXPECT_EQ(layer(3)->name(), "empty3");
        EXPECT_EQ(wornLine(3), "item_0###0");   // the choice is recorded at the tap
        server->serve(modelFirst ? kDress : kCloth);
        frames(5);
        EXPECT_EQ(layer(3)->name(), "empty3");
        server->serve(modelFirst ? kCloth : kDress);
        frames(3);
        EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
        EXPECT_TRUE(layer(3)->activeSelf());
        EXPECT_FALSE(layer(1)->activeSelf());
    }
}

// A file that cannot be fetched is one log line; the layer and the saved
// outfit stay as they were, other garments still go on, and a second try
// fetches it again.
TEST_F(Fetching, AFailedFileIsOneLineAndATapLaterTriesAgain) {
    openBehind({kDress});
    settle();
    openCategory(0);
    putOn(0);
    server->fail(kDress, "the server answered 503");
    frames(3);
    EXPECT_EQ(gametest::countLogLines("cannot be fetched"), 1);
    EXPECT_EQ(gametest::countLogLines(kDress + ": cannot be fetched (the server answered 503); dress is not put on"), 1);
    EXPECT_EQ(layer(3)->name(), "empty3");
    EXPECT_EQ(wornLine(3), "null###0");

    openCategory(1);
    putOn(0);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");

    openCategory(0);
    putOn(0);
    EXPECT_EQ(server->timesAsked(kDress), 4);   // each category open and each put-on ask
    server->serve(kDress);
    frames(3);
    EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    EXPECT_EQ(gametest::countLogLines("cannot be fetched"), 1);
}

// A bag still on its way when another bag is chosen does not replace it
// when it comes.
TEST_F(Fetching, AChoiceMadeWhileAnEarlierOneWaitsStays) {
    openBehind({"FBX/4_GEO_Torba08"});
    settle();
    openCategory(4);
    putOn(0);   // the hand bag, on its way
    putOn(1);   // the shoulder bag, here
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba10");
    server->serve("FBX/4_GEO_Torba08");
    frames(3);
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba10");
    EXPECT_EQ(wornLine(4), "item_1###4");
}

// Opening a category asks for its thumbnails and its garments; the strip
// fills once the thumbnails are here, while frames go on.
TEST_F(Fetching, TheStripWaitsForTheCategorysThumbnails) {
    const std::string top = thumbnailFile("th_top"), missing = thumbnailFile("th_missing");
    openBehind({top, missing});
    settle();
    tap("Category_1");
    frames(60);
    EXPECT_EQ(main().currentCategory, 1);
    EXPECT_NE(main().stripCategory, 1);
    EXPECT_FALSE(main().isFreeToTapCategory);
    server->serve(top);
    frames(10);
    EXPECT_NE(main().stripCategory, 1);
    server->serve(missing);
    frames(40);
    EXPECT_EQ(main().stripCategory, 1);
    EXPECT_TRUE(main().isFreeToTapCategory);
}

TEST_F(Fetching, OpeningACategoryFetchesItsGarmentsToo) {
    const std::string thumbnail = thumbnailFile("th_dress");
    openBehind({kDress, kCloth, thumbnail});
    settle();
    tap("Category_0");
    frames(2);
    EXPECT_EQ(server->timesAsked(kDress), 1);
    EXPECT_EQ(server->timesAsked(kCloth), 1);
    EXPECT_EQ(server->timesAsked(thumbnail), 1);
}

// The saved outfit comes back once its garments are served; one that
// cannot be fetched is logged, left off this time, and stays saved.
TEST_F(Fetching, TheRestoreWaitsForTheOutfitsFiles) {
    openBehind({});
    settle();
    openCategory(0);
    putOn(0);
    ASSERT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    const std::string saved = wornFile();

    openBehind({kDress});
    frames(30);
    EXPECT_TRUE(main().isIncialSetItem);
    EXPECT_EQ(layer(3)->name(), "empty3");
    server->serve(kDress);
    settle();
    EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    EXPECT_EQ(wornFile(), saved);

    openBehind({kDress});
    frames(5);
    server->fail(kDress, "offline");
    settle();
    EXPECT_EQ(gametest::countLogLines(kDress + ": cannot be fetched (offline); the worn dress is not restored this time"), 1);
    EXPECT_EQ(gametest::countLogLines("cannot be fetched"), 1);
    EXPECT_EQ(layer(3)->name(), "empty3");
    EXPECT_EQ(wornFile(), saved);
}

// Two garments of different layers served in the same frame both go on,
// each in its own layer, and every other layer keeps its object.
TEST_F(Fetching, PutOnsServedTogetherEachTakeTheirOwnLayer) {
    openBehind({kDress, "FBX/4_GEO_Torba08"});
    settle();
    std::vector<std::string> before;
    for (eng::GameObject* o : main().listGameObject) before.push_back(o->name());
    openCategory(0);
    putOn(0);
    openCategory(4);
    putOn(0);
    server->serve(kDress);
    server->serve("FBX/4_GEO_Torba08");
    frames(5);
    std::vector<std::string> after;
    for (eng::GameObject* o : main().listGameObject) after.push_back(o->name());
    before[3] = "3_GEO_Haljina01";
    before[4] = "4_GEO_Torba08";
    EXPECT_EQ(after, before);
}

// A tap on the strip while the restore at start still waits for its files
// is the player's change: saved at once, and what she wears once the
// restore is done, also at the next start.
TEST_F(Fetching, AChoiceMadeDuringTheRestoreIsSavedAndStays) {
    const std::string handBag = "FBX/4_GEO_Torba08";
    openBehind({});
    settle();
    openCategory(4);
    putOn(0);
    ASSERT_EQ(layer(4)->name(), "4_GEO_Torba08");

    openBehind({handBag});
    openCategory(4);
    ASSERT_TRUE(main().isIncialSetItem);
    putOn(1);   // the shoulder bag, here
    EXPECT_EQ(wornLine(4), "item_1###4");
    EXPECT_NE(wornFile().find("item_1###4"), std::string::npos);
    server->serve(handBag);
    settle();
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba10");
    EXPECT_EQ(wornLine(4), "item_1###4");

    openBehind({});
    settle();
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba10");
}

// A top chosen while a saved dress is on its way goes on after it, as if
// chosen once the restore was done: the dress is taken off and saved so.
TEST_F(Fetching, AChoiceMadeDuringTheRestoreResolvesItsConflictsWithTheRestoredOutfit) {
    openBehind({});
    settle();
    openCategory(0);
    putOn(0);
    ASSERT_EQ(layer(3)->name(), "3_GEO_Haljina01");

    openBehind({kDress});
    openCategory(1);
    ASSERT_TRUE(main().isIncialSetItem);
    putOn(0);
    server->serve(kDress);
    settle();
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    EXPECT_TRUE(layer(1)->activeSelf());
    EXPECT_FALSE(layer(3)->activeSelf());
    EXPECT_EQ(wornLine(1), "item_0###1");
    EXPECT_EQ(wornLine(3), "null###0");

    openBehind({});
    settle();
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    EXPECT_TRUE(layer(1)->activeSelf());
}

namespace {

// The studio with the wardrobe (undo, redo, looks, randomise) on it.
class WardrobeFetching : public Fetching {
protected:
    void SetUp() override {
        Fetching::SetUp();
        copy = saveDir.parent_path() / (saveDir.filename().string() + "_wardrobe");
        std::filesystem::copy(contentDir, copy, std::filesystem::copy_options::recursive);
        eng::Json scene = eng::Json::parse(*eng::readFile(copy / "scene.json"));
        scene["objects"].push_back({{"name", "Wardrobe"}, {"components", {{{"type", "Wardrobe"}}}}});
        ASSERT_TRUE(eng::writeFileAtomic(copy / "scene.json", scene.dump()));
        contentDir = copy;
    }
    void TearDown() override {
        Fetching::TearDown();
        std::filesystem::remove_all(copy);
    }
    Wardrobe& wardrobe() { return *object("Wardrobe")->getComponent<Wardrobe>(); }
    std::string recordedLine(int layerIndex) {
        const auto& e = wardrobe().history.current()->entries.at(layerIndex);
        return e.itemName + "###" + std::to_string(e.category);
    }

    std::filesystem::path copy;
};

}  // namespace

// A look (or a randomised outfit) whose dress cannot be fetched leaves the
// dress layer as it was and records it so: the other garments go on, the
// top and trousers stay shown, and the saved outfit and the undo step say
// what she wears.
TEST_F(WardrobeFetching, AnOutfitWhoseGarmentFailsKeepsThatLayerAndRecordsWhatIsWorn) {
    openBehind({kDress});
    settle();
    ASSERT_TRUE(wardrobe().history.started());
    std::vector<struct_ItemDressed> look = Parser::listItemDressed;
    look[3] = {"item_0", 0};   // the dress, on the server
    look[5] = {"item_0", 3};   // the shoes, here
    ASSERT_TRUE(wardrobe().WearEntries(look));
    frames(5);
    server->fail(kDress, "offline");
    for (int i = 0; i < 30 && wardrobe().busy(); ++i) frames(1);
    frames(2);
    EXPECT_EQ(gametest::countLogLines("cannot be fetched"), 1);
    EXPECT_EQ(layer(5)->name(), "5_GEO_Cipele01");
    EXPECT_EQ(layer(3)->name(), "empty3");
    EXPECT_TRUE(layer(1)->activeSelf());
    EXPECT_TRUE(layer(2)->activeSelf());
    EXPECT_EQ(wornLine(3), "null###0");
    EXPECT_EQ(wornLine(5), "item_0###3");
    EXPECT_EQ(wornFile().find("item_0###0"), std::string::npos);
    EXPECT_NE(wornFile().find("item_0###3"), std::string::npos);
    EXPECT_EQ(recordedLine(3), "null###0");
    EXPECT_EQ(recordedLine(5), "item_0###3");
    EXPECT_TRUE(wardrobe().wornJson()["mismatched"].empty());
}

// A step of the history whose garment cannot be fetched is not taken: she
// keeps what she wears, the history stays where it was, and the step goes
// on at the next try once the file is served.
TEST_F(WardrobeFetching, AStepWhoseGarmentFailsIsNotTakenAndCanBeTriedAgain) {
    openBehind({});
    settle();
    openCategory(0);
    putOn(0);
    frames(2);
    ASSERT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    ASSERT_TRUE(wardrobe().Undo());
    frames(20);
    ASSERT_FALSE(layer(3)->activeSelf());
    const std::string before = wornFile();

    server->remote.insert(kDress);   // a file the page no longer holds
    ASSERT_TRUE(wardrobe().Redo());
    frames(3);
    server->fail(kDress, "offline");
    frames(5);
    EXPECT_FALSE(wardrobe().busy());
    EXPECT_EQ(gametest::countLogLines(kDress + ": cannot be fetched (offline); the outfit step is not put on"), 1);
    EXPECT_EQ(wardrobe().history.position(), 0u);
    EXPECT_TRUE(wardrobe().history.canRedo());
    EXPECT_FALSE(layer(3)->activeSelf());
    EXPECT_EQ(wornLine(3), "null###0");
    EXPECT_EQ(recordedLine(3), "null###0");
    EXPECT_EQ(wornFile(), before);

    ASSERT_TRUE(wardrobe().Redo());
    frames(3);
    server->serve(kDress);
    frames(20);
    EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    EXPECT_TRUE(layer(3)->activeSelf());
    EXPECT_EQ(wardrobe().history.position(), 1u);
    EXPECT_EQ(recordedLine(3), "item_0###0");
}

// The same for a garment whose model is not in the content at all.
TEST_F(WardrobeFetching, AnOutfitWhoseGarmentCannotBeBuiltKeepsThatLayer) {
    openBehind({});
    settle();
    std::vector<struct_ItemDressed> look = Parser::listItemDressed;
    look[1] = {"item_1", 1};   // the top without a model
    ASSERT_TRUE(wardrobe().WearEntries(look));
    for (int i = 0; i < 30 && wardrobe().busy(); ++i) frames(1);
    frames(2);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Odeca_Majica01");
    EXPECT_TRUE(layer(1)->activeSelf());
    EXPECT_EQ(wornLine(1), "null###0");
    EXPECT_EQ(recordedLine(1), "null###0");
    EXPECT_TRUE(wardrobe().wornJson()["mismatched"].empty());
}
