/*
 * Starts the studio from different saved states and checks which outfit, wallet and scene come
 * out. A test that needs a state writes DressedItem.txt and prefs.json into saveDir first, because
 * they are read during the start, and then opens the studio. The pref saveTxtDressed000 selects
 * the path: when it is absent the default outfit is taken with layer 0 emptied and written out,
 * and when it is 1 the saved copy is read, with the default as fallback. Whatever the file holds,
 * Parser::listItemDressed must end with one entry for each of the model's 12 layers.
 */
#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/platform/system.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::Studio;

namespace {

// A take-off button is shown or hidden through its renderer, not through activeSelf, so this is
// the state to ask for. The object must carry a Renderer3D.
bool rendererOn(eng::GameObject* o) { return o->getComponent<eng::Renderer3D>()->enabled(); }

}  // namespace

TEST_F(Studio, FirstStartEmptiesLayerZeroAndWritesTheFile) {
    openAndSettle();
    ASSERT_EQ(Parser::listItemDressed.size(), 12u);
    // The default copy has item_0 of category 5 on this line; a first start replaces it with null.
    EXPECT_EQ(Parser::listItemDressed[0].itemName, "null");
    std::string expected = "null###0\n";
    for (int i = 1; i < 12; ++i) expected += "null###0\n";
    EXPECT_EQ(wornFile(), expected);
    EXPECT_EQ(world->prefs().getInt("saveTxtDressed000"), 1);
    EXPECT_EQ(Parser::listCategories.size(), 6u);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(world->prefs().getInt("dayNotification", -1), 0);
}

TEST_F(Studio, FirstStartWalletAndSceneSetUp) {
    openAndSettle();
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(object("Money")->getComponent<eng::TextMesh>()->text, "1000");
    EXPECT_TRUE(byPath("Backgrounds/Pozadina0")->activeSelf());
    EXPECT_FALSE(byPath("Backgrounds/Pozadina1")->activeSelf());
    // The default garments cover their parts.
    EXPECT_EQ(covers("Grudi_Gore"), 1);
    EXPECT_EQ(covers("Kukovi_Guza"), 1);
    // A part with a cover count of 1 is switched off, while Ledja, which no default garment
    // covers, stays on.
    EXPECT_FALSE(byPath("Postolje/DevojkaHolder/Devojka_Telo_Smooth_Renamed/Grudi_Gore")->activeSelf());
    EXPECT_TRUE(byPath("Postolje/DevojkaHolder/Devojka_Telo_Smooth_Renamed/Ledja")->activeSelf());
    // Take-off buttons of empty layers are off and the panel is hidden.
    eng::GameObject* panel = byPath("Reset dugmici");
    EXPECT_FALSE(panel->activeSelf());
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(rendererOn(panel->child(b))) << b;
    EXPECT_EQ(object("KorvalenCMS")->name(), "KorvalenCMS");
}

TEST_F(Studio, RestartRestoresTheSavedOutfit) {
    // Thirteen lines for twelve layers, so the last one is dropped. The sixth lacks the separator
    // and leaves layer 5 empty. The cosmetic item_0###5 stands at index 10, although putting it on
    // by hand records it at 11, and is still applied.
    ASSERT_TRUE(eng::writeFileAtomic(saveDir / "DressedItem.txt",
                                     "null###0\nitem_0###1\nnull###0\nnull###0\nitem_1###4\nbroken line\n"
                                     "item_2###4\nnull###0\nnull###0\nnull###0\nitem_0###5\nnull###0\nnull###0\n"));
    {
        eng::Prefs prefs(saveDir / "prefs.json");
        prefs.setInt("saveTxtDressed000", 1);
        // Marks the first start as done, so the stored 77 is kept; a first start gives 1000.
        prefs.setInt("isFirstStart", 1);
        prefs.setInt("myMoney", 77);
        ASSERT_TRUE(prefs.save());
    }
    openAndSettle();
    EXPECT_EQ(MyPlayer::myMoney, 77);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    EXPECT_TRUE(layer(1)->activeSelf());
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba10");
    EXPECT_EQ(layer(4)->parent()->name(), "HolderTorbicaRame");
    // Each item goes to its own layer, wherever its line stood.
    EXPECT_EQ(layer(6)->name(), "6_GEO_Ogrlica01");
    EXPECT_EQ(Parser::listItemDressed.size(), 12u);
    EXPECT_EQ(covers("Grudi_Gore"), 1);
    EXPECT_EQ(covers("Ledja"), 1);
    EXPECT_FALSE(main().isIncialSetItem);
    EXPECT_EQ(gametest::countLogLines("line 6 has no \"###\""), 1);
    EXPECT_EQ(gametest::countLogLines("1 lines beyond the model's 12 layers are dropped"), 1);
    // A cosmetic entry changes the shared material.
    EXPECT_EQ(main().matTelo->color(), (eng::Color{0.9f, 0.7f, 0.6f, 1.0f}));
    // Nothing was written by the restore.
    EXPECT_NE(wornFile().find("broken line"), std::string::npos);
}

// Here the default is a fallback and not a first start, so item_0 stays on layer 0 and no file is
// written.
TEST_F(Studio, SavedFlagWithoutTheFileReadsTheDefaultAsItIs) {
    {
        eng::Prefs prefs(saveDir / "prefs.json");
        prefs.setInt("saveTxtDressed000", 1);
        ASSERT_TRUE(prefs.save());
    }
    openAndSettle();
    EXPECT_EQ(Parser::listItemDressed[0].itemName, "item_0");
    EXPECT_EQ(Parser::listItemDressed[0].category, 5);
    EXPECT_FALSE(eng::fileExists(saveDir / "DressedItem.txt"));
}

TEST_F(Studio, DamagedSavedCopyStillHasEveryLayer) {
    // Emptied, cut short in a line, and unreadable (a folder in its place).
    struct Case { const char* name; const char* text; std::vector<std::string> first; };
    // "first" lists the names expected from layer 0 on; the layers after them must be null. A null
    // text stands for the folder case, which falls back to the default copy and so begins with
    // item_0. In the cut-short text the third line ends right after its separator, and layer 2
    // counts as empty.
    const Case cases[] = {
        {"empty", "", {}},
        {"cut short", "null###0\nitem_0###1\nnull###", {"null", "item_0"}},
        {"unreadable", nullptr, {"item_0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because create_directory fails where the previous case left a
        // file of that name.
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        if (c.text) ASSERT_TRUE(eng::writeFileAtomic(saveDir / "DressedItem.txt", c.text));
        else std::filesystem::create_directory(saveDir / "DressedItem.txt");
        {
            eng::Prefs prefs(saveDir / "prefs.json");
            prefs.setInt("saveTxtDressed000", 1);
            ASSERT_TRUE(prefs.save());
        }
        openAndSettle();
        EXPECT_FALSE(main().isIncialSetItem);
        // The list is static and outlives the world. Its size, and the null expected at layer 11
        // where the previous case stored item_2, show that a start replaces the list and does not
        // append to it.
        ASSERT_EQ(Parser::listItemDressed.size(), 12u);
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(Parser::listItemDressed[i].itemName, c.first[i]) << i;
        // Starts at 2 for the cut-short text and at 1 for the other two; for the empty text layer
        // 0 is not compared.
        for (size_t i = std::max<size_t>(c.first.size(), 1); i < 12; ++i)
            EXPECT_EQ(Parser::listItemDressed[i].itemName, "null") << i;
        if (!c.text) {
            EXPECT_EQ(gametest::countLogLines("is a folder); the default outfit is restored instead"), 1);
        }
        // A change of the last layer is recorded.
        Parser::AddListItem("item_2", 4, 11);
        // Index 11 exists only if the damaged file was filled up to 12 entries.
        EXPECT_EQ(Parser::listItemDressed[11].itemName, "item_2");
    }
}

// A garbled line in the middle keeps its layer (empty): the shoes on the
// line after it stay on their own layer, and putting on a bag later does
// not overwrite them.
TEST_F(Studio, DamagedMiddleLineDoesNotShiftTheLayersAfterIt) {
    // The garbled line is the fourth, so it belongs to layer 3, and the shoes on the sixth belong
    // to layer 5. The escape \x01 ends before the g because g is no hex digit; a letter from a to
    // f there would become part of it.
    std::string text = "null###0\nnull###0\nnull###0\n\x01garbage\xff\nnull###0\nitem_0###3\n";
    for (int i = 6; i < 12; ++i) text += "null###0\n";
    ASSERT_TRUE(eng::writeFileAtomic(saveDir / "DressedItem.txt", text));
    {
        eng::Prefs prefs(saveDir / "prefs.json");
        prefs.setInt("saveTxtDressed000", 1);
        ASSERT_TRUE(prefs.save());
    }
    openAndSettle();
    ASSERT_EQ(Parser::listItemDressed.size(), 12u);
    EXPECT_EQ(Parser::listItemDressed[3].itemName, "null");
    EXPECT_EQ(Parser::listItemDressed[5].itemName, "item_0");
    EXPECT_EQ(Parser::listItemDressed[5].category, 3);
    EXPECT_EQ(layer(5)->name(), "5_GEO_Cipele01");
    // Selects category 4 without tapping it, setting both fields to the same value, so that index
    // 0 below means the first bag.
    main().currentCategory = main().stripCategory = 4;
    main().itemClecked(0);
    frames(3);
    const std::string saved = wornFile();
    // Writing the bag rewrites the whole file: the garbled line becomes null###0, the bag takes
    // index 4 and the shoes keep index 5.
    std::string expected = "null###0\nnull###0\nnull###0\nnull###0\nitem_0###4\nitem_0###3\n";
    for (int i = 6; i < 12; ++i) expected += "null###0\n";
    EXPECT_EQ(saved, expected);
    // After a restart the shoes and the bag are both on.
    openAndSettle();
    EXPECT_EQ(layer(5)->name(), "5_GEO_Cipele01");
    EXPECT_EQ(layer(4)->name(), "4_GEO_Torba08");
}

// The layer count comes from the model, so a content folder without the
// default copy still records every change.
TEST_F(Studio, WithoutTheDefaultCopyEveryLayerIsStillRecorded) {
    const auto copy = saveDir.parent_path() / (saveDir.filename().string() + "_content");
    std::filesystem::copy(contentDir, copy, std::filesystem::copy_options::recursive);
    // With no saved copy either, there is no file left to take the number of lines from.
    std::filesystem::remove(copy / "XML" / "DressedItem.txt");
    contentDir = copy;
    openAndSettle();
    EXPECT_EQ(gametest::countLogLines("the default copy cannot be read"), 1);
    ASSERT_EQ(Parser::listItemDressed.size(), 12u);
    main().currentCategory = main().stripCategory = 3;
    main().itemClecked(0);
    frames(3);
    // Category 3 goes to layer 5, an entry that exists only because the list was sized from the
    // model.
    EXPECT_EQ(Parser::listItemDressed[5].itemName, "item_0");
    EXPECT_NE(wornFile().find("item_0###3\n"), std::string::npos);
    std::filesystem::remove_all(copy);
}

// A restore treats a clash differently from a click: putting on a top sets the dress's entry to
// null###0, whereas here the dress hides the trousers and both lines survive. The text has the
// trousers at index 2 and the dress at index 3.
TEST_F(Studio, RestoredDressHidesRestoredTrousersButKeepsBothEntries) {
    std::string text = "null###0\nnull###0\nitem_0###2\nitem_0###0\n";
    for (int i = 4; i < 12; ++i) text += "null###0\n";
    ASSERT_TRUE(eng::writeFileAtomic(saveDir / "DressedItem.txt", text));
    {
        eng::Prefs prefs(saveDir / "prefs.json");
        prefs.setInt("saveTxtDressed000", 1);
        ASSERT_TRUE(prefs.save());
    }
    openAndSettle();
    EXPECT_EQ(layer(2)->name(), "2_GEO_Pantalone02");
    EXPECT_FALSE(layer(2)->activeSelf());
    EXPECT_EQ(layer(3)->name(), "3_GEO_Haljina01");
    EXPECT_TRUE(layer(3)->activeSelf());
    // The default top gives way to the dress as well, although its own line is null.
    EXPECT_FALSE(layer(1)->activeSelf());
    EXPECT_EQ(Parser::listItemDressed[2].itemName, "item_0");
    EXPECT_EQ(Parser::listItemDressed[3].itemName, "item_0");
    EXPECT_EQ(wornFile(), text);
    // The hidden trousers must give their count back even though their object stays on the layer;
    // otherwise this would be 2.
    EXPECT_EQ(covers("Kukovi_Guza"), 1);   // only the dress covers the hips now
}

// Tests both sides of the limit: 599 is below 600 and turns the mirror off, while 600 itself keeps
// it. The log line is counted before the second opening.
TEST_F(Studio, MirrorGoesOnWeakDevicesOnly) {
    open(599);
    EXPECT_FALSE(byPath("Ogledalo sve")->activeSelf());
    EXPECT_EQ(gametest::countLogLines("Gasim ogledalo za slabije uredjaje < 600MB"), 1);
    EXPECT_EQ(world->system().targetFrameRate(), 60);
    open(600);
    EXPECT_TRUE(byPath("Ogledalo sve")->activeSelf());
}
